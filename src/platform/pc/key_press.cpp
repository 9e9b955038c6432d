// The rule from a host's key to the PC's key word.
#include "platform/pc/key_press.h"

namespace symcheck {

namespace {

constexpr std::uint32_t first_printable = 0x20;
constexpr std::uint32_t delete_character = 0x7F;
constexpr std::uint32_t first_non_ascii = 0x80;
constexpr std::uint32_t first_surrogate = 0xD800;
constexpr std::uint32_t last_surrogate = 0xDFFF;
constexpr std::uint32_t last_basic_plane = 0xFFFF;

// Esc, Backspace, Tab and Enter, and every key from the keypad's * on: Space, the function keys,
// the keypad and the cursor block.
bool decided_alone(PcKey key) {
  return key == PcKey::escape || key == PcKey::backspace || key == PcKey::tab ||
         key == PcKey::enter ||
         static_cast<std::uint8_t>(key) >= static_cast<std::uint8_t>(PcKey::keypad_star);
}

bool is_keypad_digit(PcKey key) {
  return key >= PcKey::keypad_7 && key <= PcKey::keypad_point && key != PcKey::keypad_minus &&
         key != PcKey::keypad_plus;
}

// The typing key of the press: the one the host named, or else the US key that types its ASCII
// character.
bool typing_key_of(const KeyPress& press, PcKey& key) {
  if (press.key != PcKey::none) {
    key = press.key;
    return true;
  }
  return press.character < first_non_ascii &&
         pc_key_of_character(static_cast<std::uint8_t>(press.character), key);
}

std::uint32_t typed_with_ctrl(std::uint32_t character) {
  if (character < first_printable) return character;
  if (character >= 'a' && character <= 'z') return character - 'a' + 1;
  if (character >= '@' && character <= '_') return character - '@';
  return 0;
}

bool character_form(std::uint32_t character, std::uint8_t scan, KeyWord& word) {
  if (character >= first_non_ascii) return key_word_of_glyph(character, word);
  word = key_word_of_character(static_cast<std::uint8_t>(character));
  if (scan != 0) word.scan = scan;
  return true;
}

bool is_unit_of_a_pair(std::uint32_t character) {
  return character >= first_surrogate && character <= last_surrogate;
}

}  // namespace

bool key_word_of_press(const KeyPress& press, KeyWord& word) {
  KeyModifiers held = press.held;
  if (is_unit_of_a_pair(press.character) || press.character > last_basic_plane) return false;
  if (held.alt && held.ctrl && press.character >= first_printable &&
      press.character != delete_character) {
    return character_form(press.character, press.scan, word);
  }
  if (press.key != PcKey::none && decided_alone(press.key)) {
    if (is_keypad_digit(press.key) && !held.alt && !held.ctrl) held.shift = false;
    return key_word_of_key(press.key, held, word);
  }
  PcKey key{};
  const bool typing_key = typing_key_of(press, key);
  if (held.alt) return typing_key && key_word_of_key(key, held, word);
  const std::uint32_t character = held.ctrl ? typed_with_ctrl(press.character) : press.character;
  if (character != 0) return character_form(character, press.scan, word);
  return held.ctrl && typing_key && key_word_of_key(key, held, word);
}

}  // namespace symcheck
