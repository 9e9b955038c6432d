
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/src/console/console_device.cpp" "src/platform/dos/CMakeFiles/symcheck_system_dos.dir/__/__/console/console_device.cpp.obj" "gcc" "src/platform/dos/CMakeFiles/symcheck_system_dos.dir/__/__/console/console_device.cpp.obj.d"
  "/work/main/src/console/keyboard_reader.cpp" "src/platform/dos/CMakeFiles/symcheck_system_dos.dir/__/__/console/keyboard_reader.cpp.obj" "gcc" "src/platform/dos/CMakeFiles/symcheck_system_dos.dir/__/__/console/keyboard_reader.cpp.obj.d"
  "/work/main/src/console/screen_writer.cpp" "src/platform/dos/CMakeFiles/symcheck_system_dos.dir/__/__/console/screen_writer.cpp.obj" "gcc" "src/platform/dos/CMakeFiles/symcheck_system_dos.dir/__/__/console/screen_writer.cpp.obj.d"
  "/work/main/src/dialogue/matrix_dialogue.cpp" "src/platform/dos/CMakeFiles/symcheck_system_dos.dir/__/__/dialogue/matrix_dialogue.cpp.obj" "gcc" "src/platform/dos/CMakeFiles/symcheck_system_dos.dir/__/__/dialogue/matrix_dialogue.cpp.obj.d"
  "/work/main/src/runtime/io_error.cpp" "src/platform/dos/CMakeFiles/symcheck_system_dos.dir/__/__/runtime/io_error.cpp.obj" "gcc" "src/platform/dos/CMakeFiles/symcheck_system_dos.dir/__/__/runtime/io_error.cpp.obj.d"
  "/work/main/src/runtime/run_errors.cpp" "src/platform/dos/CMakeFiles/symcheck_system_dos.dir/__/__/runtime/run_errors.cpp.obj" "gcc" "src/platform/dos/CMakeFiles/symcheck_system_dos.dir/__/__/runtime/run_errors.cpp.obj.d"
  "/work/main/src/runtime/start_stop.cpp" "src/platform/dos/CMakeFiles/symcheck_system_dos.dir/__/__/runtime/start_stop.cpp.obj" "gcc" "src/platform/dos/CMakeFiles/symcheck_system_dos.dir/__/__/runtime/start_stop.cpp.obj.d"
  "/work/main/src/runtime/static_state.cpp" "src/platform/dos/CMakeFiles/symcheck_system_dos.dir/__/__/runtime/static_state.cpp.obj" "gcc" "src/platform/dos/CMakeFiles/symcheck_system_dos.dir/__/__/runtime/static_state.cpp.obj.d"
  "/work/main/src/streams/formatted_io.cpp" "src/platform/dos/CMakeFiles/symcheck_system_dos.dir/__/__/streams/formatted_io.cpp.obj" "gcc" "src/platform/dos/CMakeFiles/symcheck_system_dos.dir/__/__/streams/formatted_io.cpp.obj.d"
  "/work/main/src/streams/standard_handle_device.cpp" "src/platform/dos/CMakeFiles/symcheck_system_dos.dir/__/__/streams/standard_handle_device.cpp.obj" "gcc" "src/platform/dos/CMakeFiles/symcheck_system_dos.dir/__/__/streams/standard_handle_device.cpp.obj.d"
  "/work/main/src/streams/text_stream.cpp" "src/platform/dos/CMakeFiles/symcheck_system_dos.dir/__/__/streams/text_stream.cpp.obj" "gcc" "src/platform/dos/CMakeFiles/symcheck_system_dos.dir/__/__/streams/text_stream.cpp.obj.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
