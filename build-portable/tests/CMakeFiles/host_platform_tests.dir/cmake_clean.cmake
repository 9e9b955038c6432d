file(REMOVE_RECURSE
  "CMakeFiles/host_platform_tests.dir/platform/posix/display_host_test.cpp.o"
  "CMakeFiles/host_platform_tests.dir/platform/posix/display_host_test.cpp.o.d"
  "CMakeFiles/host_platform_tests.dir/platform/posix/dos_host_events_test.cpp.o"
  "CMakeFiles/host_platform_tests.dir/platform/posix/dos_host_events_test.cpp.o.d"
  "CMakeFiles/host_platform_tests.dir/platform/posix/dos_host_process_test.cpp.o"
  "CMakeFiles/host_platform_tests.dir/platform/posix/dos_host_process_test.cpp.o.d"
  "CMakeFiles/host_platform_tests.dir/platform/posix/dos_host_test.cpp.o"
  "CMakeFiles/host_platform_tests.dir/platform/posix/dos_host_test.cpp.o.d"
  "CMakeFiles/host_platform_tests.dir/platform/posix/keyboard_host_test.cpp.o"
  "CMakeFiles/host_platform_tests.dir/platform/posix/keyboard_host_test.cpp.o.d"
  "host_platform_tests"
  "host_platform_tests.pdb"
  "host_platform_tests[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/host_platform_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
