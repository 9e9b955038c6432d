// How a failed host call becomes the result of the DOS function it serves, the same for every
// hosted form: DOS error codes, short writes, and critical errors raised through the interrupt
// 24h vector.
#pragma once

#include <cstdint>

#include "platform/dos_services.h"

namespace symcheck {

inline constexpr std::uint16_t dos_error_access_denied = 5;
inline constexpr std::uint16_t dos_error_invalid_handle = 6;
inline constexpr std::uint16_t dos_error_general_failure = 31;

// DOS's critical-error codes, as the interrupt 24h handler finds them in the low byte of DI.
inline constexpr std::uint8_t critical_error_write_fault = 0x0A;
inline constexpr std::uint8_t critical_error_read_fault = 0x0B;

struct HostFailure {
  std::uint8_t function;     // the DOS function that the host call served
  int error_number;          // errno of the host call
  bool regular_file;         // the descriptor is a regular file, not a device, pipe or socket
  std::uint16_t bytes_done;  // bytes that a write had already placed before it failed
};

// The DOS result of a failed host call. A device fault during a read or a write goes through the
// interrupt 24h vector in force, whose handler decides the result.
DosResult dos_result_of_host_failure(const HostFailure& failure);

// Raises the critical error `code` for the DOS function through vector 24h, as DOS does when a
// device access fails inside one of its calls, and gives what the handler left as the result.
DosResult dos_raise_critical_error(std::uint8_t function, std::uint8_t code);

}  // namespace symcheck
