file(REMOVE_RECURSE
  "CMakeFiles/platform_memory.dir/src/platform/memory/dos_memory.cpp.o"
  "CMakeFiles/platform_memory.dir/src/platform/memory/dos_memory.cpp.o.d"
  "CMakeFiles/platform_memory.dir/src/platform/memory/keyboard_memory.cpp.o"
  "CMakeFiles/platform_memory.dir/src/platform/memory/keyboard_memory.cpp.o.d"
  "CMakeFiles/platform_memory.dir/src/platform/memory/process_memory.cpp.o"
  "CMakeFiles/platform_memory.dir/src/platform/memory/process_memory.cpp.o.d"
  "CMakeFiles/platform_memory.dir/src/platform/memory/video_memory.cpp.o"
  "CMakeFiles/platform_memory.dir/src/platform/memory/video_memory.cpp.o.d"
  "libplatform_memory.a"
  "libplatform_memory.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform_memory.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
