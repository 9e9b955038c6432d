// The PC's keyboard: one row per key, with the key word the keyboard interrupt stores for it
// alone, with Shift, with Ctrl and with Alt on the US layout, and the rule by which interrupt 16h
// function 00h, the key read the system uses, passes over what only the enhanced keyboard has.
// Every hosted form names the PC key its host reported and takes the key word from here (a host
// that reports a key with the character its layout typed goes through key_press.h), so the forms
// cannot disagree on a key.
#pragma once

#include <cstdint>

#include "platform/keyboard_bios.h"

namespace symcheck {

// A key of the PC's keyboard, by the scan code it sends. The keys that the enhanced keyboard
// doubles (the separate cursor block, the keypad's Enter and /) send theirs behind an E0h
// prefix, which is the extended bit here. The typing keys have no names of their own:
// pc_key_of_character finds them; the comma is named for the terminal's keypad comma.
enum class PcKey : std::uint8_t {
  none = 0x00,  // no key of the PC's: a host that reports a character alone
  escape = 0x01,
  backspace = 0x0E,
  tab = 0x0F,
  enter = 0x1C,
  comma = 0x33,
  keypad_star = 0x37,
  space = 0x39,
  f1 = 0x3B,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  keypad_7 = 0x47,
  keypad_8,
  keypad_9,
  keypad_minus,
  keypad_4,
  keypad_5,
  keypad_6,
  keypad_plus,
  keypad_1,
  keypad_2,
  keypad_3,
  keypad_0,
  keypad_point,
  f11 = 0x57,
  f12,
  keypad_enter = 0x80 | 0x1C,
  keypad_slash = 0x80 | 0x35,
  home = 0x80 | 0x47,
  up,
  page_up,
  left = 0x80 | 0x4B,
  right = 0x80 | 0x4D,
  end = 0x80 | 0x4F,
  down,
  page_down,
  insert,
  del,
};

// The shift keys held with a key. With several, Alt counts before Ctrl before Shift, as on the
// PC.
struct KeyModifiers {
  bool shift;
  bool ctrl;
  bool alt;
};

// The key word function 00h gives for the key with these modifiers held; false where it gives
// none: the PC has no key word for the combination, or only the enhanced keyboard has one.
bool key_word_of_key(PcKey key, KeyModifiers held, KeyWord& word);

// The scan code the key sends, without the E0h prefix of the keys the enhanced keyboard doubles;
// 0 for PcKey::none.
std::uint8_t scan_code_of_key(PcKey key);

// The typing key that gives this character on the US layout, alone or with Shift; false for a
// character no typing key gives that way (control codes, codes from 127 on).
bool pc_key_of_character(std::uint8_t character, PcKey& key);

// The key word of a character typed on the PC's US keyboard: codes 0-127 with the scan code of
// their key (Ctrl-letters that of the letter, Enter 1Ch, Esc 01h, Backspace 0Eh, Tab 0Fh, DEL
// that of Ctrl-Backspace), other codes with scan code 0, as Alt and the keypad enter them.
KeyWord key_word_of_character(std::uint8_t character);

// The key word of a character beyond ASCII, typed or pasted: its code page 437 code with scan
// code 0. False for a character without a code and for the glyphs of the control codes: a pasted
// ☺ or ♪ is not Ctrl-A or Enter.
bool key_word_of_glyph(std::uint32_t code_point, KeyWord& word);

// Whether function 00h passes over a stored keystroke: a scan code above 84h, or F0h beside a
// scan code, are what only the enhanced keyboard's function 10h gives.
bool enhanced_only(KeyWord stored);

}  // namespace symcheck
