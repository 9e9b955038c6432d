// The host keyboard: the terminal's bytes decoded into key words in the keyboard buffer, read
// with a blocking poll that a signal's self-pipe wakes.
#include "platform/posix/keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "platform/dos_services.h"
#include "platform/pc/default_vectors.h"
#include "platform/pc/host_events.h"
#include "platform/pc/keyboard_services.h"
#include "platform/posix/events.h"
#include "platform/posix/terminal.h"
#include "platform/posix/video.h"
#include "platform/process.h"
#include "platform/terminal/charset.h"
#include "platform/terminal/key_decoder.h"

namespace symcheck {

namespace {

constexpr int terminal_fd = 0;
constexpr int wait_for_ever = -1;
constexpr int look_only = 0;

KeyDecoder decoder;

// A terminal that is gone never gives another key. The dispatch ends the run through vector
// 23h; should the handler there come back, the run ends all the same rather than spin.
[[noreturn]] void terminal_gone() {
  posix_note_terminal_gone();
  dispatch_host_events();
  dos_terminate(ctrl_c_exit_code);
}

// A Ctrl-C that the kernel could not send as SIGINT is the break key all the same, in its place
// among the keys: its byte where the terminal's modes leave it to us, or a keyboard protocol's
// form of it, which the kernel never sees.
void decode(const std::uint8_t* bytes, std::size_t count) {
  KeyWord key{};
  for (std::size_t k = 0; k < count; ++k) {
    if (!key_decoder_feed(decoder, bytes[k], key)) continue;
    const bool kernel_passed_it = posix_terminal_break_key_is_input() || decoder.protocol_key;
    if (kernel_passed_it && is_break_key(key)) {
      posix_press_break_key();
    } else {
      keyboard_post(key);
    }
  }
}

// Takes no more bytes than the buffer has room for keys (a byte gives at most one), so that a
// long paste waits in the terminal's queue instead of being lost.
void read_terminal() {
  std::uint8_t bytes[key_buffer_size];
  const auto room = static_cast<std::size_t>(keyboard_room());
  if (room == 0) return;
  const ssize_t got = read(terminal_fd, bytes, room);
  if (got > 0) {
    decode(bytes, static_cast<std::size_t>(got));
    return;
  }
  if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return;
  terminal_gone();  // end of file, EIO or another device error
}

// One wait on the terminal and the wake pipe, at most timeout ms (wait_for_ever: no limit).
void wait_for_terminal(int timeout) {
  if (timeout != look_only) {
    if (posix_events_pending()) return;
    posix_note_waiting_for_input();
  }
  pollfd fds[2] = {{terminal_fd, POLLIN, 0}, {posix_wake_fd(), POLLIN, 0}};
  const nfds_t count = fds[1].fd >= 0 ? 2 : 1;
  const int ready = poll(fds, count, timeout);
  if (ready < 0) {
    if (errno == EINTR) return;
    terminal_gone();
  }
  if (ready == 0) {
    KeyWord key{};
    if (timeout != look_only && key_decoder_time_passed(decoder, key)) keyboard_post(key);
    return;
  }
  if (count == 2 && fds[1].revents != 0) posix_clear_wake();
  if ((fds[0].revents & POLLIN) != 0) {
    read_terminal();
  } else if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    terminal_gone();
  }
}

// A lone ESC or a sequence begun waits only as long as the ESC timeout.
int blocking_timeout() {
  return key_decoder_waiting(decoder) ? key_decoder_timeout_ms : wait_for_ever;
}

void wait_for_a_key() {
  wait_for_terminal(blocking_timeout());
}

void look_at_terminal() {
  wait_for_terminal(look_only);
}

constexpr KeyboardHooks hooks = {dispatch_host_events, posix_display_flush, wait_for_a_key,
                                 look_at_terminal};

}  // namespace

void posix_keyboard_start() {
  keyboard_services_start(hooks);
  if (!platform_console_mode()) return;
  posix_take_terminal();
  key_decoder_start(decoder, posix_terminal_erase_character(), charset_of_environment());
}

}  // namespace symcheck
