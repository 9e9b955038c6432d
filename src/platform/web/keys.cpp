// Browser keys to PC key words. The browser's code names the physical key by where it lies on the
// US keyboard, so it names the PC key and its scan code whatever the layout; a key that types no
// character is named by its key name instead (the keypad's keys with Num Lock off have the names
// of the keys they double as). The PC's rule (platform/pc/key_press.h) then decides the key word
// from the key, the modifiers and the character the layout typed.
#include "platform/web/keys.h"

#include "platform/pc/key_press.h"
#include "platform/pc/keyboard.h"

namespace symcheck {

namespace {

struct NamedKey {
  const char* name;
  PcKey key;
};

// The keys that type no printable character, by the browser's key names.
constexpr NamedKey named_keys[] = {
    {"Enter", PcKey::enter},    {"Backspace", PcKey::backspace}, {"Tab", PcKey::tab},
    {"Escape", PcKey::escape},  {"ArrowUp", PcKey::up},          {"ArrowDown", PcKey::down},
    {"ArrowLeft", PcKey::left}, {"ArrowRight", PcKey::right},    {"Home", PcKey::home},
    {"End", PcKey::end},        {"PageUp", PcKey::page_up},      {"PageDown", PcKey::page_down},
    {"Insert", PcKey::insert},  {"Delete", PcKey::del},
};

// The physical keys that are not typing keys, by the browser's codes.
struct PhysicalKey {
  const char* code;
  PcKey key;
};

// clang-format off
constexpr PhysicalKey physical_keys[] = {
    {"Escape", PcKey::escape},               {"Backspace", PcKey::backspace},
    {"Tab", PcKey::tab},                     {"Enter", PcKey::enter},
    {"Space", PcKey::space},                 {"NumpadMultiply", PcKey::keypad_star},
    {"Numpad7", PcKey::keypad_7},            {"Numpad8", PcKey::keypad_8},
    {"Numpad9", PcKey::keypad_9},            {"NumpadSubtract", PcKey::keypad_minus},
    {"Numpad4", PcKey::keypad_4},            {"Numpad5", PcKey::keypad_5},
    {"Numpad6", PcKey::keypad_6},            {"NumpadAdd", PcKey::keypad_plus},
    {"Numpad1", PcKey::keypad_1},            {"Numpad2", PcKey::keypad_2},
    {"Numpad3", PcKey::keypad_3},            {"Numpad0", PcKey::keypad_0},
    {"NumpadDecimal", PcKey::keypad_point},  {"NumpadEnter", PcKey::keypad_enter},
    {"NumpadDivide", PcKey::keypad_slash},
};
// clang-format on

// The punctuation keys, by the character the US layout gives them alone.
constexpr struct {
  const char* code;
  char character;
} punctuation_keys[] = {
    {"Minus", '-'},     {"Equal", '='},  {"BracketLeft", '['}, {"BracketRight", ']'},
    {"Semicolon", ';'}, {"Quote", '\''}, {"Backquote", '`'},   {"Backslash", '\\'},
    {"Comma", ','},     {"Period", '.'}, {"Slash", '/'},
};

// The key between the left Shift and Z on the keyboards of most layouts but the US one: no key
// of the PC's table, but its scan code stays with the character it types.
constexpr const char* key_102nd_code = "IntlBackslash";
constexpr std::uint8_t key_102nd_scan = 0x56;

constexpr int function_keys = 10;
constexpr int letters = 26;
constexpr int digits = 10;

bool same(const BrowserText& text, const char* name) {
  std::uint32_t k = 0;
  for (; k < text.length && name[k] != '\0'; ++k) {
    if (text.bytes[k] != name[k]) return false;
  }
  return k == text.length && name[k] == '\0';
}

// The number behind a prefix ("F12" is 12 behind "F", "Digit1" is 1 behind "Digit"), or -1.
int numbered(const BrowserText& text, const char* prefix) {
  std::uint32_t k = 0;
  for (; prefix[k] != '\0'; ++k) {
    if (k >= text.length || text.bytes[k] != prefix[k]) return -1;
  }
  if (k == text.length) return -1;
  int number = 0;
  for (; k < text.length; ++k) {
    if (text.bytes[k] < '0' || text.bytes[k] > '9') return -1;
    number = number * 10 + (text.bytes[k] - '0');
  }
  return number;
}

// The letter of a code "KeyA" to "KeyZ", 0 to 25, or -1.
int letter_of(const BrowserText& code) {
  constexpr std::uint32_t prefix_length = 3;
  if (code.length != prefix_length + 1 || code.bytes[0] != 'K' || code.bytes[1] != 'e' ||
      code.bytes[2] != 'y') {
    return -1;
  }
  const int letter = code.bytes[prefix_length] - 'A';
  return letter >= 0 && letter < letters ? letter : -1;
}

// The US character of a typing key's code, or 0.
char us_character_of(const BrowserText& code) {
  const int letter = letter_of(code);
  if (letter >= 0) return static_cast<char>('a' + letter);
  const int digit = numbered(code, "Digit");
  if (digit >= 0 && digit < digits) return static_cast<char>('0' + digit);
  for (const auto& punctuation : punctuation_keys) {
    if (same(code, punctuation.code)) return punctuation.character;
  }
  return 0;
}

PcKey pc_key_of_code(const BrowserText& code) {
  PcKey key = PcKey::none;
  const char character = us_character_of(code);
  if (character != 0 && pc_key_of_character(static_cast<std::uint8_t>(character), key)) return key;
  for (const PhysicalKey& physical : physical_keys) {
    if (same(code, physical.code)) return physical.key;
  }
  return PcKey::none;
}

PcKey function_key_of(const BrowserText& key) {
  const int number = numbered(key, "F");
  if (number >= 1 && number <= function_keys) {
    return static_cast<PcKey>(static_cast<int>(PcKey::f1) + number - 1);
  }
  if (number == function_keys + 1) return PcKey::f11;
  if (number == function_keys + 2) return PcKey::f12;
  return PcKey::none;
}

// A key that types no character by its name, or else the key of its code.
PcKey pc_key_of(const BrowserKey& event) {
  if (event.character == 0) {
    for (const NamedKey& named : named_keys) {
      if (same(event.key, named.name)) return named.key;
    }
    const PcKey function = function_key_of(event.key);
    if (function != PcKey::none) return function;
  }
  return pc_key_of_code(event.code);
}

std::uint8_t scan_of(PcKey key, const BrowserText& code) {
  if (key == PcKey::none) return same(code, key_102nd_code) ? key_102nd_scan : 0;
  return scan_code_of_key(key);
}

}  // namespace

bool browser_key_word(const BrowserKey& event, KeyWord& key) {
  if ((event.modifiers & browser_meta) != 0) return false;
  const KeyModifiers held{.shift = (event.modifiers & browser_shift) != 0,
                          .ctrl = (event.modifiers & browser_ctrl) != 0,
                          .alt = (event.modifiers & browser_alt) != 0};
  const PcKey pc_key = pc_key_of(event);
  return key_word_of_press({pc_key, held, event.character, scan_of(pc_key, event.code)}, key);
}

}  // namespace symcheck
