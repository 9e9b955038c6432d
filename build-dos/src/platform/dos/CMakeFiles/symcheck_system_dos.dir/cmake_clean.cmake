file(REMOVE_RECURSE
  "CMakeFiles/symcheck_system_dos.dir/__/__/console/console_device.cpp.obj"
  "CMakeFiles/symcheck_system_dos.dir/__/__/console/console_device.cpp.obj.d"
  "CMakeFiles/symcheck_system_dos.dir/__/__/console/keyboard_reader.cpp.obj"
  "CMakeFiles/symcheck_system_dos.dir/__/__/console/keyboard_reader.cpp.obj.d"
  "CMakeFiles/symcheck_system_dos.dir/__/__/console/screen_writer.cpp.obj"
  "CMakeFiles/symcheck_system_dos.dir/__/__/console/screen_writer.cpp.obj.d"
  "CMakeFiles/symcheck_system_dos.dir/__/__/dialogue/matrix_dialogue.cpp.obj"
  "CMakeFiles/symcheck_system_dos.dir/__/__/dialogue/matrix_dialogue.cpp.obj.d"
  "CMakeFiles/symcheck_system_dos.dir/__/__/runtime/io_error.cpp.obj"
  "CMakeFiles/symcheck_system_dos.dir/__/__/runtime/io_error.cpp.obj.d"
  "CMakeFiles/symcheck_system_dos.dir/__/__/runtime/run_errors.cpp.obj"
  "CMakeFiles/symcheck_system_dos.dir/__/__/runtime/run_errors.cpp.obj.d"
  "CMakeFiles/symcheck_system_dos.dir/__/__/runtime/start_stop.cpp.obj"
  "CMakeFiles/symcheck_system_dos.dir/__/__/runtime/start_stop.cpp.obj.d"
  "CMakeFiles/symcheck_system_dos.dir/__/__/runtime/static_state.cpp.obj"
  "CMakeFiles/symcheck_system_dos.dir/__/__/runtime/static_state.cpp.obj.d"
  "CMakeFiles/symcheck_system_dos.dir/__/__/streams/formatted_io.cpp.obj"
  "CMakeFiles/symcheck_system_dos.dir/__/__/streams/formatted_io.cpp.obj.d"
  "CMakeFiles/symcheck_system_dos.dir/__/__/streams/standard_handle_device.cpp.obj"
  "CMakeFiles/symcheck_system_dos.dir/__/__/streams/standard_handle_device.cpp.obj.d"
  "CMakeFiles/symcheck_system_dos.dir/__/__/streams/text_stream.cpp.obj"
  "CMakeFiles/symcheck_system_dos.dir/__/__/streams/text_stream.cpp.obj.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/symcheck_system_dos.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
