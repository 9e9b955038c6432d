// Browser keys to PC key words: the browser's key names become the console's virtual keys and
// characters, which the one key table turns into key words.
#include "platform/web/keys.h"

#include "platform/windows/keys.h"

namespace symcheck {

namespace {

struct NamedKey {
  const char* name;
  std::uint16_t virtual_key;
  std::uint8_t character;       // the control character the key types, 0 for none
  std::uint8_t ctrl_character;  // and with Ctrl held
};

// The keys that type no printable character, by the browser's key names (Numpad keys with Num
// Lock off have the names of the keys they double as), and the character keys whose virtual key
// the Alt and Ctrl forms need.
constexpr NamedKey named_keys[] = {
    {"Enter", vk_return, 13, 10},  {"Backspace", vk_back, 8, 127}, {"Tab", vk_tab, 9, 0},
    {"Escape", vk_escape, 27, 27}, {"ArrowUp", vk_up, 0, 0},       {"ArrowDown", vk_down, 0, 0},
    {"ArrowLeft", vk_left, 0, 0},  {"ArrowRight", vk_right, 0, 0}, {"Home", vk_home, 0, 0},
    {"End", vk_end, 0, 0},         {"PageUp", vk_prior, 0, 0},     {"PageDown", vk_next, 0, 0},
    {"Insert", vk_insert, 0, 0},   {"Delete", vk_delete, 0, 0},    {"Minus", vk_oem_minus, 0, 0},
    {"Equal", vk_oem_plus, 0, 0},
};

constexpr std::uint32_t first_surrogate = 0xD800;
constexpr std::uint32_t last_surrogate = 0xDFFF;
constexpr std::uint32_t last_basic_plane = 0xFFFF;
constexpr std::uint8_t last_standard_scan = 0x84;
constexpr std::uint8_t enhanced_character = 0xF0;
constexpr int function_keys = 12;
constexpr int letters = 26;
constexpr int digits = 10;

bool same_name(const BrowserKey& event, const char* name) {
  std::uint32_t k = 0;
  for (; k < event.name_length && name[k] != '\0'; ++k) {
    if (event.name[k] != name[k]) return false;
  }
  return k == event.name_length && name[k] == '\0';
}

bool has_prefix(const BrowserKey& event, const char* prefix, std::uint32_t& length) {
  for (length = 0; prefix[length] != '\0'; ++length) {
    if (length >= event.name_length || event.name[length] != prefix[length]) return false;
  }
  return true;
}

// The number behind a name's prefix ("F12" is 12 behind "F"), or -1.
int numbered(const BrowserKey& event, const char* prefix) {
  std::uint32_t k = 0;
  if (!has_prefix(event, prefix, k) || k == event.name_length) return -1;
  int number = 0;
  for (; k < event.name_length; ++k) {
    if (event.name[k] < '0' || event.name[k] > '9') return -1;
    number = number * 10 + (event.name[k] - '0');
  }
  return number;
}

// The virtual key of the codes of a letter ("KeyA"), a digit ("Digit1") or a function key.
std::uint16_t virtual_key_of_code(const BrowserKey& event) {
  std::uint32_t length = 0;
  if (has_prefix(event, "Key", length) && event.name_length == length + 1) {
    const int letter = event.name[length] - 'A';
    if (letter >= 0 && letter < letters) return static_cast<std::uint16_t>(vk_a + letter);
  }
  const int digit = numbered(event, "Digit");
  if (digit >= 0 && digit < digits) return static_cast<std::uint16_t>(vk_0 + digit);
  const int function = numbered(event, "F");
  if (function >= 1 && function <= function_keys) {
    return static_cast<std::uint16_t>(vk_f1 + function - 1);
  }
  return 0;
}

const NamedKey* named_key_of(const BrowserKey& event) {
  for (const NamedKey& named : named_keys) {
    if (same_name(event, named.name)) return &named;
  }
  return nullptr;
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

// Function 00h passes over what only the enhanced keyboard has.
bool standard_keyboard_has(const KeyWord& key) {
  return key.scan <= last_standard_scan && !(key.character == enhanced_character && key.scan != 0);
}

}  // namespace

bool browser_key_word(const BrowserKey& event, KeyWord& key) {
  if ((event.modifiers & browser_meta) != 0) return false;
  if (event.character >= first_surrogate && event.character <= last_surrogate) return false;
  if (event.character > last_basic_plane) return false;
  ConsoleKeyEvent console{true, virtual_key_of_code(event), 0,
                          static_cast<std::uint16_t>(typed_character(event)),
                          console_state(event.modifiers)};
  if (const NamedKey* named = named_key_of(event)) {
    const bool ctrl = (event.modifiers & browser_ctrl) != 0;
    console.virtual_key = named->virtual_key;
    if (event.character == 0) console.character = ctrl ? named->ctrl_character : named->character;
  }
  if (console.virtual_key == 0 && console.character == 0) return false;
  return pc_key_word(console, key) && standard_keyboard_has(key);
}

}  // namespace symcheck
