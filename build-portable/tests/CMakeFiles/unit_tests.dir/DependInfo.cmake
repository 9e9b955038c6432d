
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/first-run/tests/console/console_device_test.cpp" "tests/CMakeFiles/unit_tests.dir/console/console_device_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/console/console_device_test.cpp.o.d"
  "/work/wt/first-run/tests/console/keyboard_reader_test.cpp" "tests/CMakeFiles/unit_tests.dir/console/keyboard_reader_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/console/keyboard_reader_test.cpp.o.d"
  "/work/wt/first-run/tests/console/line_editor_test.cpp" "tests/CMakeFiles/unit_tests.dir/console/line_editor_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/console/line_editor_test.cpp.o.d"
  "/work/wt/first-run/tests/console/screen_writer_hardware_test.cpp" "tests/CMakeFiles/unit_tests.dir/console/screen_writer_hardware_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/console/screen_writer_hardware_test.cpp.o.d"
  "/work/wt/first-run/tests/console/screen_writer_property_test.cpp" "tests/CMakeFiles/unit_tests.dir/console/screen_writer_property_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/console/screen_writer_property_test.cpp.o.d"
  "/work/wt/first-run/tests/console/screen_writer_start_test.cpp" "tests/CMakeFiles/unit_tests.dir/console/screen_writer_start_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/console/screen_writer_start_test.cpp.o.d"
  "/work/wt/first-run/tests/console/screen_writer_writers_test.cpp" "tests/CMakeFiles/unit_tests.dir/console/screen_writer_writers_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/console/screen_writer_writers_test.cpp.o.d"
  "/work/wt/first-run/tests/dialogue/console_run_test.cpp" "tests/CMakeFiles/unit_tests.dir/dialogue/console_run_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/dialogue/console_run_test.cpp.o.d"
  "/work/wt/first-run/tests/dialogue/matrix_dialogue_run_test.cpp" "tests/CMakeFiles/unit_tests.dir/dialogue/matrix_dialogue_run_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/dialogue/matrix_dialogue_run_test.cpp.o.d"
  "/work/wt/first-run/tests/dialogue/symmetry_verdict_test.cpp" "tests/CMakeFiles/unit_tests.dir/dialogue/symmetry_verdict_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/dialogue/symmetry_verdict_test.cpp.o.d"
  "/work/wt/first-run/tests/platform/cp437_test.cpp" "tests/CMakeFiles/unit_tests.dir/platform/cp437_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/platform/cp437_test.cpp.o.d"
  "/work/wt/first-run/tests/platform/display_model_test.cpp" "tests/CMakeFiles/unit_tests.dir/platform/display_model_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/platform/display_model_test.cpp.o.d"
  "/work/wt/first-run/tests/platform/dos_errors_test.cpp" "tests/CMakeFiles/unit_tests.dir/platform/dos_errors_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/platform/dos_errors_test.cpp.o.d"
  "/work/wt/first-run/tests/platform/dos_memory_test.cpp" "tests/CMakeFiles/unit_tests.dir/platform/dos_memory_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/platform/dos_memory_test.cpp.o.d"
  "/work/wt/first-run/tests/platform/dos_vectors_test.cpp" "tests/CMakeFiles/unit_tests.dir/platform/dos_vectors_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/platform/dos_vectors_test.cpp.o.d"
  "/work/wt/first-run/tests/platform/key_decoder_test.cpp" "tests/CMakeFiles/unit_tests.dir/platform/key_decoder_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/platform/key_decoder_test.cpp.o.d"
  "/work/wt/first-run/tests/platform/presenter_bytes_test.cpp" "tests/CMakeFiles/unit_tests.dir/platform/presenter_bytes_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/platform/presenter_bytes_test.cpp.o.d"
  "/work/wt/first-run/tests/platform/presenter_terminal_test.cpp" "tests/CMakeFiles/unit_tests.dir/platform/presenter_terminal_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/platform/presenter_terminal_test.cpp.o.d"
  "/work/wt/first-run/tests/robustness/console_break_test.cpp" "tests/CMakeFiles/unit_tests.dir/robustness/console_break_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/robustness/console_break_test.cpp.o.d"
  "/work/wt/first-run/tests/robustness/host_failure_test.cpp" "tests/CMakeFiles/unit_tests.dir/robustness/host_failure_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/robustness/host_failure_test.cpp.o.d"
  "/work/wt/first-run/tests/runtime/program_stop_test.cpp" "tests/CMakeFiles/unit_tests.dir/runtime/program_stop_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/runtime/program_stop_test.cpp.o.d"
  "/work/wt/first-run/tests/runtime/run_errors_test.cpp" "tests/CMakeFiles/unit_tests.dir/runtime/run_errors_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/runtime/run_errors_test.cpp.o.d"
  "/work/wt/first-run/tests/runtime/start_stop_test.cpp" "tests/CMakeFiles/unit_tests.dir/runtime/start_stop_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/runtime/start_stop_test.cpp.o.d"
  "/work/wt/first-run/tests/runtime/static_state_test.cpp" "tests/CMakeFiles/unit_tests.dir/runtime/static_state_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/runtime/static_state_test.cpp.o.d"
  "/work/wt/first-run/tests/streams/fake_device.cpp" "tests/CMakeFiles/unit_tests.dir/streams/fake_device.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/streams/fake_device.cpp.o.d"
  "/work/wt/first-run/tests/streams/formatted_io_test.cpp" "tests/CMakeFiles/unit_tests.dir/streams/formatted_io_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/streams/formatted_io_test.cpp.o.d"
  "/work/wt/first-run/tests/streams/standard_handle_device_test.cpp" "tests/CMakeFiles/unit_tests.dir/streams/standard_handle_device_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/streams/standard_handle_device_test.cpp.o.d"
  "/work/wt/first-run/tests/streams/text_stream_test.cpp" "tests/CMakeFiles/unit_tests.dir/streams/text_stream_test.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/streams/text_stream_test.cpp.o.d"
  "/work/wt/first-run/tests/support/program_harness.cpp" "tests/CMakeFiles/unit_tests.dir/support/program_harness.cpp.o" "gcc" "tests/CMakeFiles/unit_tests.dir/support/program_harness.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/first-run/build-portable/CMakeFiles/symcheck_system.dir/DependInfo.cmake"
  "/work/wt/first-run/build-portable/CMakeFiles/platform_memory.dir/DependInfo.cmake"
  "/work/wt/first-run/build-portable/CMakeFiles/platform_common.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
