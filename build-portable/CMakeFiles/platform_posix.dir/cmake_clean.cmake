file(REMOVE_RECURSE
  "CMakeFiles/platform_posix.dir/src/platform/posix/dos_host.cpp.o"
  "CMakeFiles/platform_posix.dir/src/platform/posix/dos_host.cpp.o.d"
  "CMakeFiles/platform_posix.dir/src/platform/posix/host_events.cpp.o"
  "CMakeFiles/platform_posix.dir/src/platform/posix/host_events.cpp.o.d"
  "CMakeFiles/platform_posix.dir/src/platform/posix/keyboard_host.cpp.o"
  "CMakeFiles/platform_posix.dir/src/platform/posix/keyboard_host.cpp.o.d"
  "CMakeFiles/platform_posix.dir/src/platform/posix/process_host.cpp.o"
  "CMakeFiles/platform_posix.dir/src/platform/posix/process_host.cpp.o.d"
  "CMakeFiles/platform_posix.dir/src/platform/posix/read/held_input.cpp.o"
  "CMakeFiles/platform_posix.dir/src/platform/posix/read/held_input.cpp.o.d"
  "CMakeFiles/platform_posix.dir/src/platform/posix/read/portable_read.cpp.o"
  "CMakeFiles/platform_posix.dir/src/platform/posix/read/portable_read.cpp.o.d"
  "CMakeFiles/platform_posix.dir/src/platform/posix/terminal_host.cpp.o"
  "CMakeFiles/platform_posix.dir/src/platform/posix/terminal_host.cpp.o.d"
  "CMakeFiles/platform_posix.dir/src/platform/posix/video_host.cpp.o"
  "CMakeFiles/platform_posix.dir/src/platform/posix/video_host.cpp.o.d"
  "libplatform_posix.a"
  "libplatform_posix.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform_posix.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
