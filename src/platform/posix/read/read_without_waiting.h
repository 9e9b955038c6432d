// A read from a pipe, a terminal or a socket that takes only what the descriptor already holds,
// so that it never sleeps before a pending signal has been dispatched.
//
// The way of asking the host is chosen when the program is configured: nowait_read.cpp where the
// kernel reads without sleeping on request (preadv2 with RWF_NOWAIT), portable_read.cpp elsewhere.
#pragma once

#include <sys/types.h>

#include <cstdint>

namespace symcheck {

// The number of bytes read, 0 at the end of the input; or -1 with errno: EAGAIN when the
// descriptor holds nothing yet, another error when it cannot be read this way or the read failed.
ssize_t posix_read_without_waiting(int fd, std::uint8_t* buffer, std::uint16_t count);

// The handle is closed: what was learnt of its input no longer holds.
void posix_forget_held_input(int fd);

}  // namespace symcheck
