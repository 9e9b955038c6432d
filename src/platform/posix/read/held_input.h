// What a pipe or a socket is known to hold: the bytes that FIONREAD counted and no read has taken
// yet. Only a read takes bytes out of a pipe, so a read within them never sleeps, and a stream
// of input costs one read(2) per read with one question for each pipeful. (Should another
// process read the same pipe, a read may yet sleep; a signal then interrupts it as any other.)
// A terminal's count is not kept: its line discipline discards input on Ctrl-C and Ctrl-Z.
#pragma once

#include <sys/types.h>

#include <cstdint>

namespace symcheck {

// The bytes the descriptor is known to hold; 0 when none are known.
std::uint32_t posix_held_bytes(int fd);

// Asks the host how many bytes the descriptor holds and keeps the count where it lasts. -1, with
// errno, when the descriptor cannot be asked.
long posix_ask_held_bytes(int fd);

// A read took these bytes.
void posix_take_held_bytes(int fd, ssize_t taken);

void posix_forget_held_bytes(int fd);

}  // namespace symcheck
