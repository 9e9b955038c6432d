# Empty compiler generated dependencies file for platform_memory.
# This may be replaced when dependencies are built.
