# The Windows form's decisions over plain values (the key and error tables, the read and write
# results, the console's modes, its input records, its screen and its control events) need no
# Windows headers: the host build compiles them too, for their unit tests.
add_library(platform_windows_tables STATIC
  ${CMAKE_CURRENT_LIST_DIR}/control_events.cpp
  ${CMAKE_CURRENT_LIST_DIR}/errors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/transfers.cpp)
target_link_libraries(platform_windows_tables PUBLIC platform_pc)
