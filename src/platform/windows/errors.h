// The Win32 error codes (GetLastError) that the DOS services can meet, given the POSIX error
// number of the same failure, so that the hosted forms take their DOS results from one mapping.
#pragma once

#include <cstdint>

namespace symcheck {

// The codes as <winerror.h> numbers them; the Windows form checks them against the header.
inline constexpr std::uint32_t windows_error_invalid_function = 1;
inline constexpr std::uint32_t windows_error_access_denied = 5;
inline constexpr std::uint32_t windows_error_invalid_handle = 6;
inline constexpr std::uint32_t windows_error_write_protect = 19;
inline constexpr std::uint32_t windows_error_bad_unit = 20;
inline constexpr std::uint32_t windows_error_not_ready = 21;
inline constexpr std::uint32_t windows_error_crc = 23;
inline constexpr std::uint32_t windows_error_write_fault = 29;
inline constexpr std::uint32_t windows_error_read_fault = 30;
inline constexpr std::uint32_t windows_error_gen_failure = 31;
inline constexpr std::uint32_t windows_error_sharing_violation = 32;
inline constexpr std::uint32_t windows_error_lock_violation = 33;
inline constexpr std::uint32_t windows_error_handle_disk_full = 39;
inline constexpr std::uint32_t windows_error_disk_full = 112;
inline constexpr std::uint32_t windows_error_broken_pipe = 109;
inline constexpr std::uint32_t windows_error_no_data = 232;
inline constexpr std::uint32_t windows_error_pipe_not_connected = 233;
inline constexpr std::uint32_t windows_error_operation_aborted = 995;
inline constexpr std::uint32_t windows_error_device_not_connected = 1167;
inline constexpr std::uint32_t windows_error_disk_quota_exceeded = 1295;  // newer than mingw-w64

// The errno that a POSIX host reports for the same failure; 0 for a code that no decision
// names, which becomes a general failure.
int errno_of_windows_error(std::uint32_t code);

}  // namespace symcheck
