// The keyboard reader: single keys, the line editor and the Ctrl-Break watch.
#pragma once

#include <cstdint>

#include "platform/dos_services.h"
#include "streams/text_stream.h"

namespace symcheck {

// The scan code of an extended key whose leading 0 get_key has already given; 0 when none.
extern std::uint8_t pending_scan;
// Set by on_ctrl_break, tested and cleared by break_check; a single byte shared with the handler.
extern volatile std::uint8_t break_seen;

// Waits for one key and gives its code, without echo: an extended key gives 0, then its scan
// code at the next call; the key word that Ctrl-Break leaves gives 3.
std::uint8_t get_key();
// The transfer hook of a console input stream: one line typed, edited and echoed, ended by CR LF.
std::uint16_t edit_line(TextStream& stream);
// Returns only when no Ctrl-Break is pending; otherwise writes "^C" and a line end and stops with
// exit code 255.
void break_check();
// The handler of interrupt 1Bh: records the Ctrl-Break and nothing else.
void on_ctrl_break(InterruptFrame& frame);

}  // namespace symcheck
