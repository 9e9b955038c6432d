// The DOS services on POSIX: handles are the process's descriptors, failures are mapped as DOS
// maps them, and pending host events are dispatched at the calls where DOS notices Ctrl-C.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/dos_services.h"
#include "platform/pc/dos_errors.h"
#include "platform/pc/host_events.h"
#include "platform/pc/hosted_dos.h"
#include "platform/posix/events.h"
#include "platform/posix/output.h"
#include "platform/posix/read/read_without_waiting.h"
#include "platform/posix/terminal.h"
#include "platform/posix/video.h"

namespace symcheck {

namespace {

constexpr int standard_output_fd = 1;

// fstat(2) as the C library makes it: fstatat(2) on the empty path. The empty path is our own,
// since the library's lies in its read-only data, which the process would otherwise map a
// window of for that one byte.
int status_of(int fd, struct stat& status) {
#if SYMCHECK_HOST_HAS_EMPTY_PATH
  static constexpr char empty_path[] = "";
  return fstatat(fd, empty_path, &status, AT_EMPTY_PATH);
#else
  return fstat(fd, &status);
#endif
}

// Gives false, as for a character device, when the descriptor cannot be examined.
bool is_regular_file(int fd, bool& examined) {
  struct stat status {};
  examined = status_of(fd, status) == 0;
  return examined && S_ISREG(status.st_mode);
}

bool is_regular_file(int fd) {
  bool examined = false;
  return is_regular_file(fd, examined);
}

// After a wake, while waiting to read or for room to write.
void dispatch_after_wake() {
  posix_clear_wake();
  dispatch_host_events();
}

// Waits until the descriptor has input, dispatching the host events that arrive meanwhile, so
// that a signal just before a blocking read(2) is not left waiting behind it. A descriptor that
// poll(2) cannot watch counts as ready: the read itself then reports why. A program that waits
// for input again goes on after whatever asked it to end.
void wait_until_readable(int fd) {
  for (;;) {
    posix_note_waiting_for_input();
    std::array<pollfd, 2> watched{{{fd, POLLIN, 0}, {posix_wake_fd(), POLLIN, 0}}};
    if (poll(watched.data(), watched.size(), -1) < 0) {
      if (errno != EINTR) return;
      dispatch_host_events();
      continue;
    }
    if ((watched[1].revents & POLLIN) != 0) dispatch_after_wake();
    if (watched[0].revents != 0) return;
  }
}

bool is_retried(int error_number) {
  return error_number == EINTR || error_number == EAGAIN || error_number == EWOULDBLOCK;
}

// How a read on a handle makes sure that it never sleeps past a signal. A regular file never
// makes a read sleep (poll(2) reports it ready at once), so it is read straight away. Any other
// descriptor is first asked for what it holds without sleeping; only when that would have to
// wait, or the descriptor cannot be asked so, does the read wait in wait_until_readable. So a
// stream of input costs one call per read, and a read that would block still starts from a
// poll that the self-pipe wakes. A device that has given its end of input (at_end) gives it to
// every later read, as a file or a pipe does: a terminal would end one read for each Ctrl-D, and
// the spare ones would reach the shell.
enum class ReadWait : std::uint8_t { not_known, never, try_first, poll_first, at_end };

// Handles are changed only through dos_close, which forgets what was learnt here; handles past
// the table are always polled first.
constexpr std::size_t remembered_handles = 20;
std::array<ReadWait, remembered_handles> read_waits{};

ReadWait read_wait_of(int fd) {
  if (static_cast<std::size_t>(fd) >= remembered_handles) return ReadWait::poll_first;
  ReadWait& wait = read_waits[fd];
  if (wait == ReadWait::not_known) {
    bool examined = false;
    const ReadWait found = is_regular_file(fd, examined) ? ReadWait::never : ReadWait::try_first;
    // A descriptor that cannot be examined is looked at again at the next read.
    if (!examined) return found;
    wait = found;
  }
  return wait;
}

// The errors of a read that will not be answered without sleeping: it would wait, or the
// descriptor (or the system) does not take the request.
bool needs_waiting(int error_number) {
  return error_number == EAGAIN || error_number == EWOULDBLOCK || error_number == EOPNOTSUPP ||
         error_number == EINVAL || error_number == ENOSYS || error_number == ESPIPE ||
         error_number == ENOTTY;
}

// One read(2), or its equivalent, that never sleeps before a pending signal has woken it.
ssize_t read_from_host(int fd, std::uint8_t* buffer, std::uint16_t count) {
  switch (read_wait_of(fd)) {
    case ReadWait::at_end: return 0;
    case ReadWait::never: return read(fd, buffer, count);
    case ReadWait::try_first: {
      const ssize_t got = posix_read_without_waiting(fd, buffer, count);
      if (got >= 0 || !needs_waiting(errno)) return got;
      if (errno != EAGAIN && errno != EWOULDBLOCK) read_waits[fd] = ReadWait::poll_first;
      break;
    }
    case ReadWait::poll_first:
    case ReadWait::not_known: break;
  }
  wait_until_readable(fd);
  return read(fd, buffer, count);
}

ssize_t read_once(int fd, std::uint8_t* buffer, std::uint16_t count) {
  const ssize_t got = read_from_host(fd, buffer, count);
  if (got == 0 && count > 0 && static_cast<std::size_t>(fd) < remembered_handles &&
      read_waits[fd] != ReadWait::never) {
    read_waits[fd] = ReadWait::at_end;
  }
  return got;
}

}  // namespace

DosResult dos_read(std::uint16_t handle, std::uint8_t* buffer, std::uint16_t count) {
  dispatch_host_events();
  for (;;) {
    const ssize_t got = read_once(handle, buffer, count);
    if (got >= 0) return {false, static_cast<std::uint16_t>(got)};
    const int error_number = errno;
    if (is_retried(error_number)) {
      dispatch_host_events();
      continue;
    }
    return dos_result_of_host_failure(
        {dos_function_read, error_number, is_regular_file(handle), 0});
  }
}

// A count of 0 writes nothing and so never waits for room, not even at the stop on a pipe that
// is full; write(2) of nothing still tells a handle that is not open.
DosResult dos_write(std::uint16_t handle, const std::uint8_t* bytes, std::uint16_t count) {
  posix_ignore_broken_pipe();
  dispatch_host_events();
  int error_number = 0;
  std::size_t written = 0;
  if (count == 0) {
    if (write(handle, bytes, 0) < 0) error_number = errno;
  } else {
    const OutputWaiting waiting{posix_wake_fd(), dispatch_after_wake, true};
    const OutputResult result = posix_output_write(handle, bytes, count, waiting);
    written = result.written;
    error_number = result.error;
  }
  if (error_number == 0) return {false, static_cast<std::uint16_t>(written)};
  return dos_result_of_host_failure({dos_function_write, error_number, is_regular_file(handle), 0});
}

DosResult dos_close(std::uint16_t handle) {
  dispatch_host_events();
  if (handle < remembered_handles) read_waits[handle] = ReadWait::not_known;
  posix_forget_held_input(handle);
  // A close that EINTR interrupts has released the descriptor all the same; no retry.
  if (close(handle) == 0 || errno == EINTR) return {false, 0};
  return dos_result_of_host_failure({dos_function_close, errno, false, 0});
}

// No Ctrl-C test here, as in DOS: the run-time error line is written whole. The terminal is
// given back before it, autowrap included, so that on a terminal narrower than the line the rest
// wraps onto the next row instead of overwriting the last column.
void dos_direct_console_output(std::uint8_t character) {
  posix_display_flush();
  posix_terminal_give_back();
  posix_output_write(standard_output_fd, &character, 1, OutputWaiting{});
}

namespace {

bool is_file(std::uint16_t handle) {
  return is_regular_file(handle);
}

void before_end() {
  posix_display_flush();
  posix_terminal_give_back();
}

void end_process(std::uint8_t code) {
  _exit(code);
}

}  // namespace

const HostedDos hosted_dos = {is_file, before_end, end_process};

}  // namespace symcheck
