// The key decoder's state machine: plain bytes, UTF-8 characters, escape sequences and string
// controls, one byte at a time.
#include "platform/terminal/key_decoder.h"

#include "platform/pc/keyboard.h"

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
constexpr std::uint8_t subparameter_separator = ':';
constexpr std::uint8_t tilde_final = '~';
constexpr std::uint8_t coded_key_final = 'u';  // CSI code ; m u

constexpr std::uint16_t parameter_ceiling = 0xFFFF;

// xterm's modifyOtherKeys sends CSI 27 ; m ; code ~ for a key with modifiers.
constexpr std::uint16_t other_keys_number = 27;
// The event type behind the modifier number (CSI code ; m : type u): press 1, repeat 2,
// release 3.
constexpr std::uint16_t release_event = 3;

constexpr int mouse_report_values = 3;  // behind ESC [ M: the button, the column and the row
constexpr std::uint8_t mouse_final = 'M';

// --- The keys ---

// What a sequence says of the modifiers held with its key, beyond its modifier number.
enum class Held : std::uint8_t {
  as_sent,  // the modifier number alone
  shift,    // Shift as well: ESC [ Z is Shift-Tab
  nothing,  // the PC has the key only alone: with modifiers it is no key
};

// The sequences that terminals send for each key that is not a character, and the PC key each
// stands for; its key word, with the modifiers the sequence carries, is the PC keyboard's.
struct KeySequence {
  PcKey key;
  std::uint8_t final_byte;    // ESC [ final and ESC O final (0: none)
  std::uint8_t keypad_final;  // ESC O final alone: the keypad in application mode (0: none)
  std::uint8_t number;        // ESC [ number ~ (0: none)
  std::uint8_t other_number;  // a second number that some terminals send (0: none)
  std::uint8_t linux_final;   // the Linux console's ESC [ [ final (0: none)
  Held held;
};

// clang-format off
constexpr KeySequence key_sequences[] = {
    //                      ESC [ x  ESC O x  ESC [ n ~  ESC [ [ x  held
    //                      ESC O x  keypad
    {PcKey::f1,             'P',     0,       11, 0,     'A',      Held::as_sent},
    {PcKey::f2,             'Q',     0,       12, 0,     'B',      Held::as_sent},
    {PcKey::f3,             'R',     0,       13, 0,     'C',      Held::as_sent},
    {PcKey::f4,             'S',     0,       14, 0,     'D',      Held::as_sent},
    {PcKey::f5,             0,       0,       15, 0,     'E',      Held::as_sent},
    {PcKey::f6,             0,       0,       17, 0,     0,        Held::as_sent},
    {PcKey::f7,             0,       0,       18, 0,     0,        Held::as_sent},
    {PcKey::f8,             0,       0,       19, 0,     0,        Held::as_sent},
    {PcKey::f9,             0,       0,       20, 0,     0,        Held::as_sent},
    {PcKey::f10,            0,       0,       21, 0,     0,        Held::as_sent},
    {PcKey::f11,            0,       0,       23, 0,     0,        Held::as_sent},
    {PcKey::f12,            0,       0,       24, 0,     0,        Held::as_sent},
    {PcKey::home,           'H',     0,       1, 7,      0,        Held::as_sent},
    {PcKey::up,             'A',     0,       0, 0,      0,        Held::as_sent},
    {PcKey::page_up,        0,       0,       5, 0,      0,        Held::as_sent},
    {PcKey::left,           'D',     0,       0, 0,      0,        Held::as_sent},
    {PcKey::right,          'C',     0,       0, 0,      0,        Held::as_sent},
    {PcKey::end,            'F',     0,       4, 8,      0,        Held::as_sent},
    {PcKey::down,           'B',     0,       0, 0,      0,        Held::as_sent},
    {PcKey::page_down,      0,       0,       6, 0,      0,        Held::as_sent},
    {PcKey::insert,         0,       0,       2, 0,      0,        Held::as_sent},
    {PcKey::del,            0,       0,       3, 0,      0,        Held::as_sent},
    {PcKey::tab,            'Z',     0,       0, 0,      0,        Held::shift},
    {PcKey::keypad_0,       0,       'p',     0, 0,      0,        Held::as_sent},
    {PcKey::keypad_1,       0,       'q',     0, 0,      0,        Held::as_sent},
    {PcKey::keypad_2,       0,       'r',     0, 0,      0,        Held::as_sent},
    {PcKey::keypad_3,       0,       's',     0, 0,      0,        Held::as_sent},
    {PcKey::keypad_4,       0,       't',     0, 0,      0,        Held::as_sent},
    {PcKey::keypad_5,       0,       'u',     0, 0,      0,        Held::as_sent},
    {PcKey::keypad_6,       0,       'v',     0, 0,      0,        Held::as_sent},
    {PcKey::keypad_7,       0,       'w',     0, 0,      0,        Held::as_sent},
    {PcKey::keypad_8,       0,       'x',     0, 0,      0,        Held::as_sent},
    {PcKey::keypad_9,       0,       'y',     0, 0,      0,        Held::as_sent},
    {PcKey::keypad_enter,   0,       'M',     0, 0,      0,        Held::as_sent},
    {PcKey::keypad_plus,    0,       'k',     0, 0,      0,        Held::as_sent},
    {PcKey::keypad_minus,   0,       'm',     0, 0,      0,        Held::as_sent},
    {PcKey::keypad_star,    0,       'j',     0, 0,      0,        Held::as_sent},
    {PcKey::keypad_slash,   0,       'o',     0, 0,      0,        Held::as_sent},
    {PcKey::keypad_point,   0,       'n',     0, 0,      0,        Held::as_sent},
    // The PC's keypad has no comma: the comma key's word alone stands for the keypad's.
    {PcKey::comma,          0,       'l',     0, 0,      0,        Held::nothing},
};
// clang-format on

