# CMake generated Testfile for 
# Source directory: /work/wt/first-run/tests
# Build directory: /work/wt/first-run/build-portable/tests
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt/first-run/build-portable/tests/unit_tests[1]_include.cmake")
include("/work/wt/first-run/build-portable/tests/host_platform_tests[1]_include.cmake")
subdirs("e2e")
