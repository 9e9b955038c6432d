// The read path where the kernel takes a request not to sleep: preadv2(2) with RWF_NOWAIT asks
// and reads in one call. A read that filled its whole count from a pipe asks FIONREAD what is
// left, so the reads that follow within it are plain read(2)s, the cheaper call.
#include <sys/uio.h>
#include <unistd.h>

#include "platform/posix/read/held_input.h"
#include "platform/posix/read/read_without_waiting.h"

namespace symcheck {

ssize_t posix_read_without_waiting(int fd, std::uint8_t* buffer, std::uint16_t count) {
  if (posix_held_bytes(fd) > 0) {
    const ssize_t got = read(fd, buffer, count);
    posix_take_held_bytes(fd, got);
    return got;
  }
  iovec room{buffer, count};
  const ssize_t got = preadv2(fd, &room, 1, -1, RWF_NOWAIT);
  if (got == count && count > 0) posix_ask_held_bytes(fd);
  return got;
}

void posix_forget_held_input(int fd) {
  posix_forget_held_bytes(fd);
}

}  // namespace symcheck
