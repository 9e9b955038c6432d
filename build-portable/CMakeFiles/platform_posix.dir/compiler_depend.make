# Empty compiler generated dependencies file for platform_posix.
# This may be replaced when dependencies are built.
