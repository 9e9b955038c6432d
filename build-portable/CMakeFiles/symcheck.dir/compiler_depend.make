# Empty compiler generated dependencies file for symcheck.
# This may be replaced when dependencies are built.
