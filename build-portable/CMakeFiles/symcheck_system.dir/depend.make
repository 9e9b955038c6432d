# Empty dependencies file for symcheck_system.
# This may be replaced when dependencies are built.
