
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/first-run/src/platform/cp437.cpp" "CMakeFiles/platform_common.dir/src/platform/cp437.cpp.o" "gcc" "CMakeFiles/platform_common.dir/src/platform/cp437.cpp.o.d"
  "/work/wt/first-run/src/platform/default_vectors.cpp" "CMakeFiles/platform_common.dir/src/platform/default_vectors.cpp.o" "gcc" "CMakeFiles/platform_common.dir/src/platform/default_vectors.cpp.o.d"
  "/work/wt/first-run/src/platform/display_model.cpp" "CMakeFiles/platform_common.dir/src/platform/display_model.cpp.o" "gcc" "CMakeFiles/platform_common.dir/src/platform/display_model.cpp.o.d"
  "/work/wt/first-run/src/platform/dos_errors.cpp" "CMakeFiles/platform_common.dir/src/platform/dos_errors.cpp.o" "gcc" "CMakeFiles/platform_common.dir/src/platform/dos_errors.cpp.o.d"
  "/work/wt/first-run/src/platform/key_decoder.cpp" "CMakeFiles/platform_common.dir/src/platform/key_decoder.cpp.o" "gcc" "CMakeFiles/platform_common.dir/src/platform/key_decoder.cpp.o.d"
  "/work/wt/first-run/src/platform/presenter.cpp" "CMakeFiles/platform_common.dir/src/platform/presenter.cpp.o" "gcc" "CMakeFiles/platform_common.dir/src/platform/presenter.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
