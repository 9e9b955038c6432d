
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/first-run/src/platform/memory/dos_memory.cpp" "CMakeFiles/platform_memory.dir/src/platform/memory/dos_memory.cpp.o" "gcc" "CMakeFiles/platform_memory.dir/src/platform/memory/dos_memory.cpp.o.d"
  "/work/wt/first-run/src/platform/memory/keyboard_memory.cpp" "CMakeFiles/platform_memory.dir/src/platform/memory/keyboard_memory.cpp.o" "gcc" "CMakeFiles/platform_memory.dir/src/platform/memory/keyboard_memory.cpp.o.d"
  "/work/wt/first-run/src/platform/memory/process_memory.cpp" "CMakeFiles/platform_memory.dir/src/platform/memory/process_memory.cpp.o" "gcc" "CMakeFiles/platform_memory.dir/src/platform/memory/process_memory.cpp.o.d"
  "/work/wt/first-run/src/platform/memory/video_memory.cpp" "CMakeFiles/platform_memory.dir/src/platform/memory/video_memory.cpp.o" "gcc" "CMakeFiles/platform_memory.dir/src/platform/memory/video_memory.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/first-run/build-portable/CMakeFiles/platform_common.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
