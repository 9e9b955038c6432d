file(REMOVE_RECURSE
  "../../../HANDLERS.COM"
  "../../../HANDLERS.COM.pdb"
  "CMakeFiles/handlers_com.dir/handlers.S.obj"
  "CMakeFiles/handlers_com.dir/handlers.cpp.obj"
  "CMakeFiles/handlers_com.dir/handlers.cpp.obj.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang ASM CXX)
  include(CMakeFiles/handlers_com.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
