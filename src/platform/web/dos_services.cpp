// The DOS services on WASI: handles are WASI's descriptors, whose errors are the errno values
// the shared mapping knows. In console mode the run-time error line goes onto the page's screen
// as DOS's console output puts it on the PC's.
#include <wasi/api.h>

#include <cerrno>

#include "platform/dos_services.h"
#include "platform/pc/dos_errors.h"
#include "platform/pc/host_events.h"
#include "platform/pc/hosted_dos.h"
#include "platform/process.h"
#include "platform/web/host.h"

namespace symcheck {

namespace {

constexpr std::uint16_t standard_output = 1;

// wasi-libc's errno values are WASI's own, so a WASI error goes through the shared mapping as
// the errno of a POSIX call would.
static_assert(EBADF == __WASI_ERRNO_BADF && EACCES == __WASI_ERRNO_ACCES &&
              EPIPE == __WASI_ERRNO_PIPE && EIO == __WASI_ERRNO_IO && ENOSPC == __WASI_ERRNO_NOSPC);

// A descriptor that cannot be examined counts as a character device.
bool is_regular_file(std::uint16_t handle) {
  __wasi_fdstat_t status{};
  return __wasi_fd_fdstat_get(handle, &status) == 0 &&
         status.fs_filetype == __WASI_FILETYPE_REGULAR_FILE;
}

// WASI refuses a transfer the descriptor has no right to (a read of a directory, say) where
// POSIX reports a descriptor not open for it: an invalid handle either way.
DosResult failure(std::uint8_t function, __wasi_errno_t error, std::uint16_t handle) {
  const int error_number = error == __WASI_ERRNO_NOTCAPABLE ? EBADF : error;
  return dos_result_of_host_failure({function, error_number, is_regular_file(handle), 0});
}

// A descriptor that the host left non-blocking (node's standard streams can be) answers "again"
// where DOS would wait: the transfer waits until the descriptor is ready and is made again. A
// host that cannot wait on the descriptor reports why, which then stands as the failure.
__wasi_errno_t wait_until_ready(std::uint16_t handle, __wasi_eventtype_t direction) {
  __wasi_subscription_t subscription{};
  subscription.u.tag = direction;
  subscription.u.u.fd_read.file_descriptor = handle;  // the same field for either direction
  __wasi_event_t event{};
  __wasi_size_t events = 0;
  const __wasi_errno_t error = __wasi_poll_oneoff(&subscription, &event, 1, &events);
  return error != 0 ? error : event.error;
}

// One read or write, made again for as long as the descriptor answers "again" and then becomes
// ready; its count, or the failure as DOS reports it.
template <typename Call>
DosResult transfer(std::uint16_t handle, std::uint8_t function, __wasi_eventtype_t direction,
                   const Call& call) {
  for (;;) {
    __wasi_size_t done = 0;
    __wasi_errno_t error = call(done);
    if (error == __WASI_ERRNO_AGAIN) {
      error = wait_until_ready(handle, direction);
      if (error == 0) continue;
    }
    if (error != 0) return failure(function, error, handle);
    return {false, static_cast<std::uint16_t>(done)};
  }
}

}  // namespace

DosResult dos_read(std::uint16_t handle, std::uint8_t* buffer, std::uint16_t count) {
  dispatch_host_events();
  const __wasi_iovec_t part{buffer, count};
  return transfer(handle, dos_function_read, __WASI_EVENTTYPE_FD_READ,
                  [&](__wasi_size_t& done) { return __wasi_fd_read(handle, &part, 1, &done); });
}

DosResult dos_write(std::uint16_t handle, const std::uint8_t* bytes, std::uint16_t count) {
  dispatch_host_events();
  const __wasi_ciovec_t part{bytes, count};
  return transfer(handle, dos_function_write, __WASI_EVENTTYPE_FD_WRITE,
                  [&](__wasi_size_t& done) { return __wasi_fd_write(handle, &part, 1, &done); });
}

DosResult dos_close(std::uint16_t handle) {
  dispatch_host_events();
  const __wasi_errno_t error = __wasi_fd_close(handle);
  if (error != 0) return dos_result_of_host_failure({dos_function_close, error, false, 0});
  return {false, 0};
}

// No Ctrl-C test here, as in DOS: the run-time error line is written whole.
void dos_direct_console_output(std::uint8_t character) {
  if (platform_console_mode()) {
    web_display_teletype(character);
    return;
  }
  const __wasi_ciovec_t part{&character, 1};
  __wasi_size_t written = 0;
  // The error line has nowhere else to go: a byte that cannot be written is lost.
  static_cast<void>(__wasi_fd_write(standard_output, &part, 1, &written));
}

namespace {

void end_process(std::uint8_t code) {
  __wasi_proc_exit(code);
}

}  // namespace

const HostedDos hosted_dos = {is_regular_file, web_display_flush, end_process};

}  // namespace symcheck
