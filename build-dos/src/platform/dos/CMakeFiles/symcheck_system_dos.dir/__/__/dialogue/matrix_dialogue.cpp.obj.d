src/platform/dos/CMakeFiles/symcheck_system_dos.dir/__/__/dialogue/matrix_dialogue.cpp.obj: \
 /work/main/src/dialogue/matrix_dialogue.cpp \
 /work/main/src/dialogue/matrix_dialogue.h /usr/include/c++/12/cstdint \
 /usr/include/x86_64-linux-gnu/c++/12/bits/c++config.h \
 /usr/include/x86_64-linux-gnu/c++/12/bits/os_defines.h \
 /usr/include/features.h /usr/include/features-time64.h \
 /usr/include/x86_64-linux-gnu/bits/wordsize.h \
 /usr/include/x86_64-linux-gnu/bits/timesize.h /usr/include/stdc-predef.h \
 /usr/include/x86_64-linux-gnu/sys/cdefs.h \
 /usr/include/x86_64-linux-gnu/bits/long-double.h \
 /usr/include/x86_64-linux-gnu/gnu/stubs.h \
 /usr/include/x86_64-linux-gnu/gnu/stubs-32.h \
 /usr/include/x86_64-linux-gnu/c++/12/bits/cpu_defines.h \
 /usr/include/c++/12/pstl/pstl_config.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint-gcc.h \
 /work/main/src/streams/text_stream.h /usr/include/c++/12/cstddef \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /work/main/src/console/keyboard_reader.h /work/main/src/platform/dos.h \
 /work/main/src/console/screen_writer.h \
 /work/main/src/runtime/run_errors.h /work/main/src/runtime/start_stop.h \
 /work/main/src/runtime/static_state.h \
 /work/main/src/streams/formatted_io.h
