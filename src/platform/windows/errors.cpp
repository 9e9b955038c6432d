// Win32 failures in POSIX terms: the table that lets dos_result_of_host_failure decide.
#include "platform/windows/errors.h"

#include <cerrno>

namespace symcheck {

namespace {

struct ErrorPair {
  std::uint32_t windows;
  int posix;
};

// A read at the end of a pipe (broken pipe) is the end of the input, which dos_read handles
// before it gets here; on a write it is the POSIX EPIPE.
// A handle that takes no transfer at all is no more usable than a closed one: wine gives such a
// handle in place of a descriptor that the process was started without.
constexpr ErrorPair error_table[] = {
    {windows_error_invalid_handle, EBADF},
    {windows_error_invalid_function, EBADF},
    {windows_error_access_denied, EACCES},
    {windows_error_sharing_violation, EACCES},
    {windows_error_lock_violation, EACCES},
    {windows_error_write_protect, EACCES},
    {windows_error_broken_pipe, EPIPE},
    {windows_error_no_data, EPIPE},
    {windows_error_pipe_not_connected, EPIPE},
    {windows_error_write_fault, EIO},
    {windows_error_read_fault, EIO},
    {windows_error_gen_failure, EIO},
    {windows_error_crc, EIO},
    {windows_error_not_ready, ENXIO},
    {windows_error_bad_unit, ENODEV},
    {windows_error_device_not_connected, ENXIO},
    {windows_error_disk_full, ENOSPC},
    {windows_error_handle_disk_full, ENOSPC},
    {windows_error_disk_quota_exceeded, ENOSPC},
};

}  // namespace

int errno_of_windows_error(std::uint32_t code) {
  for (const ErrorPair& pair : error_table) {
    if (pair.windows == code) return pair.posix;
  }
  return 0;
}

}  // namespace symcheck
