// The keyboard reader: get_key with the two-call form of extended keys, the line editor that
// serves as the transfer hook of a console input stream, and the Ctrl-Break watch.
#include "console/keyboard_reader.h"

#include "console/screen_writer.h"
#include "platform/dos_services.h"
#include "platform/keyboard_bios.h"
#include "runtime/start_stop.h"
#include "runtime/static_state.h"

namespace symcheck {

SYMCHECK_ZEROED_AT_START std::uint8_t pending_scan;
SYMCHECK_ZEROED_AT_START volatile std::uint8_t break_seen;

namespace {

constexpr std::uint8_t ctrl_c = 3;
constexpr std::uint16_t line_end_size = 2;  // CR LF
constexpr std::uint16_t every_character = 0xFFFF;

// The codes of the line editor's keys.
enum EditKey : std::uint8_t {
  key_ctrl_a = 1,     // Ctrl-A: as Esc
  key_ctrl_d = 4,     // Ctrl-D: recall one character
  key_ctrl_f = 6,     // Ctrl-F: recall characters until a stop
  key_backspace = 8,  // BS, Backspace: delete one character
  key_enter = 13,     // CR, Enter: end the line
  key_ctrl_s = 19,    // Ctrl-S: as BS
  key_ctrl_z = 26,    // Ctrl-Z: ignored
  key_escape = 27,    // Esc: delete all characters
  first_printable = 32,
};

constexpr std::uint8_t carriage_return = 13;
constexpr std::uint8_t line_feed = 10;
constexpr std::uint8_t backspace_echo = 8;
constexpr std::uint8_t blank = 32;
constexpr std::uint8_t caret = '^';
constexpr std::uint8_t letter_c = 'C';

// One line while it is typed; the characters stand in the stream's buffer from its first byte.
struct LineEdit {
  std::uint8_t* buffer;        // the stream's buffer
  std::uint16_t line_limit;    // capacity - 2: the characters and the closing CR LF always fit
  std::uint16_t length;        // characters in the line so far
  std::uint16_t recall_limit;  // characters below this position may be recalled
};

std::uint8_t code_of_key_word(KeyWord key) {
  if (key.character != 0) return key.character;
  if (key.scan != 0) {
    pending_scan = key.scan;  // an extended key: its scan code comes with the next call
    return 0;
  }
  return ctrl_c;  // the key word that Ctrl-Break leaves
}

void delete_characters(LineEdit& edit, std::uint16_t count) {
  for (; count > 0 && edit.length > 0; --count) {
    put_char(backspace_echo);
    put_char(blank);
    put_char(backspace_echo);
    --edit.length;
  }
}

void recall_characters(LineEdit& edit, std::uint16_t count) {
  for (; count > 0; --count) {
    if (edit.length == edit.recall_limit) return;
    const std::uint8_t character = edit.buffer[edit.length];
    if (character < first_printable) return;
    put_char(character);
    ++edit.length;
  }
}

void append_character(LineEdit& edit, std::uint8_t character) {
  if (edit.length == edit.line_limit) return;
  edit.buffer[edit.length] = character;
  ++edit.length;
  put_char(character);
  if (edit.length > edit.recall_limit) edit.recall_limit = edit.length;
}

std::uint16_t end_line(TextStream& stream, LineEdit& edit) {
  edit.buffer[edit.length] = carriage_return;
  edit.buffer[edit.length + 1] = line_feed;
  edit.length = static_cast<std::uint16_t>(edit.length + line_end_size);
  put_crlf();
  stream.next_byte = 0;
  stream.filled = edit.length;
  return 0;
}

}  // namespace

std::uint8_t get_key() {
  std::uint8_t result = pending_scan;
  pending_scan = 0;
  if (result == 0) result = code_of_key_word(bios_read_key());
  break_check();
  return result;
}

std::uint16_t edit_line(TextStream& stream) {
  LineEdit edit{stream.buffer_location, static_cast<std::uint16_t>(stream.capacity - line_end_size),
                0, stream.next_byte};
  for (;;) {
    pending_scan = 0;
    const std::uint8_t code = get_key();
    switch (code) {
      case key_backspace:
      case key_ctrl_s: delete_characters(edit, 1); break;
      case key_ctrl_d: recall_characters(edit, 1); break;
      case key_escape:
      case key_ctrl_a: delete_characters(edit, every_character); break;
      case key_ctrl_f: recall_characters(edit, every_character); break;
      case key_ctrl_z: break;
      case key_enter: return end_line(stream, edit);
      default:
        if (code >= first_printable) append_character(edit, code);  // other control codes: ignored
        break;
    }
  }
}

void break_check() {
  if (break_seen == 0) return;
  break_seen = 0;
  while (bios_key_available()) bios_read_key();
  put_char(caret);
  put_char(letter_c);
  put_crlf();
  stop_program(ctrl_c_exit_code);
}

void on_ctrl_break(InterruptFrame&) {
  break_seen = 1;
}

}  // namespace symcheck
