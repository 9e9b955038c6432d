# CMake generated Testfile for 
# Source directory: /work/wt/first-run
# Build directory: /work/wt/first-run/build-portable
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("tests")
