// The terminal's modes: the console modes set while the program runs, and the modes found put
// back by one restore that every way out shares, signal handlers included.
//
// Written to the terminal: ESC [ ? 7 h (DECAWM on) when it is given back, since the presenter
// runs with autowrap off. What autowrap was before cannot be known without a query whose answer
// the terminal sends as input (DECRQM): the start would wait on terminals that never answer, and
// an answer late on a slow line would reach the shell after the run. So autowrap goes back to
// the terminal's power-on default, on, as the rest of the state the presenter sets already is.
#include "platform/posix/terminal.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/posix/output.h"

namespace symcheck {

namespace {

constexpr int terminal_fd = 0;
constexpr int display_fd = 1;
constexpr std::uint8_t no_erase_character = 0x7F;
constexpr char autowrap_on[] = "\x1b[?7h";

termios modes_found;
volatile std::sig_atomic_t modes_saved = 0;
// The modes found are read again at the next take: the terminal was never taken, or it was given
// back in them, and its owner may have set others since (a shell sets its own at `fg`). A
// terminal left in the console modes (a stop that the program never saw coming) keeps them.
volatile std::sig_atomic_t read_again = 1;
volatile std::sig_atomic_t held = 0;
bool break_key_is_input = false;

// The kernel sends SIGINT for the interrupt character only to the foreground of the session
// whose controlling terminal this is; a process in a session of its own is sent nothing, and the
// session's foreground (a wrapper such as `setsid -w`) would be interrupted in its place.
bool kernel_sends_interrupt(const termios& found) {
  return found.c_cc[VINTR] != _POSIX_VDISABLE && tcgetsid(terminal_fd) == getsid(0);
}

termios console_modes(const termios& found) {
  termios modes = found;
  // Enter is CR and Ctrl-S, Ctrl-Q reach the line editor; bytes keep all eight bits.
  modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | ISTRIP | IXON | IXOFF);
  modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  // ISIG stays on for the interrupt key alone; IEXTEN off makes Ctrl-V and Ctrl-O plain keys.
  // NOFLSH: the interrupt key must not empty the input queue under a read that poll(2) has just
  // found ready, which would then block; break_check discards the keys typed ahead itself.
  // Where the kernel cannot send the interrupt key, ISIG is off too: Ctrl-C arrives as its byte.
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  modes.c_lflag |= ISIG | NOFLSH;
  if (break_key_is_input) modes.c_lflag &= ~static_cast<tcflag_t>(ISIG);
  modes.c_cc[VQUIT] = _POSIX_VDISABLE;
  modes.c_cc[VSUSP] = _POSIX_VDISABLE;
#ifdef VDSUSP
  modes.c_cc[VDSUSP] = _POSIX_VDISABLE;
#endif
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

// TCSADRAIN, never TCSAFLUSH: keys typed or pasted ahead stay in the terminal's queue.
bool set_modes(const termios& modes) {
  while (tcsetattr(terminal_fd, TCSADRAIN, &modes) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// The kernel lets a process in the background set the terminal's modes while it blocks SIGTTOU,
// as the signal handlers do; so they look for themselves. Only the foreground touches the
// terminal, or a process whose controlling terminal it is not (the kernel keeps no foreground
// for it then), or one started with SIGTTOU ignored, as it asked for. Async-signal-safe.
bool may_touch_terminal() {
  const pid_t foreground = tcgetpgrp(terminal_fd);
  if (foreground < 0 || foreground == getpgrp()) return true;
  struct sigaction current {};
  sigaction(SIGTTOU, nullptr, &current);
  return (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

// In the background the kernel stops the process at tcsetattr, as it stops any job that sets the
// terminal's modes there, before it changes anything; the stop's handler finds the terminal held
// and gives nothing back (may_touch_terminal), and once continued the call fails with EINTR.
PosixTake posix_terminal_take() {
  if (held == 0 && read_again != 0) {
    if (tcgetattr(terminal_fd, &modes_found) != 0) return PosixTake::failed;
    break_key_is_input = !kernel_sends_interrupt(modes_found);
    modes_saved = 1;
  }
  // Held before the change: a signal that gives the terminal back meanwhile must restore it.
  held = 1;
  const termios modes = console_modes(modes_found);
  if (tcsetattr(terminal_fd, TCSADRAIN, &modes) == 0) {
    read_again = 0;
    return PosixTake::taken;
  }
  const int error_number = errno;
  held = 0;
  return error_number == EINTR ? PosixTake::interrupted : PosixTake::failed;
}

// Still held until the modes are back: a signal handler that ends the process in the middle of a
// give-back in ordinary code gives the terminal back once more rather than not at all. In the
// background it is not the program's to give back: its owner has set its own modes since.
void posix_terminal_give_back() {
  if (held == 0) return;
  const int saved_errno = errno;
  if (may_touch_terminal()) {
    set_modes(modes_found);
    posix_output_write_within(display_fd, autowrap_on, sizeof autowrap_on - 1, end_wait_ms);
    read_again = 1;
  }
  held = 0;
  errno = saved_errno;
}

bool posix_terminal_held() {
  return held != 0;
}

bool posix_terminal_break_key_is_input() {
  return break_key_is_input;
}

std::uint8_t posix_terminal_erase_character() {
  if (modes_saved == 0) return no_erase_character;
  const cc_t erase = modes_found.c_cc[VERASE];
  return erase == _POSIX_VDISABLE ? no_erase_character : static_cast<std::uint8_t>(erase);
}

}  // namespace symcheck
