
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/first-run/tests/platform/posix/display_host_test.cpp" "tests/CMakeFiles/host_platform_tests.dir/platform/posix/display_host_test.cpp.o" "gcc" "tests/CMakeFiles/host_platform_tests.dir/platform/posix/display_host_test.cpp.o.d"
  "/work/wt/first-run/tests/platform/posix/dos_host_events_test.cpp" "tests/CMakeFiles/host_platform_tests.dir/platform/posix/dos_host_events_test.cpp.o" "gcc" "tests/CMakeFiles/host_platform_tests.dir/platform/posix/dos_host_events_test.cpp.o.d"
  "/work/wt/first-run/tests/platform/posix/dos_host_process_test.cpp" "tests/CMakeFiles/host_platform_tests.dir/platform/posix/dos_host_process_test.cpp.o" "gcc" "tests/CMakeFiles/host_platform_tests.dir/platform/posix/dos_host_process_test.cpp.o.d"
  "/work/wt/first-run/tests/platform/posix/dos_host_test.cpp" "tests/CMakeFiles/host_platform_tests.dir/platform/posix/dos_host_test.cpp.o" "gcc" "tests/CMakeFiles/host_platform_tests.dir/platform/posix/dos_host_test.cpp.o.d"
  "/work/wt/first-run/tests/platform/posix/keyboard_host_test.cpp" "tests/CMakeFiles/host_platform_tests.dir/platform/posix/keyboard_host_test.cpp.o" "gcc" "tests/CMakeFiles/host_platform_tests.dir/platform/posix/keyboard_host_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/first-run/build-portable/CMakeFiles/platform_posix.dir/DependInfo.cmake"
  "/work/wt/first-run/build-portable/CMakeFiles/platform_common.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
