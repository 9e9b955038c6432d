// Key events to PC key words: the virtual-key code of each PC key, then the PC's rule from a key
// and the character the console's layout typed to its key word (platform/pc/key_press.h).
#include "platform/windows/keys.h"

#include "platform/pc/cp437.h"
#include "platform/pc/key_press.h"
#include "platform/pc/keyboard.h"

namespace symcheck {

namespace {

// The keys whose key word the PC keyboard decides alone, whatever the layout types on them.
struct VirtualKey {
  std::uint16_t virtual_key;
  PcKey key;
};

// clang-format off
constexpr VirtualKey named_keys[] = {
    {vk_escape, PcKey::escape},        {vk_back, PcKey::backspace},     {vk_tab, PcKey::tab},
    {vk_return, PcKey::enter},         {vk_space, PcKey::space},
    {vk_f1 + 0, PcKey::f1},            {vk_f1 + 1, PcKey::f2},          {vk_f1 + 2, PcKey::f3},
    {vk_f1 + 3, PcKey::f4},            {vk_f1 + 4, PcKey::f5},          {vk_f1 + 5, PcKey::f6},
    {vk_f1 + 6, PcKey::f7},            {vk_f1 + 7, PcKey::f8},          {vk_f1 + 8, PcKey::f9},
    {vk_f1 + 9, PcKey::f10},           {vk_f1 + 10, PcKey::f11},        {vk_f12, PcKey::f12},
    {vk_home, PcKey::home},            {vk_up, PcKey::up},              {vk_prior, PcKey::page_up},
    {vk_left, PcKey::left},            {vk_right, PcKey::right},        {vk_end, PcKey::end},
    {vk_down, PcKey::down},            {vk_next, PcKey::page_down},     {vk_insert, PcKey::insert},
    {vk_delete, PcKey::del},
    {vk_numpad0 + 0, PcKey::keypad_0}, {vk_numpad0 + 1, PcKey::keypad_1},
    {vk_numpad0 + 2, PcKey::keypad_2}, {vk_numpad0 + 3, PcKey::keypad_3},
    {vk_numpad0 + 4, PcKey::keypad_4}, {vk_numpad0 + 5, PcKey::keypad_5},
    {vk_numpad0 + 6, PcKey::keypad_6}, {vk_numpad0 + 7, PcKey::keypad_7},
    {vk_numpad0 + 8, PcKey::keypad_8}, {vk_numpad0 + 9, PcKey::keypad_9},
    {vk_multiply, PcKey::keypad_star}, {vk_add, PcKey::keypad_plus},
    {vk_subtract, PcKey::keypad_minus}, {vk_decimal, PcKey::keypad_point},
    {vk_divide, PcKey::keypad_slash},
};

// The punctuation keys, by the character the US layout gives them alone.
constexpr struct {
  std::uint16_t virtual_key;
  char character;
} punctuation_keys[] = {
    {vk_oem_1, ';'}, {vk_oem_plus, '='}, {vk_oem_comma, ','}, {vk_oem_minus, '-'},
    {vk_oem_period, '.'}, {vk_oem_2, '/'}, {vk_oem_3, '`'}, {vk_oem_4, '['}, {vk_oem_5, '\\'},
    {vk_oem_6, ']'}, {vk_oem_7, '\''},
};
// clang-format on

// Keys that change how others are read, or that the keyboard services keep to themselves.
constexpr std::uint16_t silent_keys[] = {
    vk_shift,        vk_control,          vk_menu,         vk_pause,    vk_capital,
    vk_left_windows, vk_left_windows + 1, vk_applications, vk_num_lock, vk_scroll,
};

constexpr std::uint16_t last_scan = 0xFF;

bool is_silent(std::uint16_t virtual_key) {
  if (virtual_key >= vk_left_shift && virtual_key <= vk_right_menu) return true;
  for (const std::uint16_t silent : silent_keys) {
    if (silent == virtual_key) return true;
  }
  return false;
}

KeyModifiers modifiers_of(std::uint32_t state) {
  return {.shift = (state & console_shift) != 0,
          .ctrl = (state & (console_left_ctrl | console_right_ctrl)) != 0,
          .alt = (state & (console_left_alt | console_right_alt)) != 0};
}

// The PC key of a virtual-key code: a named key, or a letter, a digit of the top row or a
// punctuation key by the character it has on the US layout; PcKey::none for any other code.
PcKey pc_key_of(std::uint16_t virtual_key) {
  for (const VirtualKey& named : named_keys) {
    if (named.virtual_key == virtual_key) return named.key;
  }
  PcKey key = PcKey::none;
  if (virtual_key >= vk_a && virtual_key <= vk_z) {
    pc_key_of_character(static_cast<std::uint8_t>(virtual_key - vk_a + 'a'), key);
  } else if (virtual_key >= vk_0 && virtual_key <= vk_9) {
    pc_key_of_character(static_cast<std::uint8_t>(virtual_key), key);
  }
  for (const auto& punctuation : punctuation_keys) {
    if (punctuation.virtual_key == virtual_key) {
      pc_key_of_character(static_cast<std::uint8_t>(punctuation.character), key);
    }
  }
  return key;
}

// A code typed on the keypad with Alt held arrives with the release of Alt, whatever the code:
// below 32 too, as on the PC.
bool alt_keypad_code(const ConsoleKeyEvent& event, KeyWord& key) {
  if (event.virtual_key != vk_menu || event.character == 0) return false;
  const int code = cp437_from_unicode(event.character);
  if (code < 0) return false;
  key = {static_cast<std::uint8_t>(code), 0};
  return true;
}

}  // namespace

// Wine's console turns a terminal's ESC DEL, Alt-Backspace, into DEL with Ctrl and Alt, which the
// rule's AltGr leaves to the key.
bool console_key_word(const ConsoleKeyEvent& event, KeyWord& key) {
  if (!event.key_down) return alt_keypad_code(event, key);
  if (is_silent(event.virtual_key)) return false;
  const auto scan =
      event.scan <= last_scan ? static_cast<std::uint8_t>(event.scan) : std::uint8_t{0};
  return key_word_of_press(
      {pc_key_of(event.virtual_key), modifiers_of(event.control_state), event.character, scan},
      key);
}

}  // namespace symcheck
