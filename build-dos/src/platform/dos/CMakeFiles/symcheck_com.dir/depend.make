# Empty dependencies file for symcheck_com.
# This may be replaced when dependencies are built.
