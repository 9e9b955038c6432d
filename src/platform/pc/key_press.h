// A key as a host reports it, and the one rule by which it becomes the PC's key word. A host
// names the PC key where it can (by where the key lies, or by the name it gives the key), says
// which shift keys are held, and hands the character its keyboard layout typed; the key words
// are the PC keyboard's (keyboard.h). The Windows console's key events and the browser's
// keydowns both come through here, so the two forms cannot disagree on a key.
#pragma once

#include <cstdint>

#include "platform/keyboard_bios.h"
#include "platform/pc/keyboard.h"

namespace symcheck {

struct KeyPress {
  PcKey key;  // PcKey::none when the host names no PC key
  KeyModifiers held;
  std::uint32_t character;  // the Unicode character the layout typed; 0 when it typed none
  std::uint8_t scan;        // the scan code the host reports for the key; 0 when it has none
};

// True when interrupt 16h function 00h gives a key word for the press, which is stored in word.
//   - Ctrl with Alt is AltGr on many keyboards: a printable character it types stands.
//   - Esc, Backspace, Tab, Enter, Space, the function keys, the keypad and the cursor block give
//     the PC keyboard's word for the key and the modifiers, whatever the layout types on them. A
//     host names a keypad key as its digit only while the key types the digit (its Num Lock
//     decides), so without Alt or Ctrl the digit stands, Shift held or not.
//   - Alt with a typing key (the key named, or else the US key of the ASCII character typed)
//     gives the PC's Alt word of that key.
//   - With Ctrl alone, a letter or one of @ [ \ ] ^ _ types the control code of its ASCII code
//     and any other printable character types none, as the PC's Ctrl does; a host whose layout
//     has done that already hands the control code, which stands.
//   - A character typed: ASCII with the scan code the host reports (or its US key's when it
//     reports none), any other character as its code page 437 code with scan code 0; none for a
//     character without a code, a glyph of a control code, or a half of a UTF-16 pair.
//   - Ctrl with a typing key that types nothing gives the PC's Ctrl word of the key (Ctrl-2 is
//     Ctrl-@); any other key that types nothing, a dead key say, gives none.
bool key_word_of_press(const KeyPress& press, KeyWord& word);

}  // namespace symcheck
