// Key events to PC key words: the tables of the keys that type no character, then the rules for
// Alt, Ctrl and Shift on the keys that do.
#include "platform/windows/keys.h"

#include "platform/pc/cp437.h"
#include "platform/terminal/key_decoder.h"

namespace symcheck {

namespace {

// The scan codes an extended key gives alone, with Shift, with Ctrl and with Alt.
struct ExtendedKey {
  std::uint16_t virtual_key;
  std::uint8_t plain;
  std::uint8_t shift;
  std::uint8_t ctrl;
  std::uint8_t alt;
};

constexpr ExtendedKey extended_keys[] = {
    {vk_f1 + 0, 0x3B, 0x54, 0x5E, 0x68},  {vk_f1 + 1, 0x3C, 0x55, 0x5F, 0x69},
    {vk_f1 + 2, 0x3D, 0x56, 0x60, 0x6A},  {vk_f1 + 3, 0x3E, 0x57, 0x61, 0x6B},
    {vk_f1 + 4, 0x3F, 0x58, 0x62, 0x6C},  {vk_f1 + 5, 0x40, 0x59, 0x63, 0x6D},
    {vk_f1 + 6, 0x41, 0x5A, 0x64, 0x6E},  {vk_f1 + 7, 0x42, 0x5B, 0x65, 0x6F},
    {vk_f1 + 8, 0x43, 0x5C, 0x66, 0x70},  {vk_f1 + 9, 0x44, 0x5D, 0x67, 0x71},
    {vk_f1 + 10, 0x85, 0x87, 0x89, 0x8B}, {vk_f12, 0x86, 0x88, 0x8A, 0x8C},
    {vk_home, 0x47, 0x47, 0x77, 0x97},    {vk_up, 0x48, 0x48, 0x8D, 0x98},
    {vk_prior, 0x49, 0x49, 0x84, 0x99},   {vk_left, 0x4B, 0x4B, 0x73, 0x9B},
    {vk_right, 0x4D, 0x4D, 0x74, 0x9D},   {vk_end, 0x4F, 0x4F, 0x75, 0x9F},
    {vk_down, 0x50, 0x50, 0x91, 0xA0},    {vk_next, 0x51, 0x51, 0x76, 0xA1},
    {vk_insert, 0x52, 0x52, 0x92, 0xA2},  {vk_delete, 0x53, 0x53, 0x93, 0xA3},
};

// Keys that change how others are read, or that the keyboard services keep to themselves.
constexpr std::uint16_t silent_keys[] = {
    vk_shift,        vk_control,          vk_menu,         vk_pause,    vk_capital,
    vk_left_windows, vk_left_windows + 1, vk_applications, vk_num_lock, vk_scroll,
};

constexpr std::uint8_t scan_tab = 0x0F;
constexpr std::uint8_t scan_ctrl_at = 0x03;
constexpr std::uint8_t scan_alt_1 = 0x78;  // Alt-1 to Alt-9, Alt-0, Alt-minus, Alt-equals
constexpr std::uint8_t digit_row_keys = 10;

bool is_silent(std::uint16_t virtual_key) {
  if (virtual_key >= vk_left_shift && virtual_key <= vk_right_menu) return true;
  for (const std::uint16_t silent : silent_keys) {
    if (silent == virtual_key) return true;
  }
  return false;
}

bool alt_held(std::uint32_t state) {
  return (state & (console_left_alt | console_right_alt)) != 0;
}

bool ctrl_held(std::uint32_t state) {
  return (state & (console_left_ctrl | console_right_ctrl)) != 0;
}

bool shift_held(std::uint32_t state) {
  return (state & console_shift) != 0;
}

const ExtendedKey* extended_key_of(std::uint16_t virtual_key) {
  for (const ExtendedKey& extended : extended_keys) {
    if (extended.virtual_key == virtual_key) return &extended;
  }
  return nullptr;
}

std::uint8_t extended_scan(const ExtendedKey& extended, std::uint32_t state) {
  if (alt_held(state)) return extended.alt;
  if (ctrl_held(state)) return extended.ctrl;
  if (shift_held(state)) return extended.shift;
  return extended.plain;
}

// Alt with a letter gives the letter key's scan code; with the digit row, scan codes of their own.
bool alt_form(const ConsoleKeyEvent& event, KeyWord& key) {
  const std::uint16_t vk = event.virtual_key;
  std::uint8_t scan = 0;
  if (vk >= vk_a && vk <= vk_z) {
    scan = key_word_of_character(static_cast<std::uint8_t>(vk - vk_a + 'a')).scan;
  } else if (vk > vk_0 && vk <= vk_9) {
    scan = static_cast<std::uint8_t>(scan_alt_1 + (vk - vk_0 - 1));
  } else if (vk == vk_0) {
    scan = scan_alt_1 + digit_row_keys - 1;
  } else if (vk == vk_oem_minus) {
    scan = scan_alt_1 + digit_row_keys;
  } else if (vk == vk_oem_plus) {
    scan = scan_alt_1 + digit_row_keys + 1;
  } else {
    return false;  // Alt with any other key gives nothing through function 00h
  }
  key = {0, scan};
  return true;
}

// A character typed: ASCII with the scan code of its key (the console's, or the US keyboard's
// when the console reports none), any other character as its code page 437 code with scan 0.
bool character_form(const ConsoleKeyEvent& event, KeyWord& key) {
  constexpr std::uint16_t first_non_ascii = 0x80;
  if (event.character >= first_non_ascii) {
    const int code = cp437_from_unicode(event.character);
    if (code < 0) return false;
    key = {static_cast<std::uint8_t>(code), 0};
    return true;
  }
  const auto character = static_cast<std::uint8_t>(event.character);
  key = key_word_of_character(character);
  if (event.scan != 0 && event.scan <= 0xFF) key.scan = static_cast<std::uint8_t>(event.scan);
  return true;
}

// The keys whose virtual-key code is the control character they type. Wine's console reports Esc
// without its character; Windows gives it.
bool is_control_character_key(std::uint16_t virtual_key) {
  return virtual_key == vk_back || virtual_key == vk_tab || virtual_key == vk_return ||
         virtual_key == vk_escape;
}

bool is_surrogate(std::uint16_t unit) {
  return unit >= 0xD800 && unit <= 0xDFFF;
}

}  // namespace

bool pc_key_word(const ConsoleKeyEvent& event, KeyWord& key) {
  // A character entered on the keypad with Alt held arrives with the release of Alt.
  if (!event.key_down) {
    if (event.virtual_key != vk_menu || event.character == 0) return false;
    const int code = cp437_from_unicode(event.character);
    if (code < 0) return false;
    key = {static_cast<std::uint8_t>(code), 0};
    return true;
  }
  if (is_silent(event.virtual_key)) return false;
  if (const ExtendedKey* extended = extended_key_of(event.virtual_key)) {
    key = {0, extended_scan(*extended, event.control_state)};
    return true;
  }
  const std::uint32_t state = event.control_state;
  // Ctrl with Alt is AltGr on many keyboards: the character it types stands.
  if (alt_held(state) && !ctrl_held(state)) return alt_form(event, key);
  if (event.virtual_key == vk_tab && shift_held(state)) {
    key = {0, scan_tab};
    return true;
  }
  if (event.character != 0) {
    if (is_surrogate(event.character)) return false;
    return character_form(event, key);
  }
  if (event.virtual_key == vk_2 && ctrl_held(state)) {
    key = {0, scan_ctrl_at};
    return true;
  }
  if (!is_control_character_key(event.virtual_key)) return false;
  ConsoleKeyEvent typed = event;
  typed.character = event.virtual_key;
  return character_form(typed, key);
}

}  // namespace symcheck
