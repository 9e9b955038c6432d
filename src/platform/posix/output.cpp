// Writes that wait for room, and the bound on them once the run is ending (output.h).
#include "platform/posix/output.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

namespace symcheck {

namespace {

using Milliseconds = std::int64_t;  // on the monotonic clock
constexpr Milliseconds no_deadline = 0;
constexpr int no_limit = -1;

// poll(2) reports room for output only when a terminal's queue takes a few hundred bytes (Linux
// counts a pseudo-terminal's room in blocks of 256, and a serial line's driver must be nearly
// empty) and a pipe's a whole PIPE_BUF. So a write of this many bytes after poll has found room
// never sleeps in write(2), where nothing but a signal would wake it: what a bounded wait writes.
constexpr std::size_t bytes_that_fit = 256;

// Set by signal handlers: lock-free, so async-signal-safe.
std::atomic<Milliseconds> end_deadline{no_deadline};
static_assert(std::atomic<Milliseconds>::is_always_lock_free);

Milliseconds now_ms() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<Milliseconds>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

Milliseconds earlier(Milliseconds a, Milliseconds b) {
  if (a == no_deadline) return b;
  if (b == no_deadline) return a;
  return std::min(a, b);
}

int left_until(Milliseconds deadline) {
  if (deadline == no_deadline) return no_limit;
  return static_cast<int>(std::max<Milliseconds>(deadline - now_ms(), 0));
}

enum class Room : std::uint8_t { room, woken, none_in_time };

// A descriptor that hangs up or fails counts as room: the write then reports why.
Room wait_for_room(int fd, int timeout_ms, const OutputWaiting& waiting) {
  pollfd watched[2] = {{fd, POLLOUT, 0}, {waiting.wake_fd, POLLIN, 0}};
  const nfds_t count = waiting.wake_fd >= 0 ? 2 : 1;
  const int ready = poll(watched, count, timeout_ms);
  if (ready < 0) return errno == EINTR ? Room::woken : Room::room;
  if (ready == 0) return Room::none_in_time;
  if (count == 2 && watched[1].revents != 0) return Room::woken;
  return Room::room;
}

void woken(const OutputWaiting& waiting) {
  if (waiting.on_wake != nullptr) waiting.on_wake();
}

bool would_block(int error_number) {
  return error_number == EAGAIN || error_number == EWOULDBLOCK;
}

// Without a deadline a blocking descriptor sleeps in write(2) itself, which a signal interrupts;
// with one, every write waits in poll(2) first, for no longer than is left, and takes no more
// than fits.
OutputResult write_until(int fd, const void* bytes, std::size_t count, Milliseconds own_deadline,
                         const OutputWaiting& waiting) {
  const auto* next = static_cast<const std::uint8_t*>(bytes);
  std::size_t done = 0;
  bool wait = waiting.wait_first;
  while (done < count) {
    const Milliseconds deadline = earlier(own_deadline, end_deadline.load());
    const bool bounded = deadline != no_deadline;
    if (wait || bounded) {
      const Room room = wait_for_room(fd, left_until(deadline), waiting);
      if (room == Room::none_in_time) return {done, 0};
      if (room == Room::woken) {
        woken(waiting);
        continue;
      }
    }
    wait = waiting.wait_first;
    const std::size_t chunk = bounded ? std::min(count - done, bytes_that_fit) : count - done;
    const ssize_t written = write(fd, next + done, chunk);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      woken(waiting);
    } else if (written < 0 && would_block(errno)) {
      wait = true;  // a descriptor left non-blocking
    } else {
      return {done, written < 0 ? errno : 0};
    }
  }
  return {done, 0};
}

}  // namespace

void posix_output_note_end_requested() {
  Milliseconds none = no_deadline;
  end_deadline.compare_exchange_strong(none, now_ms() + end_wait_ms);
}

void posix_output_call_off_end() {
  end_deadline.store(no_deadline);
}

OutputResult posix_output_write(int fd, const void* bytes, std::size_t count,
                                const OutputWaiting& waiting) {
  return write_until(fd, bytes, count, no_deadline, waiting);
}

OutputResult posix_output_write_within(int fd, const void* bytes, std::size_t count, int wait_ms) {
  return write_until(fd, bytes, count, now_ms() + wait_ms, OutputWaiting{});
}

}  // namespace symcheck
