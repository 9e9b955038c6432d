file(REMOVE_RECURSE
  "CMakeFiles/platform_common.dir/src/platform/cp437.cpp.o"
  "CMakeFiles/platform_common.dir/src/platform/cp437.cpp.o.d"
  "CMakeFiles/platform_common.dir/src/platform/default_vectors.cpp.o"
  "CMakeFiles/platform_common.dir/src/platform/default_vectors.cpp.o.d"
  "CMakeFiles/platform_common.dir/src/platform/display_model.cpp.o"
  "CMakeFiles/platform_common.dir/src/platform/display_model.cpp.o.d"
  "CMakeFiles/platform_common.dir/src/platform/dos_errors.cpp.o"
  "CMakeFiles/platform_common.dir/src/platform/dos_errors.cpp.o.d"
  "CMakeFiles/platform_common.dir/src/platform/key_decoder.cpp.o"
  "CMakeFiles/platform_common.dir/src/platform/key_decoder.cpp.o.d"
  "CMakeFiles/platform_common.dir/src/platform/presenter.cpp.o"
  "CMakeFiles/platform_common.dir/src/platform/presenter.cpp.o.d"
  "libplatform_common.a"
  "libplatform_common.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform_common.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
