// The key decoder's state machine: plain bytes, UTF-8 characters, escape sequences and string
// controls, one byte at a time.
#include "platform/terminal/key_decoder.h"

#include <array>

#include "platform/pc/cp437.h"

namespace symcheck {

namespace {

constexpr std::uint8_t nul = 0x00;
constexpr std::uint8_t bell = 0x07;
constexpr std::uint8_t backspace = 0x08;
constexpr std::uint8_t tab = 0x09;
constexpr std::uint8_t line_feed = 0x0A;
constexpr std::uint8_t carriage_return = 0x0D;
constexpr std::uint8_t last_ctrl_letter = 0x1A;  // Ctrl-Z
constexpr std::uint8_t escape = 0x1B;
constexpr std::uint8_t delete_character = 0x7F;
constexpr std::uint8_t first_printable = 0x20;

constexpr std::uint8_t csi_introducer = '[';
constexpr std::uint8_t ss3_introducer = 'O';
constexpr std::uint8_t osc_introducer = ']';
constexpr std::uint8_t dcs_introducer = 'P';
constexpr std::uint8_t sos_introducer = 'X';
constexpr std::uint8_t pm_introducer = '^';
constexpr std::uint8_t apc_introducer = '_';
constexpr std::uint8_t string_terminator_final = '\\';  // ST is ESC '\'
constexpr std::uint8_t parameter_separator = ';';
constexpr std::uint8_t tilde_final = '~';

constexpr std::uint16_t parameter_ceiling = 9999;

// Scan codes of the PC's keys.
constexpr std::uint8_t scan_escape = 0x01;
constexpr std::uint8_t scan_1 = 0x02;
constexpr std::uint8_t scan_2 = 0x03;
constexpr std::uint8_t scan_6 = 0x07;
constexpr std::uint8_t scan_equals = 0x0D;
constexpr std::uint8_t scan_minus = 0x0C;
constexpr std::uint8_t scan_backspace = 0x0E;
constexpr std::uint8_t scan_tab = 0x0F;
constexpr std::uint8_t scan_right_bracket = 0x1B;
constexpr std::uint8_t scan_enter = 0x1C;
constexpr std::uint8_t scan_backslash = 0x2B;
constexpr std::uint8_t scan_space = 0x39;
// Alt with a key of the top row, 1 to =, is 78h to 83h: the key's own scan code moved up.
constexpr std::uint8_t alt_top_row_offset = 0x78 - scan_1;
constexpr std::uint8_t no_key = 0;  // a combination for which the PC gives no key word

constexpr std::uint8_t ctrl_backslash = 28;
constexpr std::uint8_t ctrl_right_bracket = 29;
constexpr std::uint8_t ctrl_caret = 30;
constexpr std::uint8_t ctrl_underscore = 31;

constexpr int ascii_codes = 128;

// --- The keys ---

// The extended keys: the sequences that terminals send for each, and the PC's scan code for it
// alone and with Shift, Ctrl and Alt (with several of them, Alt counts before Ctrl before Shift,
// as on the PC). no_key: interrupt 16h function 00h gives no key word for that combination. The
// cursor keys are those of the separate block, which Shift leaves as they are; ESC [ Z is
// Shift-Tab itself.
struct ExtendedKey {
  std::uint8_t final_byte;    // ESC [ final and ESC O final (0: none)
  std::uint8_t number;        // ESC [ number ~ (0: none)
  std::uint8_t other_number;  // a second number that some terminals send (0: none)
  std::uint8_t linux_final;   // the Linux console's ESC [ [ final (0: none)
  std::uint8_t plain;
  std::uint8_t shift;
  std::uint8_t ctrl;
  std::uint8_t alt;
};

// clang-format off
constexpr ExtendedKey extended_keys[] = {
    //                ESC [ x  ESC [ n ~  ESC [ [ x  alone  Shift  Ctrl    Alt
    //                ESC O x
    /* F1 */          {'P',     11, 0,     'A',       0x3B,  0x54,  0x5E,   0x68},
    /* F2 */          {'Q',     12, 0,     'B',       0x3C,  0x55,  0x5F,   0x69},
    /* F3 */          {'R',     13, 0,     'C',       0x3D,  0x56,  0x60,   0x6A},
    /* F4 */          {'S',     14, 0,     'D',       0x3E,  0x57,  0x61,   0x6B},
    /* F5 */          {0,       15, 0,     'E',       0x3F,  0x58,  0x62,   0x6C},
    /* F6 */          {0,       17, 0,     0,         0x40,  0x59,  0x63,   0x6D},
    /* F7 */          {0,       18, 0,     0,         0x41,  0x5A,  0x64,   0x6E},
    /* F8 */          {0,       19, 0,     0,         0x42,  0x5B,  0x65,   0x6F},
    /* F9 */          {0,       20, 0,     0,         0x43,  0x5C,  0x66,   0x70},
    /* F10 */         {0,       21, 0,     0,         0x44,  0x5D,  0x67,   0x71},
    /* F11 */         {0,       23, 0,     0,         0x85,  0x87,  0x89,   0x8B},
    /* F12 */         {0,       24, 0,     0,         0x86,  0x88,  0x8A,   0x8C},
    /* Home */        {'H',     1, 7,      0,         0x47,  0x47,  0x77,   no_key},
    /* Up */          {'A',     0, 0,      0,         0x48,  0x48,  no_key, no_key},
    /* PgUp */        {0,       5, 0,      0,         0x49,  0x49,  0x84,   no_key},
    /* Left */        {'D',     0, 0,      0,         0x4B,  0x4B,  0x73,   no_key},
    /* Right */       {'C',     0, 0,      0,         0x4D,  0x4D,  0x74,   no_key},
    /* End */         {'F',     4, 8,      0,         0x4F,  0x4F,  0x75,   no_key},
    /* Down */        {'B',     0, 0,      0,         0x50,  0x50,  no_key, no_key},
    /* PgDn */        {0,       6, 0,      0,         0x51,  0x51,  0x76,   no_key},
    /* Ins */         {0,       2, 0,      0,         0x52,  0x52,  no_key, no_key},
    /* Del */         {0,       3, 0,      0,         0x53,  0x53,  no_key, no_key},
    /* Shift-Tab */   {'Z',     0, 0,      0,         0x0F,  0x0F,  no_key, no_key},
};
// clang-format on

// The modifiers of a key, from the number that xterm's modifier forms carry: 1 plus 1 for Shift,
// 2 for Alt, 4 for Ctrl.
struct Modifiers {
  bool shift;
  bool alt;
  bool ctrl;
};

constexpr std::uint16_t modifiers_none = 1;
constexpr std::uint16_t modifiers_all = 8;

bool modifiers_of(std::uint16_t number, Modifiers& modifiers) {
  if (number > modifiers_all) return false;  // Meta and the lock keys: no PC combination
  const int bits = number <= modifiers_none ? 0 : number - modifiers_none;
  modifiers = {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
  return true;
}

std::uint8_t scan_of(const ExtendedKey& key, const Modifiers& modifiers) {
  if (modifiers.alt) return key.alt;
  if (modifiers.ctrl) return key.ctrl;
  if (modifiers.shift) return key.shift;
  return key.plain;
}

const ExtendedKey* key_of_final(std::uint8_t final_byte) {
  for (const ExtendedKey& key : extended_keys) {
    if (key.final_byte == final_byte) return &key;
  }
  return nullptr;
}

const ExtendedKey* key_of_number(std::uint16_t number) {
  if (number == 0) return nullptr;
  for (const ExtendedKey& key : extended_keys) {
    if (key.number == number || key.other_number == number) return &key;
  }
  return nullptr;
}

const ExtendedKey* key_of_linux_final(std::uint8_t final_byte) {
  for (const ExtendedKey& key : extended_keys) {
    if (key.linux_final == final_byte) return &key;
  }
  return nullptr;
}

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
  scan[tab] = scan_tab;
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

bool is_letter(std::uint8_t byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

// Alt with the key that types this printable character, Shift or not: a letter keeps its scan
// code, a key of the top row from 1 to = moves to 78h-83h, the space bar stays a blank, every
// other key gives no key word.
bool alt_key_of_character(std::uint8_t character, KeyWord& key) {
  const std::uint8_t scan = character < ascii_codes ? scan_codes[character] : no_key;
  if (character == ' ') {
    key = key_word_of_character(character);
    return true;
  }
  if (is_letter(character)) {
    key = extended(scan);
    return true;
  }
  if (scan >= scan_1 && scan <= scan_equals) {
    key = extended(static_cast<std::uint8_t>(scan + alt_top_row_offset));
    return true;
  }
  return false;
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
bool is_control_code(std::uint8_t byte) {
  return byte < first_printable;
}
bool is_string_introducer(std::uint8_t byte) {
  return byte == osc_introducer || byte == dcs_introducer || byte == sos_introducer ||
         byte == pm_introducer || byte == apc_introducer;
}

// Between keys: every trace of a sequence goes.
void enter_ground(KeyDecoder& decoder) {
  decoder.state = DecoderState::ground;
  decoder.alt = false;
  decoder.lone_introducer = 0;
  decoder.string_ends_at_bel = false;
  decoder.unknown_form = false;
  decoder.intermediate_seen = false;
  decoder.parameter_count = 0;
  for (std::uint16_t& parameter : decoder.parameters) parameter = 0;
}

// An ESC that begins a sequence of its own.
void enter_escape(KeyDecoder& decoder) {
  enter_ground(decoder);
  decoder.after_cr = false;
  decoder.state = DecoderState::escape;
}

// The byte behind the ESC chose the kind of sequence; an Alt from an ESC in front stays.
void enter_sequence(KeyDecoder& decoder, DecoderState state, std::uint8_t introducer) {
  decoder.state = state;
  decoder.lone_introducer = introducer;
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

// Alt with a control key: Ctrl-Alt with a letter is Alt with the letter, as the PC gives it;
// Alt with Backspace, Tab, Enter or a control code without a letter is no key word.
bool alt_control_key(KeyDecoder& decoder, std::uint8_t byte, KeyWord& key) {
  decoder.after_cr = false;
  const bool editing_key = is_backspace_byte(decoder, byte) || byte == tab || byte == line_feed ||
                           byte == carriage_return;
  if (editing_key || byte == nul || byte > last_ctrl_letter) return false;
  return alt_key_of_character(static_cast<std::uint8_t>('a' + byte - 1), key);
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

// A character whose code is a control code's is a glyph someone pasted, never that control key.
bool continue_utf8(KeyDecoder& decoder, std::uint8_t byte, KeyWord& key) {
  decoder.code_point = decoder.code_point << 6 | (byte & 0x3F);
  if (--decoder.utf8_remaining != 0) return false;
  if (!is_valid_code_point(decoder.code_point, decoder.utf8_length)) return false;
  const int code = cp437_from_unicode(decoder.code_point);
  if (code < first_printable) return false;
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
    enter_escape(decoder);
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

// The key word of a key from the table with the modifier number of its sequence and the Alt of
// an ESC in front; false where the PC has none.
bool modified_key(const KeyDecoder& decoder, const ExtendedKey* found, std::uint16_t number,
                  KeyWord& key) {
  Modifiers modifiers{};
  if (found == nullptr || !modifiers_of(number, modifiers)) return false;
  modifiers.alt = modifiers.alt || decoder.alt;
  const std::uint8_t scan = scan_of(*found, modifiers);
  if (scan == no_key) return false;
  key = extended(scan);
  return true;
}

// ESC [ 1 ; m final and ESC O m final, or the same with no parameters: a key named by its final
// byte carries no number but 1, the place holder of its modifier.
bool lettered_key(const KeyDecoder& decoder, std::uint8_t final_byte, KeyWord& key) {
  const bool modifier_only = decoder.state == DecoderState::ss3 && decoder.parameter_count == 1;
  const std::uint16_t modifier = modifier_only ? parameter(decoder, 0) : parameter(decoder, 1);
  if (!modifier_only && parameter(decoder, 0) > 1) return false;
  return modified_key(decoder, key_of_final(final_byte), modifier, key);
}

// ESC [ number ; m ~.
bool numbered_key(const KeyDecoder& decoder, KeyWord& key) {
  return modified_key(decoder, key_of_number(parameter(decoder, 0)), parameter(decoder, 1), key);
}

bool csi_final(KeyDecoder& decoder, std::uint8_t byte, KeyWord& key) {
  // Only ESC [ [ itself is the Linux console's form; behind an intermediate, '[' is a final byte.
  if (!decoder.unknown_form && !decoder.intermediate_seen && byte == csi_introducer &&
      decoder.parameter_count == 0) {
    enter_sequence(decoder, DecoderState::csi_bracket, 0);
    return false;
  }
  bool known = false;
  if (!decoder.unknown_form) {
    known = byte == tilde_final ? numbered_key(decoder, key) : lettered_key(decoder, byte, key);
  }
  enter_ground(decoder);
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

// SS3 takes one final byte; some terminals put the modifier number before it (ESC O 5 C).
bool ss3_byte(KeyDecoder& decoder, std::uint8_t byte, KeyWord& key) {
  if (is_parameter_byte(byte)) {
    gather_parameter(decoder, byte);
    return false;
  }
  const bool known = !decoder.unknown_form && lettered_key(decoder, byte, key);
  enter_ground(decoder);
  return known;
}

// ESC [ [ A to E: F1 to F5.
bool csi_bracket_byte(KeyDecoder& decoder, std::uint8_t byte, KeyWord& key) {
  const bool known = modified_key(decoder, key_of_linux_final(byte), modifiers_none, key);
  enter_ground(decoder);
  return known;
}

bool escape_tail_byte(KeyDecoder& decoder, std::uint8_t byte) {
  if (!is_intermediate_byte(byte)) enter_ground(decoder);  // the final byte
  return false;
}

// The byte right behind an ESC.
bool escape_byte(KeyDecoder& decoder, std::uint8_t byte, KeyWord& key) {
  if (byte == escape) {
    decoder.alt = true;  // ESC ESC: Alt with whatever the second ESC begins
    return false;
  }
  if (is_control_code(byte) || byte == delete_character) {
    enter_ground(decoder);
    return alt_control_key(decoder, byte, key);
  }
  decoder.after_cr = false;
  if (byte == csi_introducer) {
    enter_sequence(decoder, DecoderState::csi, byte);
  } else if (byte == ss3_introducer) {
    enter_sequence(decoder, DecoderState::ss3, byte);
  } else if (is_string_introducer(byte)) {
    enter_sequence(decoder, DecoderState::string_opening, byte);
    decoder.string_ends_at_bel = byte == osc_introducer;
  } else if (is_intermediate_byte(byte)) {
    enter_sequence(decoder, DecoderState::escape_tail, byte);
  } else {
    // A final byte ends a two-byte sequence: Alt with a printable key. A byte from 80h on
    // breaks the sequence and is dropped with it.
    enter_ground(decoder);
    return byte < delete_character && alt_key_of_character(byte, key);
  }
  return false;
}

// A byte inside a sequence begun by ESC [, ESC O or ESC with intermediates.
bool sequence_byte(KeyDecoder& decoder, std::uint8_t byte, KeyWord& key) {
  if (byte == escape) {
    enter_escape(decoder);  // drops the sequence and begins a new one
    return false;
  }
  decoder.lone_introducer = 0;  // the ESC has more than one byte behind it now
  if (is_control_code(byte)) return control_key(decoder, byte, key);
  decoder.after_cr = false;
  if (byte == delete_character) return false;  // ignored inside a sequence
  if (byte > delete_character) {
    enter_ground(decoder);  // breaks the sequence, and is dropped with it
    return false;
  }
  switch (decoder.state) {
    case DecoderState::csi: return csi_byte(decoder, byte, key);
    case DecoderState::ss3: return ss3_byte(decoder, byte, key);
    case DecoderState::csi_bracket: return csi_bracket_byte(decoder, byte, key);
    case DecoderState::escape_tail: return escape_tail_byte(decoder, byte);
    default: break;
  }
  return false;
}

// --- String controls ---

// Every byte of the string is dropped, whatever it is, up to the terminator.
void string_byte(KeyDecoder& decoder, std::uint8_t byte) {
  decoder.lone_introducer = 0;
  decoder.state = DecoderState::string_body;
  if (byte == escape) {
    decoder.state = DecoderState::string_escape;
  } else if (byte == bell && decoder.string_ends_at_bel) {
    enter_ground(decoder);
  }
}

// The byte behind an ESC inside a string: '\' completes the ST; anything else means the ESC
// ended the string and began a sequence of its own.
bool string_escape_byte(KeyDecoder& decoder, std::uint8_t byte, KeyWord& key) {
  if (byte == string_terminator_final) {
    enter_ground(decoder);
    return false;
  }
  enter_escape(decoder);
  if (byte == escape) return false;
  return escape_byte(decoder, byte, key);
}

// Behind a string that an ESC and a pause ended: a '\' is the rest of its ST, coming late.
bool string_closed_byte(KeyDecoder& decoder, std::uint8_t byte, KeyWord& key) {
  enter_ground(decoder);
  if (byte == string_terminator_final) return false;
  return ground_byte(decoder, byte, key);
}

}  // namespace

void key_decoder_start(KeyDecoder& decoder, std::uint8_t erase_character) {
  decoder = KeyDecoder{};
  const bool usable = is_control_code(erase_character) && erase_character != nul &&
                      erase_character != tab && erase_character != line_feed &&
                      erase_character != carriage_return && erase_character != escape;
  decoder.erase_character = usable ? erase_character : delete_character;
  enter_ground(decoder);
}

bool key_decoder_feed(KeyDecoder& decoder, std::uint8_t byte, KeyWord& key) {
  switch (decoder.state) {
    case DecoderState::ground: return ground_byte(decoder, byte, key);
    case DecoderState::escape: return escape_byte(decoder, byte, key);
    case DecoderState::string_opening:
    case DecoderState::string_body: string_byte(decoder, byte); return false;
    case DecoderState::string_escape: return string_escape_byte(decoder, byte, key);
    case DecoderState::string_closed: return string_closed_byte(decoder, byte, key);
    default: return sequence_byte(decoder, byte, key);
  }
}

bool key_decoder_time_passed(KeyDecoder& decoder, KeyWord& key) {
  switch (decoder.state) {
    case DecoderState::ground:
    case DecoderState::string_body:
    case DecoderState::string_closed: return false;
    case DecoderState::string_escape: decoder.state = DecoderState::string_closed; return false;
    case DecoderState::escape: {
      const bool alt_escape = decoder.alt;  // Alt-Esc is no key word
      enter_ground(decoder);
      if (alt_escape) return false;
      key = key_word_of_character(escape);
      return true;
    }
    default: {
      // A sequence cut off is dropped, unless it is an ESC and one byte: Alt with that byte.
      const std::uint8_t introducer = decoder.lone_introducer;
      enter_ground(decoder);
      return introducer != 0 && alt_key_of_character(introducer, key);
    }
  }
}

bool key_decoder_waiting(const KeyDecoder& decoder) {
  switch (decoder.state) {
    case DecoderState::ground:
    case DecoderState::string_body:
    case DecoderState::string_closed: return false;
    default: return true;
  }
}

KeyWord key_word_of_character(std::uint8_t character) {
  const std::uint8_t scan = character < ascii_codes ? scan_codes[character] : 0;
  return {character, scan};
}

}  // namespace symcheck
