# Empty dependencies file for symcheck_system_dos.
# This may be replaced when dependencies are built.
