// Browser keys to PC key words. A keydown is the same record as a Windows console's key event
// (a key, its scan code, the character typed, the shift keys), so the browser's codes and key
// names become the console's virtual keys, scan codes and characters, and the Windows form's
// rules over the PC keyboard's one table (platform/pc/keyboard.h) decide the key word.
#include "platform/web/keys.h"

#include "platform/pc/keyboard.h"
#include "platform/windows/keys.h"

namespace symcheck {

namespace {

// The keys that type no printable character, by the browser's key names (the keypad's keys with
// Num Lock off have the names of the keys they double as).
struct NamedKey {
  const char* name;
  std::uint16_t virtual_key;
  std::uint8_t character;       // the control character the key types, 0 for none
  std::uint8_t ctrl_character;  // and with Ctrl held
};

constexpr NamedKey named_keys[] = {
    {"Enter", vk_return, 13, 10},  {"Backspace", vk_back, 8, 127}, {"Tab", vk_tab, 9, 0},
    {"Escape", vk_escape, 27, 27}, {"ArrowUp", vk_up, 0, 0},       {"ArrowDown", vk_down, 0, 0},
    {"ArrowLeft", vk_left, 0, 0},  {"ArrowRight", vk_right, 0, 0}, {"Home", vk_home, 0, 0},
    {"End", vk_end, 0, 0},         {"PageUp", vk_prior, 0, 0},     {"PageDown", vk_next, 0, 0},
    {"Insert", vk_insert, 0, 0},   {"Delete", vk_delete, 0, 0},
};

// The physical keys by the browser's codes, which name them by where they lie on the US
// keyboard: the PC's scan code of each, as the keyboard reports it whatever the layout.
struct PhysicalKey {
  const char* code;
  std::uint8_t scan;
};

constexpr PhysicalKey physical_keys[] = {
    {"Escape", 0x01},         {"Minus", 0x0C},         {"Equal", 0x0D},
    {"Backspace", 0x0E},      {"Tab", 0x0F},           {"BracketLeft", 0x1A},
    {"BracketRight", 0x1B},   {"Enter", 0x1C},         {"Semicolon", 0x27},
    {"Quote", 0x28},          {"Backquote", 0x29},     {"Backslash", 0x2B},
    {"Comma", 0x33},          {"Period", 0x34},        {"Slash", 0x35},
    {"Space", 0x39},          {"IntlBackslash", 0x56}, {"NumpadMultiply", 0x37},
    {"Numpad7", 0x47},        {"Numpad8", 0x48},       {"Numpad9", 0x49},
    {"NumpadSubtract", 0x4A}, {"Numpad4", 0x4B},       {"Numpad5", 0x4C},
    {"Numpad6", 0x4D},        {"NumpadAdd", 0x4E},     {"Numpad1", 0x4F},
    {"Numpad2", 0x50},        {"Numpad3", 0x51},       {"Numpad0", 0x52},
    {"NumpadDecimal", 0x53},  {"NumpadEnter", 0x1C},   {"NumpadDivide", 0x35},
};

// The letter keys' scan codes, KeyA to KeyZ, and the digit row's, Digit1 to Digit9 then Digit0.
constexpr std::uint8_t letter_scans[] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                         0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                         0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
constexpr std::uint8_t scan_digit_1 = 0x02;
constexpr std::uint8_t scan_digit_0 = 0x0B;

constexpr std::uint32_t first_surrogate = 0xD800;
constexpr std::uint32_t last_surrogate = 0xDFFF;
constexpr std::uint32_t last_basic_plane = 0xFFFF;
constexpr int function_keys = 12;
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

// The virtual key that the Alt forms go by: the letters, the digit row, minus and equals.
std::uint16_t virtual_key_of(const BrowserText& code) {
  const int letter = letter_of(code);
  if (letter >= 0) return static_cast<std::uint16_t>(vk_a + letter);
  const int digit = numbered(code, "Digit");
  if (digit >= 0 && digit < digits) return static_cast<std::uint16_t>(vk_0 + digit);
  if (same(code, "Minus")) return vk_oem_minus;
  if (same(code, "Equal")) return vk_oem_plus;
  return 0;
}

std::uint8_t scan_of(const BrowserText& code) {
  const int letter = letter_of(code);
  if (letter >= 0) return letter_scans[letter];
  const int digit = numbered(code, "Digit");
  if (digit == 0) return scan_digit_0;
  if (digit > 0 && digit < digits) return static_cast<std::uint8_t>(scan_digit_1 + digit - 1);
  for (const PhysicalKey& physical : physical_keys) {
    if (same(code, physical.code)) return physical.scan;
  }
  return 0;
}

const NamedKey* named_key_of(const BrowserText& key) {
  for (const NamedKey& named : named_keys) {
    if (same(key, named.name)) return &named;
  }
  return nullptr;
}

std::uint16_t function_key_of(const BrowserText& key) {
  const int number = numbered(key, "F");
  if (number < 1 || number > function_keys) return 0;
  return static_cast<std::uint16_t>(vk_f1 + number - 1);
}

std::uint32_t console_state(std::uint32_t modifiers) {
  std::uint32_t state = 0;
  if ((modifiers & browser_shift) != 0) state |= console_shift;
  if ((modifiers & browser_ctrl) != 0) state |= console_left_ctrl;
  if ((modifiers & browser_alt) != 0) state |= console_left_alt;
  return state;
}

// Ctrl with a letter or one of @ [ \ ] ^ _ types the control character of its ASCII code, as the
// console reports it; Ctrl with Alt is AltGr, whose character stands.
std::uint32_t typed_character(const BrowserKey& event) {
  const bool ctrl_only = (event.modifiers & (browser_ctrl | browser_alt)) == browser_ctrl;
  const std::uint32_t character = event.character;
  if (!ctrl_only) return character;
  if (character >= 'a' && character <= 'z') return character - 'a' + 1;
  if (character >= '@' && character <= '_') return character - '@';
  return 0;
}

// The console's key event for the keydown, false for a character outside the basic plane.
bool console_event_of(const BrowserKey& event, ConsoleKeyEvent& console) {
  if (event.character > last_basic_plane) return false;
  if (event.character >= first_surrogate && event.character <= last_surrogate) return false;
  console = {true, virtual_key_of(event.code), scan_of(event.code),
             static_cast<std::uint16_t>(typed_character(event)), console_state(event.modifiers)};
  if (event.character != 0) return true;
  if (const NamedKey* named = named_key_of(event.key)) {
    const bool ctrl = (event.modifiers & browser_ctrl) != 0;
    console.virtual_key = named->virtual_key;
    console.character = ctrl ? named->ctrl_character : named->character;
  } else if (const std::uint16_t function = function_key_of(event.key)) {
    console.virtual_key = function;
  }
  return true;
}

}  // namespace

bool browser_key_word(const BrowserKey& event, KeyWord& key) {
  if ((event.modifiers & browser_meta) != 0) return false;
  ConsoleKeyEvent console{};
  if (!console_event_of(event, console)) return false;
  if (console.virtual_key == 0 && console.character == 0) return false;
  return pc_key_word(console, key) && !enhanced_only(key);
}

}  // namespace symcheck
