file(REMOVE_RECURSE
  "../../../SYMCHECK.COM"
  "../../../SYMCHECK.COM.pdb"
  "CMakeFiles/symcheck_com.dir/__/__/main.cpp.obj"
  "CMakeFiles/symcheck_com.dir/__/__/main.cpp.obj.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang ASM CXX)
  include(CMakeFiles/symcheck_com.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
