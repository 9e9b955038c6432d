// A browser's keydown as the PC's key word. The page passes the KeyboardEvent's code (the
// physical key, such as "KeyA" or "Numpad4"), its key (the character typed, or a name such as
// "ArrowLeft" or "Enter"), the character typed as a code point, and the modifiers held.
#pragma once

#include <cstdint>

#include "platform/keyboard_bios.h"

namespace symcheck {

inline constexpr std::uint32_t browser_shift = 1;
inline constexpr std::uint32_t browser_ctrl = 2;
inline constexpr std::uint32_t browser_alt = 4;
inline constexpr std::uint32_t browser_meta = 8;

struct BrowserText {
  const char* bytes;
  std::uint32_t length;
};

struct BrowserKey {
  BrowserText code;
  BrowserText key;
  std::uint32_t character;  // the Unicode character of a key that types one, otherwise 0
  std::uint32_t modifiers;
};

// True when the key gives a key word through interrupt 16h function 00h, which is stored in key.
bool browser_key_word(const BrowserKey& event, KeyWord& key);

}  // namespace symcheck