// The keys that the keyboard protocols name by a code rather than by a sequence of their own:
// kitty's (CSI code ; m u, with the Unicode character of a typing key, or these codes) and
// xterm's modifyOtherKeys (CSI 27 ; m ; code ~). Every other code is the character it names.
struct CodedKey {
  std::uint16_t code;
  PcKey key;
  Held held;
};

// clang-format off
constexpr CodedKey coded_keys[] = {
    {8,     PcKey::backspace,    Held::as_sent},
    {9,     PcKey::tab,          Held::as_sent},
    {13,    PcKey::enter,        Held::as_sent},
    {27,    PcKey::escape,       Held::as_sent},
    {127,   PcKey::backspace,    Held::as_sent},
    {57399, PcKey::keypad_0,     Held::as_sent},
    {57400, PcKey::keypad_1,     Held::as_sent},
    {57401, PcKey::keypad_2,     Held::as_sent},
    {57402, PcKey::keypad_3,     Held::as_sent},
    {57403, PcKey::keypad_4,     Held::as_sent},
    {57404, PcKey::keypad_5,     Held::as_sent},
    {57405, PcKey::keypad_6,     Held::as_sent},
    {57406, PcKey::keypad_7,     Held::as_sent},
    {57407, PcKey::keypad_8,     Held::as_sent},
    {57408, PcKey::keypad_9,     Held::as_sent},
    {57409, PcKey::keypad_point, Held::as_sent},
    {57410, PcKey::keypad_slash, Held::as_sent},
    {57411, PcKey::keypad_star,  Held::as_sent},
    {57412, PcKey::keypad_minus, Held::as_sent},
    {57413, PcKey::keypad_plus,  Held::as_sent},
    {57414, PcKey::keypad_enter, Held::as_sent},
    {57416, PcKey::comma,        Held::nothing},  // the keypad's separator
    {57417, PcKey::left,         Held::as_sent},  // the keypad's arrows and editing keys
    {57418, PcKey::right,        Held::as_sent},
    {57419, PcKey::up,           Held::as_sent},
    {57420, PcKey::down,         Held::as_sent},
    {57421, PcKey::page_up,      Held::as_sent},
    {57422, PcKey::page_down,    Held::as_sent},
    {57423, PcKey::home,         Held::as_sent},
    {57424, PcKey::end,          Held::as_sent},
    {57425, PcKey::insert,       Held::as_sent},
    {57426, PcKey::del,          Held::as_sent},
};
// clang-format on

// The modifiers of a key, from the number that the modifier forms carry: 1 plus 1 for Shift,
// 2 for Alt, 4 for Ctrl; kitty adds 8 Super, 16 Hyper, 32 Meta, 64 Caps Lock and 128 Num Lock.
constexpr std::uint16_t modifiers_none = 1;
constexpr int shift_bit = 1;
constexpr int alt_bit = 2;
constexpr int ctrl_bit = 4;
constexpr int caps_lock_bit = 64;
constexpr int lock_bits = caps_lock_bit | 128;
constexpr int pc_bits = shift_bit | alt_bit | ctrl_bit;

// The bits of a modifier number, the lock keys' left out: they are states, not keys held.
int modifier_bits(std::uint16_t number) {
  const int bits = number <= modifiers_none ? 0 : number - modifiers_none;
  return bits & ~lock_bits;
}

