# Empty custom commands generated dependencies file for dos_test_tools.
# This may be replaced when dependencies are built.
