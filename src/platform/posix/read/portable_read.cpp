// The read path on POSIX calls alone, with FIONREAD, which every Unix has: the descriptor is
// asked what it holds, and a read within that never sleeps. When it holds nothing the caller
// waits in poll(2) with the wake-up pipe.
#include <unistd.h>

#include <cerrno>

#include "platform/posix/read/held_input.h"
#include "platform/posix/read/read_without_waiting.h"

namespace symcheck {

ssize_t posix_read_without_waiting(int fd, std::uint8_t* buffer, std::uint16_t count) {
  if (posix_held_bytes(fd) == 0) {
    const long held = posix_ask_held_bytes(fd);
    if (held < 0) return -1;
    if (held == 0) {
      errno = EAGAIN;
      return -1;
    }
  }
  const ssize_t got = read(fd, buffer, count);
  posix_take_held_bytes(fd, got);
  return got;
}

void posix_forget_held_input(int fd) {
  posix_forget_held_bytes(fd);
}

}  // namespace symcheck
