file(REMOVE_RECURSE
  "CMakeFiles/platform_dos.dir/dos_services.cpp.obj"
  "CMakeFiles/platform_dos.dir/dos_services.cpp.obj.d"
  "CMakeFiles/platform_dos.dir/keyboard_dos.cpp.obj"
  "CMakeFiles/platform_dos.dir/keyboard_dos.cpp.obj.d"
  "CMakeFiles/platform_dos.dir/process_dos.cpp.obj"
  "CMakeFiles/platform_dos.dir/process_dos.cpp.obj.d"
  "CMakeFiles/platform_dos.dir/start.S.obj"
  "CMakeFiles/platform_dos.dir/vectors_dos.cpp.obj"
  "CMakeFiles/platform_dos.dir/vectors_dos.cpp.obj.d"
  "CMakeFiles/platform_dos.dir/video_dos.cpp.obj"
  "CMakeFiles/platform_dos.dir/video_dos.cpp.obj.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang ASM CXX)
  include(CMakeFiles/platform_dos.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