bool modifiers_of(std::uint16_t number, KeyModifiers& modifiers) {
  const int bits = modifier_bits(number);
  if ((bits & ~pc_bits) != 0) return false;  // Super, Hyper, Meta: no PC combination
  modifiers = {(bits & shift_bit) != 0, (bits & ctrl_bit) != 0, (bits & alt_bit) != 0};
  return true;
}

bool caps_lock_of(std::uint16_t number) {
  return number > modifiers_none && ((number - modifiers_none) & caps_lock_bit) != 0;
}

const KeySequence* key_of_final(std::uint8_t final_byte) {
  for (const KeySequence& key : key_sequences) {
    if (key.final_byte == final_byte) return &key;
  }
  return nullptr;
}

const KeySequence* key_of_ss3_final(std::uint8_t final_byte) {
  for (const KeySequence& key : key_sequences) {
    if (key.keypad_final == final_byte) return &key;
  }
  return key_of_final(final_byte);
}

const KeySequence* key_of_number(std::uint16_t number) {
  if (number == 0) return nullptr;
  for (const KeySequence& key : key_sequences) {
    if (key.number == number || key.other_number == number) return &key;
  }
  return nullptr;
}

const KeySequence* key_of_linux_final(std::uint8_t final_byte) {
  for (const KeySequence& key : key_sequences) {
    if (key.linux_final == final_byte) return &key;
  }
  return nullptr;
}

const CodedKey* key_of_code(std::uint16_t code) {
  for (const CodedKey& key : coded_keys) {
    if (key.code == code) return &key;
  }
  return nullptr;
}

// Alt with the key that types this printable character, Shift or not, as the PC keyboard has
// it: a letter, a key of the top row and the space bar have key words, the rest none.
bool alt_key_of_character(std::uint8_t character, KeyWord& key) {
  PcKey typing_key{};
  if (!pc_key_of_character(character, typing_key)) return false;
  return key_word_of_key(typing_key, {.shift = false, .ctrl = false, .alt = true}, key);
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
  decoder.subparameter = 0;
  decoder.first_has_subparameters = false;
  decoder.event_type = 0;
  decoder.mouse_values_left = 0;
  decoder.mouse_value_open = false;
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
  return key_word_of_glyph(decoder.code_point, key);
}

bool is_continuation_byte(std::uint8_t byte) {
  return (byte & 0xC0) == 0x80;
}

// A byte from 80h on between keys, by the terminal's character set. In a single-byte set no
// byte is lost: one that Latin-1 maps to no code page 437 code from 32 on is its own code.
bool beyond_ascii_byte(KeyDecoder& decoder, std::uint8_t byte, KeyWord& key) {
  switch (decoder.charset) {
    case Charset::utf8:
      begin_utf8(decoder, byte);  // a stray continuation byte or a bad lead byte is dropped
      return false;
    case Charset::latin1:
      if (key_word_of_glyph(byte, key)) return true;
      break;
    case Charset::bytes: break;
  }
  key = key_word_of_character(byte);
  return true;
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
  return beyond_ascii_byte(decoder, byte, key);
}

// --- Escape sequences ---

std::uint16_t parameter(const KeyDecoder& decoder, int index) {
  return index < decoder.parameter_count ? decoder.parameters[index] : 0;
}

void grow(std::uint16_t& value, std::uint8_t digit) {
  const std::uint32_t grown = std::uint32_t{value} * 10 + (digit - '0');
  value = grown > parameter_ceiling ? parameter_ceiling : static_cast<std::uint16_t>(grown);
}

// Sub-parameters are kitty's: the shifted and base keys behind the key's code, which the code
// alone decides, the event type behind the modifier number, the text's further characters.
void gather_subparameter(KeyDecoder& decoder, std::uint8_t byte) {
  const int index = decoder.parameter_count - 1;
  if (byte == subparameter_separator) {
    ++decoder.subparameter;
    if (index == 0) decoder.first_has_subparameters = true;
    return;
  }
  if (index == 1 && decoder.subparameter == 1) grow(decoder.event_type, byte);
}

void gather_parameter(KeyDecoder& decoder, std::uint8_t byte) {
  if (decoder.parameter_count == 0) decoder.parameter_count = 1;
  if (byte == parameter_separator) {
    decoder.subparameter = 0;
    if (decoder.parameter_count < key_decoder_parameters) {
      ++decoder.parameter_count;
    } else {
      decoder.unknown_form = true;  // no key sends more than three parameters
    }
    return;
  }
  const bool digit = byte >= '0' && byte <= '9';
  if (decoder.state == DecoderState::csi &&
      (byte == subparameter_separator || (digit && decoder.subparameter != 0))) {
    gather_subparameter(decoder, byte);
    return;
  }
  if (!digit) {
    decoder.unknown_form = true;  // a private marker, or a sub-parameter behind ESC O
    return;
  }
  grow(decoder.parameters[decoder.parameter_count - 1], byte);
}

