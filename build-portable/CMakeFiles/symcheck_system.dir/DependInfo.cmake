
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/first-run/src/console/console_device.cpp" "CMakeFiles/symcheck_system.dir/src/console/console_device.cpp.o" "gcc" "CMakeFiles/symcheck_system.dir/src/console/console_device.cpp.o.d"
  "/work/wt/first-run/src/console/keyboard_reader.cpp" "CMakeFiles/symcheck_system.dir/src/console/keyboard_reader.cpp.o" "gcc" "CMakeFiles/symcheck_system.dir/src/console/keyboard_reader.cpp.o.d"
  "/work/wt/first-run/src/console/screen_writer.cpp" "CMakeFiles/symcheck_system.dir/src/console/screen_writer.cpp.o" "gcc" "CMakeFiles/symcheck_system.dir/src/console/screen_writer.cpp.o.d"
  "/work/wt/first-run/src/dialogue/matrix_dialogue.cpp" "CMakeFiles/symcheck_system.dir/src/dialogue/matrix_dialogue.cpp.o" "gcc" "CMakeFiles/symcheck_system.dir/src/dialogue/matrix_dialogue.cpp.o.d"
  "/work/wt/first-run/src/runtime/io_error.cpp" "CMakeFiles/symcheck_system.dir/src/runtime/io_error.cpp.o" "gcc" "CMakeFiles/symcheck_system.dir/src/runtime/io_error.cpp.o.d"
  "/work/wt/first-run/src/runtime/run_errors.cpp" "CMakeFiles/symcheck_system.dir/src/runtime/run_errors.cpp.o" "gcc" "CMakeFiles/symcheck_system.dir/src/runtime/run_errors.cpp.o.d"
  "/work/wt/first-run/src/runtime/start_stop.cpp" "CMakeFiles/symcheck_system.dir/src/runtime/start_stop.cpp.o" "gcc" "CMakeFiles/symcheck_system.dir/src/runtime/start_stop.cpp.o.d"
  "/work/wt/first-run/src/runtime/static_state.cpp" "CMakeFiles/symcheck_system.dir/src/runtime/static_state.cpp.o" "gcc" "CMakeFiles/symcheck_system.dir/src/runtime/static_state.cpp.o.d"
  "/work/wt/first-run/src/streams/formatted_io.cpp" "CMakeFiles/symcheck_system.dir/src/streams/formatted_io.cpp.o" "gcc" "CMakeFiles/symcheck_system.dir/src/streams/formatted_io.cpp.o.d"
  "/work/wt/first-run/src/streams/standard_handle_device.cpp" "CMakeFiles/symcheck_system.dir/src/streams/standard_handle_device.cpp.o" "gcc" "CMakeFiles/symcheck_system.dir/src/streams/standard_handle_device.cpp.o.d"
  "/work/wt/first-run/src/streams/text_stream.cpp" "CMakeFiles/symcheck_system.dir/src/streams/text_stream.cpp.o" "gcc" "CMakeFiles/symcheck_system.dir/src/streams/text_stream.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
