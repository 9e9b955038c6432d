
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/first-run/src/main.cpp" "CMakeFiles/symcheck.dir/src/main.cpp.o" "gcc" "CMakeFiles/symcheck.dir/src/main.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/first-run/build-portable/CMakeFiles/symcheck_system.dir/DependInfo.cmake"
  "/work/wt/first-run/build-portable/CMakeFiles/platform_posix.dir/DependInfo.cmake"
  "/work/wt/first-run/build-portable/CMakeFiles/platform_common.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