// The key word of a key with the modifier number of its sequence and the Alt of an ESC in front;
// false where the PC has none.
bool key_with_modifiers(const KeyDecoder& decoder, PcKey pc_key, Held held, std::uint16_t number,
                        KeyWord& key) {
  KeyModifiers modifiers{};
  if (!modifiers_of(number, modifiers)) return false;
  modifiers.alt = modifiers.alt || decoder.alt;
  if (held == Held::nothing && (modifiers.alt || modifiers.ctrl || modifiers.shift)) {
    return false;
  }
  modifiers.shift = modifiers.shift || held == Held::shift;
  return key_word_of_key(pc_key, modifiers, key);
}

bool modified_key(const KeyDecoder& decoder, const KeySequence* found, std::uint16_t number,
                  KeyWord& key) {
  return found != nullptr && key_with_modifiers(decoder, found->key, found->held, number, key);
}

bool is_letter(std::uint16_t code) {
  return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z');
}

// A key that a keyboard protocol names by its code, with the modifier number. A typing key's
// code is its character alone (kitty) or the character it types (modifyOtherKeys: '!' for
// Shift-1), and Caps Lock shifts a letter as on the PC; a character beyond ASCII is typed alone
// or with Shift, and is no key with Ctrl or Alt.
bool coded_key(const KeyDecoder& decoder, std::uint16_t code, std::uint16_t number, KeyWord& key) {
  if (const CodedKey* found = key_of_code(code)) {
    return key_with_modifiers(decoder, found->key, found->held, number, key);
  }
  KeyModifiers modifiers{};
  if (!modifiers_of(number, modifiers)) return false;
  PcKey typing_key{};
  if (code < delete_character && pc_key_of_character(static_cast<std::uint8_t>(code), typing_key)) {
    KeyWord alone{};
    const bool shifted = key_word_of_key(typing_key, {}, alone) && alone.character != code;
    const bool caps = caps_lock_of(number) && is_letter(code);
    modifiers.shift = (modifiers.shift || shifted) != caps;
    modifiers.alt = modifiers.alt || decoder.alt;
    return key_word_of_key(typing_key, modifiers, key);
  }
  if (modifiers.ctrl || modifiers.alt || decoder.alt) return false;
  return code > delete_character && key_word_of_glyph(code, key);
}

// ESC [ 1 ; m final and ESC O m final, or the same with no parameters: a key named by its final
// byte carries no number but 1, the place holder of its modifier.
bool lettered_key(const KeyDecoder& decoder, std::uint8_t final_byte, KeyWord& key) {
  if (decoder.parameter_count > 2) return false;
  const bool modifier_only = decoder.state == DecoderState::ss3 && decoder.parameter_count == 1;
  const std::uint16_t modifier = modifier_only ? parameter(decoder, 0) : parameter(decoder, 1);
  if (!modifier_only && parameter(decoder, 0) > 1) return false;
  const bool ss3 = decoder.state == DecoderState::ss3;
  return modified_key(decoder, ss3 ? key_of_ss3_final(final_byte) : key_of_final(final_byte),
                      modifier, key);
}

// ESC [ number ; m ~, and modifyOtherKeys' ESC [ 27 ; m ; code ~.
bool numbered_key(const KeyDecoder& decoder, KeyWord& key) {
  if (parameter(decoder, 0) == other_keys_number && decoder.parameter_count == 3) {
    return coded_key(decoder, parameter(decoder, 2), parameter(decoder, 1), key);
  }
  if (decoder.parameter_count > 2) return false;
  return modified_key(decoder, key_of_number(parameter(decoder, 0)), parameter(decoder, 1), key);
}

// ESC [ code ; m u, and the same with kitty's event type, shifted and base keys and text.
bool code_key(KeyDecoder& decoder, KeyWord& key) {
  const bool known = coded_key(decoder, parameter(decoder, 0), parameter(decoder, 1), key);
  decoder.protocol_key = known;
  return known;
}

// Which form the final byte completes. Sub-parameters belong to the code only in the CSI u form.
bool key_of_csi(KeyDecoder& decoder, std::uint8_t final_byte, KeyWord& key) {
  if (decoder.unknown_form || decoder.event_type == release_event) return false;
  if (final_byte == coded_key_final) return code_key(decoder, key);
  if (decoder.first_has_subparameters) return false;
  if (final_byte != tilde_final) return lettered_key(decoder, final_byte, key);
  const bool known = numbered_key(decoder, key);
  decoder.protocol_key = known && parameter(decoder, 0) == other_keys_number;
  return known;
}

