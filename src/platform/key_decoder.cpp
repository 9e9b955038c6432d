// The key decoder's state machine: plain bytes, UTF-8 characters and escape sequences, one byte
// at a time.
#include "platform/key_decoder.h"

#include <array>

#include "platform/cp437.h"

namespace symcheck {

namespace {

constexpr std::uint8_t nul = 0x00;
constexpr std::uint8_t backspace = 0x08;
constexpr std::uint8_t line_feed = 0x0A;
constexpr std::uint8_t carriage_return = 0x0D;
constexpr std::uint8_t escape = 0x1B;
constexpr std::uint8_t delete_character = 0x7F;
constexpr std::uint8_t first_printable = 0x20;

constexpr std::uint8_t csi_introducer = '[';
constexpr std::uint8_t ss3_introducer = 'O';
constexpr std::uint8_t parameter_separator = ';';
constexpr std::uint8_t tilde_final = '~';

constexpr std::uint16_t parameter_ceiling = 9999;

// Scan codes of the PC's keys.
constexpr std::uint8_t scan_escape = 0x01;
constexpr std::uint8_t scan_2 = 0x03;
constexpr std::uint8_t scan_6 = 0x07;
constexpr std::uint8_t scan_minus = 0x0C;
constexpr std::uint8_t scan_backspace = 0x0E;
constexpr std::uint8_t scan_tab = 0x0F;
constexpr std::uint8_t scan_right_bracket = 0x1B;
constexpr std::uint8_t scan_enter = 0x1C;
constexpr std::uint8_t scan_backslash = 0x2B;
constexpr std::uint8_t scan_space = 0x39;
constexpr std::uint8_t scan_f1 = 0x3B;
constexpr std::uint8_t scan_f6 = 0x40;
constexpr std::uint8_t scan_f11 = 0x85;
constexpr std::uint8_t scan_f12 = 0x86;
constexpr std::uint8_t scan_home = 0x47;
constexpr std::uint8_t scan_up = 0x48;
constexpr std::uint8_t scan_page_up = 0x49;
constexpr std::uint8_t scan_left = 0x4B;
constexpr std::uint8_t scan_right = 0x4D;
constexpr std::uint8_t scan_end = 0x4F;
constexpr std::uint8_t scan_down = 0x50;
constexpr std::uint8_t scan_page_down = 0x51;
constexpr std::uint8_t scan_insert = 0x52;
constexpr std::uint8_t scan_delete = 0x53;

constexpr std::uint8_t ctrl_backslash = 28;
constexpr std::uint8_t ctrl_right_bracket = 29;
constexpr std::uint8_t ctrl_caret = 30;
constexpr std::uint8_t ctrl_underscore = 31;

constexpr int ascii_codes = 128;

// One row of the PC's US keyboard: its keys left to right, unshifted and shifted, numbered from
// the scan code of the first.
struct KeyRow {
  const char* keys;
  const char* shifted;
  std::uint8_t first_scan;
};

constexpr KeyRow key_rows[] = {
    {"1234567890-=", "!@#$%^&*()_+", 0x02},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B},
};

constexpr std::array<std::uint8_t, ascii_codes> make_scan_codes() {
  std::array<std::uint8_t, ascii_codes> scan{};
  for (const KeyRow& row : key_rows) {
    for (int k = 0; row.keys[k] != 0; ++k) {
      const auto code = static_cast<std::uint8_t>(row.first_scan + k);
      scan[static_cast<std::uint8_t>(row.keys[k])] = code;
      scan[static_cast<std::uint8_t>(row.shifted[k])] = code;
    }
  }
  scan[' '] = scan_space;
  for (std::uint8_t letter = 'a'; letter <= 'z'; ++letter) scan[letter - 'a' + 1] = scan[letter];
  scan[nul] = scan_2;  // Ctrl-@
  scan[backspace] = scan_backspace;
  scan['\t'] = scan_tab;
  scan[carriage_return] = scan_enter;
  scan[escape] = scan_escape;
  scan[ctrl_backslash] = scan_backslash;
  scan[ctrl_right_bracket] = scan_right_bracket;
  scan[ctrl_caret] = scan_6;
  scan[ctrl_underscore] = scan_minus;
  scan[delete_character] = scan_backspace;  // Ctrl-Backspace
  return scan;
}

constexpr std::array<std::uint8_t, ascii_codes> scan_codes = make_scan_codes();

constexpr KeyWord extended(std::uint8_t scan) {
  return {0, scan};
}

bool is_parameter_byte(std::uint8_t byte) {
  return byte >= 0x30 && byte <= 0x3F;
}
bool is_intermediate_byte(std::uint8_t byte) {
  return byte >= 0x20 && byte <= 0x2F;
}
bool is_csi_final_byte(std::uint8_t byte) {
  return byte >= 0x40 && byte <= 0x7E;
}
bool is_escape_final_byte(std::uint8_t byte) {
  return byte >= 0x30 && byte <= 0x7E;
}
bool is_control_code(std::uint8_t byte) {
  return byte < first_printable;
}

void enter(KeyDecoder& decoder, DecoderState state) {
  decoder.state = state;
  decoder.unknown_form = false;
  decoder.intermediate_seen = false;
  decoder.parameter_count = 0;
  for (std::uint16_t& parameter : decoder.parameters) parameter = 0;
}

// --- Plain bytes and UTF-8 ---

bool is_backspace_byte(const KeyDecoder& decoder, std::uint8_t byte) {
  return byte == backspace || byte == delete_character || byte == decoder.erase_character;
}

// The key of a control code, DEL or the erase character. False for an LF right behind a CR.
bool control_key(KeyDecoder& decoder, std::uint8_t byte, KeyWord& key) {
  const bool after_cr = decoder.after_cr;
  decoder.after_cr = byte == carriage_return;
  if (is_backspace_byte(decoder, byte)) {
    key = key_word_of_character(backspace);
  } else if (byte == line_feed) {
    if (after_cr) return false;
    key = key_word_of_character(carriage_return);
  } else {
    key = key_word_of_character(byte);
  }
  return true;
}

// The lead byte's count of continuation bytes and the bits it carries; false for a byte that
// cannot begin a character.
bool begin_utf8(KeyDecoder& decoder, std::uint8_t byte) {
  if (byte >= 0xC2 && byte <= 0xDF) {
    decoder.utf8_remaining = 1;
    decoder.code_point = byte & 0x1F;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    decoder.utf8_remaining = 2;
    decoder.code_point = byte & 0x0F;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    decoder.utf8_remaining = 3;
    decoder.code_point = byte & 0x07;
  } else {
    return false;
  }
  decoder.utf8_length = static_cast<std::uint8_t>(decoder.utf8_remaining + 1);
  return true;
}

bool is_valid_code_point(std::uint32_t code_point, std::uint8_t length) {
  constexpr std::uint32_t least_of_three = 0x800;
  constexpr std::uint32_t least_of_four = 0x10000;
  constexpr std::uint32_t surrogates_first = 0xD800;
  constexpr std::uint32_t surrogates_last = 0xDFFF;
  constexpr std::uint32_t last_code_point = 0x10FFFF;
  if (length == 3 && code_point < least_of_three) return false;
  if (length == 4 && (code_point < least_of_four || code_point > last_code_point)) return false;
  return code_point < surrogates_first || code_point > surrogates_last;
}

bool continue_utf8(KeyDecoder& decoder, std::uint8_t byte, KeyWord& key) {
  decoder.code_point = decoder.code_point << 6 | (byte & 0x3F);
  if (--decoder.utf8_remaining != 0) return false;
  if (!is_valid_code_point(decoder.code_point, decoder.utf8_length)) return false;
  const int code = cp437_from_unicode(decoder.code_point);
  if (code < 0) return false;
  key = {static_cast<std::uint8_t>(code), 0};
  return true;
}

bool is_continuation_byte(std::uint8_t byte) {
  return (byte & 0xC0) == 0x80;
}

bool ground_byte(KeyDecoder& decoder, std::uint8_t byte, KeyWord& key) {
  if (decoder.utf8_remaining != 0) {
    if (is_continuation_byte(byte)) return continue_utf8(decoder, byte, key);
    decoder.utf8_remaining = 0;  // a character cut short is dropped; the byte stands for itself
  }
  if (byte == escape) {
    decoder.after_cr = false;
    enter(decoder, DecoderState::escape);
    return false;
  }
  if (is_control_code(byte) || is_backspace_byte(decoder, byte)) {
    return control_key(decoder, byte, key);
  }
  decoder.after_cr = false;
  if (byte < delete_character) {
    key = key_word_of_character(byte);
    return true;
  }
  begin_utf8(decoder, byte);  // a stray continuation byte or a bad lead byte is dropped
  return false;
}

// --- Escape sequences ---

std::uint16_t parameter(const KeyDecoder& decoder, int index) {
  return index < decoder.parameter_count ? decoder.parameters[index] : 0;
}

void gather_parameter(KeyDecoder& decoder, std::uint8_t byte) {
  if (decoder.parameter_count == 0) decoder.parameter_count = 1;
  if (byte == parameter_separator) {
    if (decoder.parameter_count < key_decoder_parameters) {
      ++decoder.parameter_count;
    } else {
      decoder.unknown_form = true;  // no key sends more than two parameters
    }
    return;
  }
  if (byte < '0' || byte > '9') {
    decoder.unknown_form = true;  // a private marker or a sub-parameter
    return;
  }
  std::uint16_t& value = decoder.parameters[decoder.parameter_count - 1];
  const std::uint32_t grown = std::uint32_t{value} * 10 + (byte - '0');
  value = grown > parameter_ceiling ? parameter_ceiling : static_cast<std::uint16_t>(grown);
}

// Keys whose final byte names them, as CSI and SS3 send them.
bool lettered_key(std::uint8_t final_byte, KeyWord& key) {
  switch (final_byte) {
    case 'A': key = extended(scan_up); return true;
    case 'B': key = extended(scan_down); return true;
    case 'C': key = extended(scan_right); return true;
    case 'D': key = extended(scan_left); return true;
    case 'H': key = extended(scan_home); return true;
    case 'F': key = extended(scan_end); return true;
    case 'Z': key = extended(scan_tab); return true;  // Shift-Tab
    case 'P':
    case 'Q':
    case 'R':
    case 'S': key = extended(static_cast<std::uint8_t>(scan_f1 + (final_byte - 'P'))); return true;
    default: return false;
  }
}

// Keys that CSI sends as a number and '~'.
bool numbered_key(std::uint16_t number, KeyWord& key) {
  switch (number) {
    case 1:
    case 7: key = extended(scan_home); return true;
    case 2: key = extended(scan_insert); return true;
    case 3: key = extended(scan_delete); return true;
    case 4:
    case 8: key = extended(scan_end); return true;
    case 5: key = extended(scan_page_up); return true;
    case 6: key = extended(scan_page_down); return true;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: key = extended(static_cast<std::uint8_t>(scan_f1 + (number - 11))); return true;
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: key = extended(static_cast<std::uint8_t>(scan_f6 + (number - 17))); return true;
    case 23: key = extended(scan_f11); return true;
    case 24: key = extended(scan_f12); return true;
    default: return false;
  }
}

// A lettered key carries no number but 1, the place holder of its modifier forms.
bool lettered_key_with_parameters(const KeyDecoder& decoder, std::uint8_t final_byte,
                                  KeyWord& key) {
  const std::uint16_t first = parameter(decoder, 0);
  if (first > 1) return false;
  return lettered_key(final_byte, key);
}

bool csi_final(KeyDecoder& decoder, std::uint8_t byte, KeyWord& key) {
  // Only ESC [ [ itself is the Linux console's form; behind an intermediate, '[' is a final byte.
  if (!decoder.unknown_form && !decoder.intermediate_seen && byte == csi_introducer &&
      decoder.parameter_count == 0) {
    enter(decoder, DecoderState::csi_bracket);
    return false;
  }
  bool known = false;
  if (!decoder.unknown_form) {
    known = byte == tilde_final ? numbered_key(parameter(decoder, 0), key)
                                : lettered_key_with_parameters(decoder, byte, key);
  }
  enter(decoder, DecoderState::ground);
  return known;
}

bool csi_byte(KeyDecoder& decoder, std::uint8_t byte, KeyWord& key) {
  if (is_csi_final_byte(byte)) return csi_final(decoder, byte, key);
  if (is_intermediate_byte(byte)) {
    decoder.intermediate_seen = true;
  } else if (decoder.intermediate_seen) {
    decoder.unknown_form = true;  // a parameter byte behind an intermediate breaks the grammar
  } else {
    gather_parameter(decoder, byte);
  }
  return false;
}

// SS3 takes one final byte; the modifier number that some terminals put before it (ESC O 5 A)
// is passed over.
bool ss3_byte(KeyDecoder& decoder, std::uint8_t byte, KeyWord& key) {
  if (is_parameter_byte(byte)) return false;
  const bool known = lettered_key(byte, key);
  enter(decoder, DecoderState::ground);
  return known;
}

// ESC [ [ A to E: F1 to F5.
bool csi_bracket_byte(KeyDecoder& decoder, std::uint8_t byte, KeyWord& key) {
  enter(decoder, DecoderState::ground);
  if (byte < 'A' || byte > 'E') return false;
  key = extended(static_cast<std::uint8_t>(scan_f1 + (byte - 'A')));
  return true;
}

bool escape_tail_byte(KeyDecoder& decoder, std::uint8_t byte) {
  if (is_escape_final_byte(byte)) enter(decoder, DecoderState::ground);
  return false;
}

// The byte right behind an ESC.
bool escape_byte(KeyDecoder& decoder, std::uint8_t byte, KeyWord& key) {
  if (byte == escape) {
    decoder.after_cr = false;
    key = key_word_of_character(escape);  // the first ESC had nothing behind it: the Esc key
    return true;
  }
  if (is_control_code(byte) || byte == delete_character) {
    enter(decoder, DecoderState::ground);  // Alt with a control key: the key alone
    return control_key(decoder, byte, key);
  }
  decoder.after_cr = false;
  if (byte == csi_introducer) {
    enter(decoder, DecoderState::csi);
  } else if (byte == ss3_introducer) {
    enter(decoder, DecoderState::ss3);
  } else if (is_intermediate_byte(byte)) {
    enter(decoder, DecoderState::escape_tail);
  } else {
    // A final byte ends a two-byte sequence (Alt with a printable key); a byte from 80h on
    // breaks the sequence. Either way it is dropped.
    enter(decoder, DecoderState::ground);
  }
  return false;
}

// A byte inside a sequence begun by ESC [, ESC O or ESC with intermediates.
bool sequence_byte(KeyDecoder& decoder, std::uint8_t byte, KeyWord& key) {
  if (byte == escape) {
    decoder.after_cr = false;
    enter(decoder, DecoderState::escape);  // drops the sequence and begins a new one
    return false;
  }
  if (is_control_code(byte)) return control_key(decoder, byte, key);
  decoder.after_cr = false;
  if (byte == delete_character) return false;  // ignored inside a sequence
  if (byte > delete_character) {
    enter(decoder, DecoderState::ground);  // breaks the sequence, and is dropped with it
    return false;
  }
  switch (decoder.state) {
    case DecoderState::csi: return csi_byte(decoder, byte, key);
    case DecoderState::ss3: return ss3_byte(decoder, byte, key);
    case DecoderState::csi_bracket: return csi_bracket_byte(decoder, byte, key);
    case DecoderState::escape_tail: return escape_tail_byte(decoder, byte);
    case DecoderState::ground:
    case DecoderState::escape: break;
  }
  return false;
}

}  // namespace

