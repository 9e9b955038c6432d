// The keyboard reader: single keys, the line editor and the Ctrl-Break watch.
#pragma once

#include <cstdint>

#include "platform/dos.h"
#include "streams/text_stream.h"

namespace symcheck {

extern std::uint8_t pending_scan;
extern volatile std::uint8_t break_seen;

std::uint8_t get_key();
std::uint16_t edit_line(TextStream& stream);
void break_check();
void on_ctrl_break(InterruptFrame& frame);

}  // namespace symcheck
