# The system's own code: the one list of its folders, for the program's builds and the fuzz
# targets. It reaches the host only through the platform's contract headers in src/platform.
get_filename_component(SYMCHECK_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
file(GLOB SYSTEM_SOURCES CONFIGURE_DEPENDS
  ${SYMCHECK_SOURCE_ROOT}/src/dialogue/*.cpp ${SYMCHECK_SOURCE_ROOT}/src/streams/*.cpp
  ${SYMCHECK_SOURCE_ROOT}/src/console/*.cpp ${SYMCHECK_SOURCE_ROOT}/src/runtime/*.cpp)
