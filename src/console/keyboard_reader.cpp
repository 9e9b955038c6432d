// Placeholder until this concern is built.
#include "console/keyboard_reader.h"
namespace symcheck {
std::uint8_t pending_scan;
volatile std::uint8_t break_seen;
std::uint8_t get_key() { return 13; }
std::uint16_t edit_line(TextStream&) { return 0; }
void break_check() {}
void on_ctrl_break(InterruptFrame&) { break_seen = 1; }
}  // namespace symcheck