// ESC [ M with nothing between: the old mouse report, whose three bytes follow raw.
bool is_mouse_report(const KeyDecoder& decoder, std::uint8_t final_byte) {
  return final_byte == mouse_final && !decoder.unknown_form && !decoder.intermediate_seen &&
         decoder.parameter_count == 0;
}

bool csi_final(KeyDecoder& decoder, std::uint8_t byte, KeyWord& key) {
  // Only ESC [ [ itself is the Linux console's form; behind an intermediate, '[' is a final byte.
  if (!decoder.unknown_form && !decoder.intermediate_seen && byte == csi_introducer &&
      decoder.parameter_count == 0) {
    enter_sequence(decoder, DecoderState::csi_bracket, 0);
    return false;
  }
  if (is_mouse_report(decoder, byte)) {
    enter_sequence(decoder, DecoderState::mouse_report, 0);
    decoder.mouse_values_left = mouse_report_values;
    return false;
  }
  const bool known = key_of_csi(decoder, byte, key);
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
  } else {
    // Any other printable byte is Alt with its key at once. ESC and an intermediate byte
    // (20h-2Fh) begins a sequence only in what a program sends a terminal (character sets,
    // announcers), never in what a terminal sends back, so ESC SP is Alt-Space and ESC ! Alt-1
    // without waiting for more. A byte from 80h on breaks the sequence and is dropped with it.
    enter_ground(decoder);
    return byte < delete_character && alt_key_of_character(byte, key);
  }
  return false;
}

// A byte inside a sequence begun by ESC [ or ESC O.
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
    default: break;
  }
  return false;
}

// --- Mouse reports ---

// The three values of the old report are raw bytes, any bytes at all, or with mode 1005 UTF-8
// characters, two bytes from 128 on: a byte that begins a two-byte character and a continuation
// byte behind it are one value. None of them is a key. A lead byte that nothing continues was a
// raw value; when it was the last, the byte behind it is the next key's.
bool is_two_byte_lead(std::uint8_t byte) {
  return byte >= 0xC2 && byte <= 0xDF;
}

bool mouse_report_byte(KeyDecoder& decoder, std::uint8_t byte, KeyWord& key) {
  if (decoder.mouse_value_open) {
    decoder.mouse_value_open = false;
    if (is_continuation_byte(byte)) {
      if (decoder.mouse_values_left == 0) enter_ground(decoder);
      return false;
    }
    if (decoder.mouse_values_left == 0) {
      enter_ground(decoder);
      return ground_byte(decoder, byte, key);
    }
  }
  --decoder.mouse_values_left;
  if (is_two_byte_lead(byte)) {
    decoder.mouse_value_open = true;
  } else if (decoder.mouse_values_left == 0) {
    enter_ground(decoder);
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

void key_decoder_start(KeyDecoder& decoder, std::uint8_t erase_character, Charset charset) {
  decoder = KeyDecoder{};
  decoder.charset = charset;
  const bool usable = is_control_code(erase_character) && erase_character != nul &&
                      erase_character != tab && erase_character != line_feed &&
                      erase_character != carriage_return && erase_character != escape;
  decoder.erase_character = usable ? erase_character : delete_character;
  enter_ground(decoder);
}

bool key_decoder_feed(KeyDecoder& decoder, std::uint8_t byte, KeyWord& key) {
  decoder.protocol_key = false;
  switch (decoder.state) {
    case DecoderState::ground: return ground_byte(decoder, byte, key);
    case DecoderState::escape: return escape_byte(decoder, byte, key);
    case DecoderState::string_opening:
    case DecoderState::string_body: string_byte(decoder, byte); return false;
    case DecoderState::string_escape: return string_escape_byte(decoder, byte, key);
    case DecoderState::string_closed: return string_closed_byte(decoder, byte, key);
    case DecoderState::mouse_report: return mouse_report_byte(decoder, byte, key);
    default: return sequence_byte(decoder, byte, key);
  }
}

bool key_decoder_time_passed(KeyDecoder& decoder, KeyWord& key) {
  switch (decoder.state) {
    case DecoderState::ground:
    case DecoderState::string_body:
    case DecoderState::string_closed:
    case DecoderState::mouse_report: return false;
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
    case DecoderState::string_closed:
    case DecoderState::mouse_report: return false;
    default: return true;
  }
}

}  // namespace symcheck
