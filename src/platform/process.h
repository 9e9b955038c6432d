// What the host hands the program at entry: the program segment, the choice of mode.
#pragma once

#include <cstdint>

namespace symcheck {

// The host's part of program entry, before the run-time starts: signals, and the choice between
// console mode and plain mode.
void platform_enter();

// Console mode: standard input and output are a terminal that the dialogue reads keys from and
// draws on. Otherwise plain mode: both standard streams stay on the standard handles.
bool platform_console_mode();

// The segment of the program segment prefix, as DOS hands it over in ES at entry.
std::uint16_t dos_psp_segment();

}  // namespace symcheck
