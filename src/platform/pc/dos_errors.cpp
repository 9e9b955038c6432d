// The host-failure mapping shared by the hosted forms of the DOS services.
#include "platform/pc/dos_errors.h"

#include <cerrno>

namespace symcheck {

namespace {

bool is_out_of_space(int error_number) {
#ifdef EDQUOT
  if (error_number == EDQUOT) return true;
#endif
  return error_number == ENOSPC;
}

bool is_write_fault(const HostFailure& failure) {
  switch (failure.error_number) {
    case EIO:
    case EPIPE:
    case ENXIO: return true;
    default: return is_out_of_space(failure.error_number) && !failure.regular_file;
  }
}

bool is_read_fault(int error_number) {
  return error_number == EIO || error_number == ENXIO || error_number == ENODEV;
}

}  // namespace

DosResult dos_raise_critical_error(std::uint8_t function, std::uint8_t code) {
  InterruptFrame frame{};
  frame.ax = static_cast<std::uint16_t>(function << 8);
  frame.di = code;
  frame.carry = false;
  dos_get_vector(critical_error_interrupt)(frame);
  return {frame.carry, frame.ax};
}

DosResult dos_result_of_host_failure(const HostFailure& failure) {
  switch (failure.error_number) {
    // A handle that takes no transfer at all (a directory) is no more usable than a closed one,
    // as the Windows form finds such a handle too.
    case EBADF:
    case EISDIR: return {true, dos_error_invalid_handle};
    case EACCES:
    case EPERM: return {true, dos_error_access_denied};
    default: break;
  }
  if (failure.function == dos_function_write) {
    // A full disk is no device fault: DOS writes what fits and reports the shorter count.
    if (is_out_of_space(failure.error_number) && failure.regular_file) {
      return {false, failure.bytes_done};
    }
    if (is_write_fault(failure)) {
      return dos_raise_critical_error(failure.function, critical_error_write_fault);
    }
  }
  if (failure.function == dos_function_read && is_read_fault(failure.error_number)) {
    return dos_raise_critical_error(failure.function, critical_error_read_fault);
  }
  return {true, dos_error_general_failure};
}

}  // namespace symcheck
