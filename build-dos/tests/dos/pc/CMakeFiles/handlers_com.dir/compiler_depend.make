# Empty compiler generated dependencies file for handlers_com.
# This may be replaced when dependencies are built.
