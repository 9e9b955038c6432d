# Empty dependencies file for host_platform_tests.
# This may be replaced when dependencies are built.
