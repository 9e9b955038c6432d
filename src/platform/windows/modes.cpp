// The console's modes for the run.
#include "platform/windows/modes.h"

namespace symcheck {

namespace {

// Line input and echo would hold keys back until Enter and show them twice; mouse input would
// fill the queue with records that are no keys; virtual-terminal input would send a cursor key
// as ESC [ A, which the line editor takes for Esc and two typed characters.
constexpr std::uint32_t input_modes_cleared = console_line_input | console_echo_input |
                                              console_mouse_input | console_virtual_terminal_input;
// Ctrl-C stays the control event for the break key; a change of size comes as an input record.
constexpr std::uint32_t input_modes_set = console_processed_input | console_window_input;
// A line end on the bottom row scrolls the screen buffer, which is how a scroll reaches the
// scrollback; the run-time error line, written after the modes are given back, relies on the
// same modes.
constexpr std::uint32_t output_modes = console_processed_output | console_wrap_at_eol_output;

}  // namespace

ConsoleModes console_modes_for_run(const ConsoleModes& found) {
  return {(found.input & ~input_modes_cleared) | input_modes_set, output_modes};
}

}  // namespace symcheck
