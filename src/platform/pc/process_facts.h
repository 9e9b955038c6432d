// The process facts of a hosted form, which answer the entry contract (platform/process.h): the
// choice between console mode and plain mode, made once at entry and read by every piece of the
// form, and the program segment.
#pragma once

#include <cstdint>

namespace symcheck {

// A hosted PC has no program segment prefix; any fixed segment does, as places are relative to
// it.
inline constexpr std::uint16_t hosted_psp_segment = 0x0FF0;

// Plain mode and hosted_psp_segment until set.
void process_set_console_mode(bool console_mode);
void process_set_psp_segment(std::uint16_t segment);

}  // namespace symcheck
