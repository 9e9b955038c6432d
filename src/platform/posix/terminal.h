// The terminal in console mode: its modes while the program runs, and giving it back.
#pragma once

#include <cstdint>

namespace symcheck {

enum class PosixTake : std::uint8_t {
  taken,
  interrupted,  // by a signal: in the background, the stop of a job that touches the terminal
  failed,       // not a terminal, or one the kernel refuses (an orphaned background, a hangup)
};

// One try at taking the terminal: reads the modes found, unless the terminal still has the
// console modes from before, and sets the console modes: keys one by one and unechoed, only the
// interrupt key still a signal, no flow control, no translation of CR or of output. Again after
// a suspension, to take the terminal back.
PosixTake posix_terminal_take();
// Puts back the modes found when the terminal was taken, and autowrap; in the foreground alone,
// idempotent and async-signal-safe. Autowrap's bytes wait a quarter of a second at most for
// room: a terminal that takes nothing must not keep a signal's end or stop waiting.
void posix_terminal_give_back();
bool posix_terminal_held();
// Whether the Ctrl-C byte read from the terminal is the break key: the kernel cannot send the
// interrupt key as SIGINT, as the terminal is not the process's controlling terminal (setsid, a
// pty driven without one) or has no interrupt character (stty intr undef). Known from the first
// take on, and read again with the modes.
bool posix_terminal_break_key_is_input();
// The terminal's erase character in the modes found; DEL when there is none.
std::uint8_t posix_terminal_erase_character();

}  // namespace symcheck
