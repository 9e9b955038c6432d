// Code page 437, the PC's character set, in both directions.
#pragma once

#include <cstdint>

namespace symcheck {

// The Unicode character of the glyph of a code (NUL and 255 show as blanks); every one lies in
// the basic plane.
std::uint32_t cp437_code_point(std::uint8_t code);

// The UTF-8 bytes of the glyph of a code (NUL and 255 show as blanks): 1 to 3 bytes.
struct Utf8Glyph {
  char bytes[4];
  std::uint8_t length;
};
Utf8Glyph cp437_glyph(std::uint8_t code);

// The code whose glyph is this Unicode character, or -1 when code page 437 has none.
int cp437_from_unicode(std::uint32_t code_point);

}  // namespace symcheck
