// The terminal in console mode: its modes while the program runs, and giving it back.
#pragma once

#include <cstdint>

namespace symcheck {

// Saves the modes found (the first time only) and sets the console modes: keys one by one and
// unechoed, only the interrupt key still a signal, no flow control, no translation of CR or of
// output. Again after a suspension, to take the terminal back.
void posix_terminal_take();
// Puts back the modes found at start and autowrap; idempotent and async-signal-safe. Autowrap's
// bytes wait a quarter of a second at most for room: a terminal that takes nothing must not keep
// a signal's end or stop waiting.
void posix_terminal_give_back();
bool posix_terminal_held();
// Whether the Ctrl-C byte read from the terminal is the break key: the kernel cannot send the
// interrupt key as SIGINT, as the terminal is not the process's controlling terminal (setsid, a
// pty driven without one) or has no interrupt character (stty intr undef). Known from the first
// take on.
bool posix_terminal_break_key_is_input();
// The terminal's erase character as found at the first take; DEL when there is none.
std::uint8_t posix_terminal_erase_character();

}  // namespace symcheck
