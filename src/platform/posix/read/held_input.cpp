// The bytes that each pipe or socket on a low handle is known to hold; a terminal's count is
// never kept (held_input.h says why).
#include "platform/posix/read/held_input.h"

#include <sys/ioctl.h>
#include <termios.h>

#include <array>
#include <cstddef>

namespace symcheck {

namespace {

// Handles past the table are never read this way: the read path polls them first.
constexpr std::size_t remembered_handles = 20;

enum class Kind : std::uint8_t { not_known, kept, terminal };

struct Held {
  Kind kind;
  std::uint32_t bytes;
};

std::array<Held, remembered_handles> held{};

bool is_remembered(int fd) {
  return fd >= 0 && static_cast<std::size_t>(fd) < remembered_handles;
}

// tcgetattr answers whether the descriptor is a terminal with a single ioctl.
Kind kind_of(int fd) {
  termios modes{};
  return tcgetattr(fd, &modes) == 0 ? Kind::terminal : Kind::kept;
}

}  // namespace

std::uint32_t posix_held_bytes(int fd) {
  return is_remembered(fd) ? held[fd].bytes : 0;
}

long posix_ask_held_bytes(int fd) {
  int count = 0;
  if (ioctl(fd, FIONREAD, &count) != 0) return -1;
  if (count < 0) count = 0;
  if (is_remembered(fd)) {
    Held& entry = held[fd];
    if (entry.kind == Kind::not_known) entry.kind = kind_of(fd);
    entry.bytes = entry.kind == Kind::kept ? static_cast<std::uint32_t>(count) : 0;
  }
  return count;
}

void posix_take_held_bytes(int fd, ssize_t taken) {
  if (!is_remembered(fd) || taken <= 0) return;
  std::uint32_t& bytes = held[fd].bytes;
  bytes = static_cast<std::uint32_t>(taken) < bytes ? bytes - static_cast<std::uint32_t>(taken) : 0;
}

void posix_forget_held_bytes(int fd) {
  if (is_remembered(fd)) held[fd] = {};
}

}  // namespace symcheck