void key_decoder_start(KeyDecoder& decoder, std::uint8_t erase_character) {
  decoder = KeyDecoder{};
  const bool usable = is_control_code(erase_character) && erase_character != nul &&
                      erase_character != '\t' && erase_character != line_feed &&
                      erase_character != carriage_return && erase_character != escape;
  decoder.erase_character = usable ? erase_character : delete_character;
  enter(decoder, DecoderState::ground);
}

bool key_decoder_feed(KeyDecoder& decoder, std::uint8_t byte, KeyWord& key) {
  switch (decoder.state) {
    case DecoderState::ground: return ground_byte(decoder, byte, key);
    case DecoderState::escape: return escape_byte(decoder, byte, key);
    default: return sequence_byte(decoder, byte, key);
  }
}

bool key_decoder_time_passed(KeyDecoder& decoder, KeyWord& key) {
  const bool lone_escape = decoder.state == DecoderState::escape;
  enter(decoder, DecoderState::ground);  // a sequence cut off is dropped
  if (!lone_escape) return false;
  key = key_word_of_character(escape);
  return true;
}

bool key_decoder_waiting(const KeyDecoder& decoder) {
  return decoder.state != DecoderState::ground;
}

KeyWord key_word_of_character(std::uint8_t character) {
  const std::uint8_t scan = character < ascii_codes ? scan_codes[character] : 0;
  return {character, scan};
}

}  // namespace symcheck
