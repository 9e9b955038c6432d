# The host calls that not every POSIX system has. Each is looked for here; where it is missing,
# or SYMCHECK_PORTABLE_POSIX is on, the host layer uses its portable form instead:
#
#   preadv2 with RWF_NOWAIT  a read that takes only what a pipe holds, without sleeping (Linux);
#                            portable: FIONREAD says what is held, poll(2) waits for more
#   pipe2                    a pipe made non-blocking and close-on-exec in one call;
#                            portable: pipe(2), then fcntl(2)
#   fstatat AT_EMPTY_PATH    fstat(2) without the C library's empty path in read-only data;
#                            portable: fstat(2)
include(CheckSymbolExists)

set(HOST_HAS_NOWAIT_READ OFF)
set(HOST_HAS_PIPE2 OFF)
set(HOST_HAS_EMPTY_PATH OFF)
if(NOT SYMCHECK_PORTABLE_POSIX)
  set(CMAKE_REQUIRED_DEFINITIONS -D_GNU_SOURCE)
  set(CMAKE_REQUIRED_QUIET ON)
  check_symbol_exists(preadv2 "sys/uio.h" HAVE_PREADV2)
  check_symbol_exists(RWF_NOWAIT "sys/uio.h" HAVE_RWF_NOWAIT)
  check_symbol_exists(pipe2 "unistd.h;fcntl.h" HAVE_PIPE2)
  check_symbol_exists(AT_EMPTY_PATH "fcntl.h;sys/stat.h" HAVE_AT_EMPTY_PATH)
  unset(CMAKE_REQUIRED_DEFINITIONS)
  unset(CMAKE_REQUIRED_QUIET)
  if(HAVE_PREADV2 AND HAVE_RWF_NOWAIT)
    set(HOST_HAS_NOWAIT_READ ON)
  endif()
  set(HOST_HAS_PIPE2 ${HAVE_PIPE2})
  set(HOST_HAS_EMPTY_PATH ${HAVE_AT_EMPTY_PATH})
endif()

# The read path is a source file per form, so neither carries the other's calls.
if(HOST_HAS_NOWAIT_READ)
  set(HOST_READ_FORM nowait)
else()
  set(HOST_READ_FORM portable)
endif()
set(HOST_READ_SOURCES
  ${PROJECT_SOURCE_DIR}/src/platform/posix/read/${HOST_READ_FORM}_read.cpp
  ${PROJECT_SOURCE_DIR}/src/platform/posix/read/held_input.cpp)

set(HOST_PORTABLE_READ_SOURCES
  ${PROJECT_SOURCE_DIR}/src/platform/posix/read/portable_read.cpp
  ${PROJECT_SOURCE_DIR}/src/platform/posix/read/held_input.cpp)
set(HOST_PORTABLE_CALL_DEFINITIONS SYMCHECK_HOST_HAS_PIPE2=0 SYMCHECK_HOST_HAS_EMPTY_PATH=0)

set(HOST_CALL_DEFINITIONS
  SYMCHECK_HOST_HAS_PIPE2=$<BOOL:${HOST_HAS_PIPE2}>
  SYMCHECK_HOST_HAS_EMPTY_PATH=$<BOOL:${HOST_HAS_EMPTY_PATH}>)

message(STATUS "symcheck host calls: read ${HOST_READ_FORM}, pipe2 ${HOST_HAS_PIPE2}, "
               "fstatat empty path ${HOST_HAS_EMPTY_PATH}")
