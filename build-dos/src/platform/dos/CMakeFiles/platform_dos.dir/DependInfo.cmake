
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  "ASM"
  )
# The set of files for implicit dependencies of each language:
set(CMAKE_DEPENDS_CHECK_ASM
  "/work/main/src/platform/dos/start.S" "/work/main/build-dos/src/platform/dos/CMakeFiles/platform_dos.dir/start.S.obj"
  )
set(CMAKE_ASM_COMPILER_ID "GNU")

# The include file search paths:
set(CMAKE_ASM_TARGET_INCLUDE_PATH
  "/work/main/src"
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/src/platform/dos/dos_services.cpp" "src/platform/dos/CMakeFiles/platform_dos.dir/dos_services.cpp.obj" "gcc" "src/platform/dos/CMakeFiles/platform_dos.dir/dos_services.cpp.obj.d"
  "/work/main/src/platform/dos/keyboard_dos.cpp" "src/platform/dos/CMakeFiles/platform_dos.dir/keyboard_dos.cpp.obj" "gcc" "src/platform/dos/CMakeFiles/platform_dos.dir/keyboard_dos.cpp.obj.d"
  "/work/main/src/platform/dos/process_dos.cpp" "src/platform/dos/CMakeFiles/platform_dos.dir/process_dos.cpp.obj" "gcc" "src/platform/dos/CMakeFiles/platform_dos.dir/process_dos.cpp.obj.d"
  "/work/main/src/platform/dos/vectors_dos.cpp" "src/platform/dos/CMakeFiles/platform_dos.dir/vectors_dos.cpp.obj" "gcc" "src/platform/dos/CMakeFiles/platform_dos.dir/vectors_dos.cpp.obj.d"
  "/work/main/src/platform/dos/video_dos.cpp" "src/platform/dos/CMakeFiles/platform_dos.dir/video_dos.cpp.obj" "gcc" "src/platform/dos/CMakeFiles/platform_dos.dir/video_dos.cpp.obj.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
