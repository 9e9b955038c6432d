// The PC keyboard's table, and the key read's rule applied to it.
#include "platform/pc/keyboard.h"

#include "platform/pc/cp437.h"

namespace symcheck {

namespace {

// A keystroke that the PC stores nothing for. (0/0 is also the word Ctrl-Break leaves, which
// is no key of this table.)
constexpr KeyWord none = {0, 0};

// The enhanced keyboard marks the keystrokes of its own whose scan codes the older keyboard
// used already with F0h in place of the character; function 10h gives them with 0 there.
constexpr std::uint8_t enhanced_mark = 0xF0;
// The last scan code the older keyboard's key words use: F11, F12 and every combination above
// them are the enhanced keyboard's.
constexpr std::uint8_t last_older_scan = 0x84;
constexpr std::uint8_t extended_bit = 0x80;  // PcKey: the key sends an E0h prefix
constexpr std::uint8_t first_printable = 0x20;
constexpr std::uint8_t delete_character = 0x7F;

struct KeyRow {
  PcKey key;
  KeyWord alone;
  KeyWord shift;
  KeyWord ctrl;
  KeyWord alt;
};

constexpr PcKey typing(std::uint8_t scan) {
  return static_cast<PcKey>(scan);
}

constexpr KeyWord extended(std::uint8_t scan) {
  return {0, scan};
}

constexpr KeyWord marked(std::uint8_t scan) {
  return {enhanced_mark, scan};
}

constexpr KeyWord typed(char character, std::uint8_t scan) {
  return {static_cast<std::uint8_t>(character), scan};
}

// A letter: Shift gives the capital, Ctrl the control code of its place in the alphabet, Alt
// the extended key of its own scan code.
constexpr KeyRow letter(char small, std::uint8_t scan) {
  const auto control = static_cast<std::uint8_t>(small - 'a' + 1);
  return {typing(scan),
          typed(small, scan),
          typed(static_cast<char>(small - 'a' + 'A'), scan),
          {control, scan},
          extended(scan)};
}

// A key of the top row, 1 to =: Alt gives 78h to 83h.
constexpr KeyRow top_row(char alone, char shifted, std::uint8_t scan, KeyWord ctrl) {
  constexpr std::uint8_t alt_offset = 0x78 - 0x02;
  return {typing(scan), typed(alone, scan), typed(shifted, scan), ctrl,
          extended(static_cast<std::uint8_t>(scan + alt_offset))};
}

// A punctuation key: Alt with it is the enhanced keyboard's alone.
constexpr KeyRow punctuation(char alone, char shifted, std::uint8_t scan, KeyWord ctrl) {
  return {typing(scan), typed(alone, scan), typed(shifted, scan), ctrl, marked(scan)};
}

// A keypad key that types a digit or the point with Num Lock on, as a terminal's keypad in
// application mode does; Shift gives its cursor key, and Alt begins a code typed on the keypad,
// which gives no key word of its own.
constexpr KeyRow keypad(PcKey key, char digit, KeyWord ctrl) {
  const auto scan = static_cast<std::uint8_t>(key);
  return {key, typed(digit, scan), extended(scan), ctrl, none};
}

// A function key or a key of the separate cursor block: extended keys only.
constexpr KeyRow function(PcKey key, std::uint8_t alone, std::uint8_t shift, std::uint8_t ctrl,
                          std::uint8_t alt) {
  return {key, extended(alone), extended(shift), extended(ctrl), extended(alt)};
}

// Alt-Esc and the keypad's 5 in its cursor layer (Shift with Num Lock on) are marked as the PC
// BIOS's keyboard tables have them: keystrokes of the enhanced keyboard alone, for which function
// 00h gives nothing. Some BIOSes store them unmarked (0100h, 4C00h) and so pass them on.
// clang-format off
constexpr KeyRow key_rows[] = {
    //                          alone           Shift           Ctrl            Alt
    {PcKey::escape,             {27, 0x01},     {27, 0x01},     {27, 0x01},     marked(0x01)},
    top_row('1', '!', 0x02, none),
    top_row('2', '@', 0x03, extended(0x03)),
    top_row('3', '#', 0x04, none),
    top_row('4', '$', 0x05, none),
    top_row('5', '%', 0x06, none),
    top_row('6', '^', 0x07, {30, 0x07}),
    top_row('7', '&', 0x08, none),
    top_row('8', '*', 0x09, none),
    top_row('9', '(', 0x0A, none),
    top_row('0', ')', 0x0B, none),
    top_row('-', '_', 0x0C, {31, 0x0C}),
    top_row('=', '+', 0x0D, none),
    {PcKey::backspace,          {8, 0x0E},      {8, 0x0E},      {127, 0x0E},    marked(0x0E)},
    {PcKey::tab,                {9, 0x0F},      extended(0x0F), extended(0x94), extended(0xA5)},
    letter('q', 0x10), letter('w', 0x11), letter('e', 0x12), letter('r', 0x13),
    letter('t', 0x14), letter('y', 0x15), letter('u', 0x16), letter('i', 0x17),
    letter('o', 0x18), letter('p', 0x19),
    punctuation('[', '{', 0x1A, {27, 0x1A}),
    punctuation(']', '}', 0x1B, {29, 0x1B}),
    {PcKey::enter,              {13, 0x1C},     {13, 0x1C},     {10, 0x1C},     extended(0xA6)},
    letter('a', 0x1E), letter('s', 0x1F), letter('d', 0x20), letter('f', 0x21),
    letter('g', 0x22), letter('h', 0x23), letter('j', 0x24), letter('k', 0x25),
    letter('l', 0x26),
    punctuation(';', ':', 0x27, none),
    punctuation('\'', '"', 0x28, none),
    punctuation('`', '~', 0x29, none),
    punctuation('\\', '|', 0x2B, {28, 0x2B}),
    letter('z', 0x2C), letter('x', 0x2D), letter('c', 0x2E), letter('v', 0x2F),
    letter('b', 0x30), letter('n', 0x31), letter('m', 0x32),
    punctuation(',', '<', 0x33, none),
    punctuation('.', '>', 0x34, none),
    punctuation('/', '?', 0x35, none),
    {PcKey::keypad_star,        {'*', 0x37},    {'*', 0x37},    extended(0x96), marked(0x37)},
    {PcKey::space,              {' ', 0x39},    {' ', 0x39},    {' ', 0x39},    {' ', 0x39}},
    //                          alone  Shift  Ctrl   Alt
    function(PcKey::f1,         0x3B,  0x54,  0x5E,  0x68),
    function(PcKey::f2,         0x3C,  0x55,  0x5F,  0x69),
    function(PcKey::f3,         0x3D,  0x56,  0x60,  0x6A),
    function(PcKey::f4,         0x3E,  0x57,  0x61,  0x6B),
    function(PcKey::f5,         0x3F,  0x58,  0x62,  0x6C),
    function(PcKey::f6,         0x40,  0x59,  0x63,  0x6D),
    function(PcKey::f7,         0x41,  0x5A,  0x64,  0x6E),
    function(PcKey::f8,         0x42,  0x5B,  0x65,  0x6F),
    function(PcKey::f9,         0x43,  0x5C,  0x66,  0x70),
    function(PcKey::f10,        0x44,  0x5D,  0x67,  0x71),
    //                          digit  Ctrl
    keypad(PcKey::keypad_7,     '7',   extended(0x77)),
    keypad(PcKey::keypad_8,     '8',   extended(0x8D)),
    keypad(PcKey::keypad_9,     '9',   extended(0x84)),
    {PcKey::keypad_minus,       {'-', 0x4A},    {'-', 0x4A},    extended(0x8E), marked(0x4A)},
    keypad(PcKey::keypad_4,     '4',   extended(0x73)),
    {PcKey::keypad_5,           {'5', 0x4C},    marked(0x4C),   extended(0x8F), none},
    keypad(PcKey::keypad_6,     '6',   extended(0x74)),
    {PcKey::keypad_plus,        {'+', 0x4E},    {'+', 0x4E},    extended(0x90), marked(0x4E)},
    keypad(PcKey::keypad_1,     '1',   extended(0x75)),
    keypad(PcKey::keypad_2,     '2',   extended(0x91)),
    keypad(PcKey::keypad_3,     '3',   extended(0x76)),
    keypad(PcKey::keypad_0,     '0',   extended(0x92)),
    keypad(PcKey::keypad_point, '.',   extended(0x93)),
    //                          alone  Shift  Ctrl   Alt
    function(PcKey::f11,        0x85,  0x87,  0x89,  0x8B),
    function(PcKey::f12,        0x86,  0x88,  0x8A,  0x8C),
    // The enhanced keyboard's doubled keys, as function 00h gives them: it takes the E0h mark
    // out of their words (the keypad's Enter and / then read as the main keys).
    {PcKey::keypad_enter,       {13, 0x1C},     {13, 0x1C},     {10, 0x1C},     extended(0xA6)},
    {PcKey::keypad_slash,       {'/', 0x35},    {'/', 0x35},    extended(0x95), extended(0xA4)},
    function(PcKey::home,       0x47,  0x47,  0x77,  0x97),
    function(PcKey::up,         0x48,  0x48,  0x8D,  0x98),
    function(PcKey::page_up,    0x49,  0x49,  0x84,  0x99),
    function(PcKey::left,       0x4B,  0x4B,  0x73,  0x9B),
    function(PcKey::right,      0x4D,  0x4D,  0x74,  0x9D),
    function(PcKey::end,        0x4F,  0x4F,  0x75,  0x9F),
    function(PcKey::down,       0x50,  0x50,  0x91,  0xA0),
    function(PcKey::page_down,  0x51,  0x51,  0x76,  0xA1),
    function(PcKey::insert,     0x52,  0x52,  0x92,  0xA2),
    function(PcKey::del,        0x53,  0x53,  0x93,  0xA3),
};
// clang-format on

bool is_none(KeyWord word) {
  return word.character == none.character && word.scan == none.scan;
}

const KeyRow* row_of(PcKey key) {
  for (const KeyRow& row : key_rows) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

KeyWord stored_word(const KeyRow& row, KeyModifiers held) {
  if (held.alt) return row.alt;
  if (held.ctrl) return row.ctrl;
  if (held.shift) return row.shift;
  return row.alone;
}

bool is_typing_key(PcKey key) {
  return (static_cast<std::uint8_t>(key) & extended_bit) == 0;
}

// A control code is what a key gives alone (Esc, Backspace, Tab, Enter), or else with Ctrl.
KeyWord key_word_of_control(std::uint8_t code) {
  for (const KeyRow& row : key_rows) {
    if (row.alone.character == code && code != 0) return row.alone;
  }
  for (const KeyRow& row : key_rows) {
    if (row.ctrl.character == code && !is_none(row.ctrl)) return row.ctrl;
  }
  return {code, 0};
}

}  // namespace

bool enhanced_only(KeyWord stored) {
  return stored.scan > last_older_scan || (stored.character == enhanced_mark && stored.scan != 0);
}

bool key_word_of_key(PcKey key, KeyModifiers held, KeyWord& word) {
  const KeyRow* row = row_of(key);
  if (row == nullptr) return false;
  const KeyWord stored = stored_word(*row, held);
  if (is_none(stored) || enhanced_only(stored)) return false;
  word = stored;
  return true;
}

std::uint8_t scan_code_of_key(PcKey key) {
  return static_cast<std::uint8_t>(static_cast<std::uint8_t>(key) & ~extended_bit);
}

bool pc_key_of_character(std::uint8_t character, PcKey& key) {
  if (character < first_printable || character >= delete_character) return false;
  for (const KeyRow& row : key_rows) {
    if (!is_typing_key(row.key)) continue;
    if (row.alone.character == character || row.shift.character == character) {
      key = row.key;
      return true;
    }
  }
  return false;
}

KeyWord key_word_of_character(std::uint8_t character) {
  PcKey key{};
  if (pc_key_of_character(character, key)) return {character, row_of(key)->alone.scan};
  if (character < first_printable || character == delete_character) {
    return key_word_of_control(character);
  }
  return {character, 0};
}

bool key_word_of_glyph(std::uint32_t code_point, KeyWord& word) {
  const int code = cp437_from_unicode(code_point);
  if (code < first_printable) return false;
  word = {static_cast<std::uint8_t>(code), 0};
  return true;
}

}  // namespace symcheck
