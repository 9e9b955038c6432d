// Code page 437: the Unicode character of the glyph of each of the 256 codes, encoded as UTF-8
// for the terminal, and the way back for the keyboard.
#include "platform/pc/cp437.h"

namespace symcheck {
namespace {

constexpr std::uint8_t first_ascii_glyph = 0x20;
constexpr std::uint8_t last_ascii_glyph = 0x7E;
constexpr std::uint32_t no_break_space = 0x00A0;

// The PC's glyphs for the codes that ASCII leaves to control functions, 00h to 1Fh; NUL shows
// nothing on the PC, so it is a blank here.
constexpr char16_t low_glyphs[32] = {
    u' ',      u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
    u'\u25D8', u'\u25CB', u'\u25D9', u'\u2642', u'\u2640', u'\u266A', u'\u266B', u'\u263C',
    u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6', u'\u00A7', u'\u25AC', u'\u21A8',
    u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC',
};

constexpr char16_t house_glyph = u'\u2302';  // 7Fh

// 80h to FFh: accented letters, box drawing, shades, Greek and mathematical signs. FFh is the
// no-break space, which shows as a blank.
constexpr char16_t high_glyphs[128] = {
    u'\u00C7', u'\u00FC', u'\u00E9', u'\u00E2', u'\u00E4', u'\u00E0', u'\u00E5', u'\u00E7',
    u'\u00EA', u'\u00EB', u'\u00E8', u'\u00EF', u'\u00EE', u'\u00EC', u'\u00C4', u'\u00C5',
    u'\u00C9', u'\u00E6', u'\u00C6', u'\u00F4', u'\u00F6', u'\u00F2', u'\u00FB', u'\u00F9',
    u'\u00FF', u'\u00D6', u'\u00DC', u'\u00A2', u'\u00A3', u'\u00A5', u'\u20A7', u'\u0192',
    u'\u00E1', u'\u00ED', u'\u00F3', u'\u00FA', u'\u00F1', u'\u00D1', u'\u00AA', u'\u00BA',
    u'\u00BF', u'\u2310', u'\u00AC', u'\u00BD', u'\u00BC', u'\u00A1', u'\u00AB', u'\u00BB',
    u'\u2591', u'\u2592', u'\u2593', u'\u2502', u'\u2524', u'\u2561', u'\u2562', u'\u2556',
    u'\u2555', u'\u2563', u'\u2551', u'\u2557', u'\u255D', u'\u255C', u'\u255B', u'\u2510',
    u'\u2514', u'\u2534', u'\u252C', u'\u251C', u'\u2500', u'\u253C', u'\u255E', u'\u255F',
    u'\u255A', u'\u2554', u'\u2569', u'\u2566', u'\u2560', u'\u2550', u'\u256C', u'\u2567',
    u'\u2568', u'\u2564', u'\u2565', u'\u2559', u'\u2558', u'\u2552', u'\u2553', u'\u256B',
    u'\u256A', u'\u2518', u'\u250C', u'\u2588', u'\u2584', u'\u258C', u'\u2590', u'\u2580',
    u'\u03B1', u'\u00DF', u'\u0393', u'\u03C0', u'\u03A3', u'\u03C3', u'\u00B5', u'\u03C4',
    u'\u03A6', u'\u0398', u'\u03A9', u'\u03B4', u'\u221E', u'\u03C6', u'\u03B5', u'\u2229',
    u'\u2261', u'\u00B1', u'\u2265', u'\u2264', u'\u2320', u'\u2321', u'\u00F7', u'\u2248',
    u'\u00B0', u'\u2219', u'\u00B7', u'\u221A', u'\u207F', u'\u00B2', u'\u25A0', u' ',
};

constexpr std::uint8_t first_high_code = 0x80;
constexpr std::uint8_t house_code = 0x7F;
constexpr std::uint8_t last_code = 0xFF;

// Characters that stand for a glyph under another name: the Greek letters that the PC's
// glyphs double as, and the ohm sign.
struct Alias {
  char16_t character;
  std::uint8_t code;
};
constexpr Alias aliases[] = {
    {u'\u03B2', 0xE1},  // beta, drawn as the sharp s
    {u'\u03BC', 0xE6},  // mu, drawn as the micro sign
    {u'\u2126', 0xEA},  // ohm sign, drawn as omega
};

Utf8Glyph encode_utf8(std::uint32_t code_point) {
  Utf8Glyph glyph{};
  if (code_point < 0x80) {
    glyph.bytes[0] = static_cast<char>(code_point);
    glyph.length = 1;
  } else if (code_point < 0x800) {
    glyph.bytes[0] = static_cast<char>(0xC0 | (code_point >> 6));
    glyph.bytes[1] = static_cast<char>(0x80 | (code_point & 0x3F));
    glyph.length = 2;
  } else {
    glyph.bytes[0] = static_cast<char>(0xE0 | (code_point >> 12));
    glyph.bytes[1] = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    glyph.bytes[2] = static_cast<char>(0x80 | (code_point & 0x3F));
    glyph.length = 3;
  }
  return glyph;
}

}  // namespace

std::uint32_t cp437_code_point(std::uint8_t code) {
  if (code < first_ascii_glyph) return low_glyphs[code];
  if (code <= last_ascii_glyph) return code;
  if (code == house_code) return house_glyph;
  return high_glyphs[code - first_high_code];
}

Utf8Glyph cp437_glyph(std::uint8_t code) {
  return encode_utf8(cp437_code_point(code));
}

int cp437_from_unicode(std::uint32_t code_point) {
  // ASCII, its control codes included, is the same in code page 437.
  if (code_point <= house_code) return static_cast<int>(code_point);
  if (code_point == no_break_space) return last_code;
  for (std::uint8_t code = 1; code < first_ascii_glyph; ++code) {
    if (low_glyphs[code] == code_point) return code;
  }
  if (code_point == house_glyph) return house_code;
  for (int code = first_high_code; code < last_code; ++code) {
    if (high_glyphs[code - first_high_code] == code_point) return code;
  }
  for (const Alias& alias : aliases) {
    if (alias.character == code_point) return alias.code;
  }
  return -1;
}

}  // namespace symcheck
