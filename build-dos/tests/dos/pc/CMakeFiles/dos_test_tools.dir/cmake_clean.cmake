file(REMOVE_RECURSE
  "../../../HOG.COM"
  "../../../KEYS.COM"
  "../../../SCREEN.COM"
  "../../../VECTORS.COM"
  "CMakeFiles/dos_test_tools"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/dos_test_tools.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
