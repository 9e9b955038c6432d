file(REMOVE_RECURSE
  "CMakeFiles/symcheck.dir/src/main.cpp.o"
  "CMakeFiles/symcheck.dir/src/main.cpp.o.d"
  "symcheck"
  "symcheck.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/symcheck.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
