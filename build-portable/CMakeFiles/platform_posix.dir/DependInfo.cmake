
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/first-run/src/platform/posix/dos_host.cpp" "CMakeFiles/platform_posix.dir/src/platform/posix/dos_host.cpp.o" "gcc" "CMakeFiles/platform_posix.dir/src/platform/posix/dos_host.cpp.o.d"
  "/work/wt/first-run/src/platform/posix/host_events.cpp" "CMakeFiles/platform_posix.dir/src/platform/posix/host_events.cpp.o" "gcc" "CMakeFiles/platform_posix.dir/src/platform/posix/host_events.cpp.o.d"
  "/work/wt/first-run/src/platform/posix/keyboard_host.cpp" "CMakeFiles/platform_posix.dir/src/platform/posix/keyboard_host.cpp.o" "gcc" "CMakeFiles/platform_posix.dir/src/platform/posix/keyboard_host.cpp.o.d"
  "/work/wt/first-run/src/platform/posix/process_host.cpp" "CMakeFiles/platform_posix.dir/src/platform/posix/process_host.cpp.o" "gcc" "CMakeFiles/platform_posix.dir/src/platform/posix/process_host.cpp.o.d"
  "/work/wt/first-run/src/platform/posix/read/held_input.cpp" "CMakeFiles/platform_posix.dir/src/platform/posix/read/held_input.cpp.o" "gcc" "CMakeFiles/platform_posix.dir/src/platform/posix/read/held_input.cpp.o.d"
  "/work/wt/first-run/src/platform/posix/read/portable_read.cpp" "CMakeFiles/platform_posix.dir/src/platform/posix/read/portable_read.cpp.o" "gcc" "CMakeFiles/platform_posix.dir/src/platform/posix/read/portable_read.cpp.o.d"
  "/work/wt/first-run/src/platform/posix/terminal_host.cpp" "CMakeFiles/platform_posix.dir/src/platform/posix/terminal_host.cpp.o" "gcc" "CMakeFiles/platform_posix.dir/src/platform/posix/terminal_host.cpp.o.d"
  "/work/wt/first-run/src/platform/posix/video_host.cpp" "CMakeFiles/platform_posix.dir/src/platform/posix/video_host.cpp.o" "gcc" "CMakeFiles/platform_posix.dir/src/platform/posix/video_host.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/first-run/build-portable/CMakeFiles/platform_common.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
