// The DOS services on POSIX: handles are the process's descriptors, failures are mapped as DOS
// maps them, and pending host events are dispatched at the calls where DOS notices Ctrl-C.
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/default_vectors.h"
#include "platform/dos.h"
#include "platform/dos_errors.h"
#include "platform/host/host_events.h"
#include "platform/host/terminal_host.h"
#include "platform/host/video_host.h"

namespace symcheck {

namespace {

constexpr int standard_output_fd = 1;
constexpr std::size_t vector_count = 256;

// A null entry holds the platform's default handler.
std::array<InterruptHandler, vector_count> vectors{};

bool is_regular_file(int fd) {
  struct stat status {};
  return fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

// Waits until the descriptor is ready for the transfer, dispatching the host events that arrive
// meanwhile, so that a signal just before a blocking read(2) is not left waiting behind it. A
// descriptor that poll(2) cannot watch counts as ready: the transfer itself then reports why.
void wait_until_ready(int fd, short direction) {
  for (;;) {
    std::array<pollfd, 2> watched{{{fd, direction, 0}, {host_wake_fd(), POLLIN, 0}}};
    if (poll(watched.data(), watched.size(), -1) < 0) {
      if (errno != EINTR) return;
      host_dispatch_pending_events();
      continue;
    }
    if ((watched[1].revents & POLLIN) != 0) {
      host_clear_wake();
      host_dispatch_pending_events();
    }
    if (watched[0].revents != 0) return;
  }
}

bool is_retried(int error_number) {
  return error_number == EINTR || error_number == EAGAIN || error_number == EWOULDBLOCK;
}

// A descriptor that the invoking shell left non-blocking still gets its byte out.
void write_byte_without_events(int fd, std::uint8_t byte) {
  for (;;) {
    if (write(fd, &byte, 1) >= 0 || !is_retried(errno)) return;
    if (errno != EINTR) {
      pollfd watched{fd, POLLOUT, 0};
      poll(&watched, 1, -1);
    }
  }
}

}  // namespace

DosResult dos_read(std::uint16_t handle, std::uint8_t* buffer, std::uint16_t count) {
  host_dispatch_pending_events();
  for (;;) {
    wait_until_ready(handle, POLLIN);
    const ssize_t got = read(handle, buffer, count);
    if (got >= 0) return {false, static_cast<std::uint16_t>(got)};
    const int error_number = errno;
    if (is_retried(error_number)) {
      host_dispatch_pending_events();
      continue;
    }
    return dos_result_of_host_failure(
        {dos_function_read, error_number, is_regular_file(handle), 0});
  }
}

DosResult dos_write(std::uint16_t handle, const std::uint8_t* bytes, std::uint16_t count) {
  host_dispatch_pending_events();
  for (;;) {
    wait_until_ready(handle, POLLOUT);
    const ssize_t written = write(handle, bytes, count);
    if (written >= 0) return {false, static_cast<std::uint16_t>(written)};
    const int error_number = errno;
    if (is_retried(error_number)) {
      host_dispatch_pending_events();
      continue;
    }
    return dos_result_of_host_failure(
        {dos_function_write, error_number, is_regular_file(handle), 0});
  }
}

DosResult dos_close(std::uint16_t handle) {
  host_dispatch_pending_events();
  // A close that EINTR interrupts has released the descriptor all the same; no retry.
  if (close(handle) == 0 || errno == EINTR) return {false, 0};
  return dos_result_of_host_failure({dos_function_close, errno, false, 0});
}

DosResult dos_device_information(std::uint16_t handle) {
  host_dispatch_pending_events();
  // A descriptor that cannot be examined counts as a character device.
  if (is_regular_file(handle)) return {false, 0};
  return {false, device_info_character_device};
}

// No Ctrl-C test here, as in DOS: the run-time error line is written whole. The terminal is
// given back before it, autowrap included, so that on a terminal narrower than the line the rest
// wraps onto the next row instead of overwriting the last column.
void dos_direct_console_output(std::uint8_t character) {
  host_display_flush();
  terminal_give_back();
  write_byte_without_events(standard_output_fd, character);
}

std::uint8_t dos_get_verify_setting() {
  return 0;
}

void dos_terminate(std::uint8_t return_code) {
  host_display_flush();
  terminal_give_back();
  _exit(return_code);
}

InterruptHandler dos_get_vector(std::uint8_t number) {
  const InterruptHandler handler = vectors[number];
  return handler != nullptr ? handler : platform_default_vector(number);
}

void dos_set_vector(std::uint8_t number, InterruptHandler handler) {
  vectors[number] = handler;
}

}  // namespace symcheck
