file(REMOVE_RECURSE
  "CMakeFiles/symcheck_system.dir/src/console/console_device.cpp.o"
  "CMakeFiles/symcheck_system.dir/src/console/console_device.cpp.o.d"
  "CMakeFiles/symcheck_system.dir/src/console/keyboard_reader.cpp.o"
  "CMakeFiles/symcheck_system.dir/src/console/keyboard_reader.cpp.o.d"
  "CMakeFiles/symcheck_system.dir/src/console/screen_writer.cpp.o"
  "CMakeFiles/symcheck_system.dir/src/console/screen_writer.cpp.o.d"
  "CMakeFiles/symcheck_system.dir/src/dialogue/matrix_dialogue.cpp.o"
  "CMakeFiles/symcheck_system.dir/src/dialogue/matrix_dialogue.cpp.o.d"
  "CMakeFiles/symcheck_system.dir/src/runtime/io_error.cpp.o"
  "CMakeFiles/symcheck_system.dir/src/runtime/io_error.cpp.o.d"
  "CMakeFiles/symcheck_system.dir/src/runtime/run_errors.cpp.o"
  "CMakeFiles/symcheck_system.dir/src/runtime/run_errors.cpp.o.d"
  "CMakeFiles/symcheck_system.dir/src/runtime/start_stop.cpp.o"
  "CMakeFiles/symcheck_system.dir/src/runtime/start_stop.cpp.o.d"
  "CMakeFiles/symcheck_system.dir/src/runtime/static_state.cpp.o"
  "CMakeFiles/symcheck_system.dir/src/runtime/static_state.cpp.o.d"
  "CMakeFiles/symcheck_system.dir/src/streams/formatted_io.cpp.o"
  "CMakeFiles/symcheck_system.dir/src/streams/formatted_io.cpp.o.d"
  "CMakeFiles/symcheck_system.dir/src/streams/standard_handle_device.cpp.o"
  "CMakeFiles/symcheck_system.dir/src/streams/standard_handle_device.cpp.o.d"
  "CMakeFiles/symcheck_system.dir/src/streams/text_stream.cpp.o"
  "CMakeFiles/symcheck_system.dir/src/streams/text_stream.cpp.o.d"
  "libsymcheck_system.a"
  "libsymcheck_system.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/symcheck_system.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
