// The interrupt handlers that the machine and DOS have in place before the program changes any
// vector: what the program finds and saves at start, and puts back at the stop.
#pragma once

#include <cstdint>

#include "platform/dos_services.h"

namespace symcheck {

// The exit code of the machine's own divide-overflow end; DOS's own Ctrl-C end gives
// ctrl_c_exit_code.
inline constexpr std::uint8_t divide_overflow_exit_code = 200;

// 00h ends the process with 200; 23h ends it with 255; 24h fails the DOS call (carry set, the DOS
// error that belongs to the critical-error code: 29 for a write fault, 30 for a read fault); every
// other interrupt does nothing.
InterruptHandler platform_default_vector(std::uint8_t number);

// A division of the program's that faulted, through vector 00h. The place it reports is offset
// FFFFh of the first code segment: a hosted PC has no code places, and that offset lies beyond
// any code of the program.
void raise_divide_fault();

}  // namespace symcheck
