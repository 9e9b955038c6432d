
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/first-run/tests/e2e/console_test.cpp" "tests/e2e/CMakeFiles/e2e_tests.dir/console_test.cpp.o" "gcc" "tests/e2e/CMakeFiles/e2e_tests.dir/console_test.cpp.o.d"
  "/work/wt/first-run/tests/e2e/pipes_test.cpp" "tests/e2e/CMakeFiles/e2e_tests.dir/pipes_test.cpp.o" "gcc" "tests/e2e/CMakeFiles/e2e_tests.dir/pipes_test.cpp.o.d"
  "/work/wt/first-run/tests/e2e/pty_session.cpp" "tests/e2e/CMakeFiles/e2e_tests.dir/pty_session.cpp.o" "gcc" "tests/e2e/CMakeFiles/e2e_tests.dir/pty_session.cpp.o.d"
  "/work/wt/first-run/tests/e2e/run_program.cpp" "tests/e2e/CMakeFiles/e2e_tests.dir/run_program.cpp.o" "gcc" "tests/e2e/CMakeFiles/e2e_tests.dir/run_program.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
