// Program entry on the host: the events, the choice between console mode and plain mode, and the
// start of the display and the keyboard in that mode.
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/pc/process_facts.h"
#include "platform/posix/events.h"
#include "platform/posix/keyboard.h"
#include "platform/posix/video.h"
#include "platform/process.h"

namespace symcheck {

namespace {

constexpr int standard_input_fd = 0;
constexpr int standard_output_fd = 1;

// tcgetattr fails on anything but a terminal, so it answers isatty's question as well.
bool is_terminal_with_modes(int fd) {
  termios modes{};
  return tcgetattr(fd, &modes) == 0;
}

// A TERM that is unset or empty, dumb, or emacs (an editor's shell buffer) names a terminal
// without cursor addressing, which gets plain mode.
bool term_draws() {
  const char* term = std::getenv("TERM");
  return term != nullptr && term[0] != '\0' && std::strcmp(term, "dumb") != 0 &&
         std::strcmp(term, "emacs") != 0;
}

bool choose_console_mode() {
  return is_terminal_with_modes(standard_input_fd) && is_terminal_with_modes(standard_output_fd) &&
         term_draws();
}

}  // namespace

void platform_enter() {
  posix_events_install();
  process_set_console_mode(choose_console_mode());
  posix_display_start();
  posix_keyboard_start();
}

}  // namespace symcheck
