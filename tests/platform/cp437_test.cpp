// Code page 437 in both directions.
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace symcheck {
namespace {

// Checks the code page tables in both directions: cp437_glyph from a code to its UTF-8 glyph, and
// cp437_from_unicode from a code point to its code. glyph_text and decode turn a glyph into a
// string and then into a code point, so that the output of the first function can be fed to the
// second. The written-out tables pin single pairs, because a round trip alone would also pass if
// both directions shared the same mistake.
std::string glyph_text(std::uint8_t code) {
  const Utf8Glyph glyph = cp437_glyph(code);
  return std::string(glyph.bytes, glyph.length);
}

// Decodes one UTF-8 character, checking that it is well formed and as short as it can be.
std::uint32_t decode(const std::string& text) {
  // An empty text reads as the terminating NUL here and then fails the size check below.
  const auto first = static_cast<unsigned char>(text[0]);
  if (first < 0x80) {
    EXPECT_EQ(text.size(), 1u);
    return first;
  }
  const std::size_t length = first >= 0xE0 ? 3 : 2;
  EXPECT_EQ(text.size(), length);
  // The lead byte gives its low four or five bits: C3 A9 starts with 3, and 3 << 6 | 0x29 is 0xE9.
  std::uint32_t code_point = first & (length == 3 ? 0x0F : 0x1F);
  for (std::size_t index = 1; index < length; ++index) {
    const auto next = static_cast<unsigned char>(text[index]);
    EXPECT_EQ(next & 0xC0, 0x80);
    code_point = code_point << 6 | (next & 0x3F);
  }
  // A smaller value would have fitted in fewer bytes, so this catches overlong forms.
  EXPECT_GE(code_point, length == 3 ? 0x800u : 0x80u);
  return code_point;
}

struct GlyphCase {
  std::uint8_t code;
  const char* glyph;
};

const GlyphCase glyph_cases[] = {
    {0x00, " "},      {0x01, "\u263A"}, {0x02, "\u263B"}, {0x03, "\u2665"}, {0x07, "\u2022"},
    {0x08, "\u25D8"}, {0x0A, "\u25D9"}, {0x0D, "\u266A"}, {0x1A, "\u2192"}, {0x1B, "\u2190"},
    {0x1F, "\u25BC"}, {0x20, " "},      {'A', "A"},       {'~', "~"},       {0x7F, "\u2302"},
    {0x80, "\u00C7"}, {0x82, "\u00E9"}, {0x9E, "\u20A7"}, {0xB0, "\u2591"}, {0xC9, "\u2554"},
    {0xDB, "\u2588"}, {0xE1, "\u00DF"}, {0xEA, "\u03A9"}, {0xF9, "\u2219"}, {0xFE, "\u25A0"},
    {0xFF, " "},
};

TEST(Cp437Glyph, ShowsThePcsGlyphs) {
  for (const GlyphCase& glyph : glyph_cases) {
    // The cast to int makes the message show a number; a uint8_t would print as a character.
    EXPECT_EQ(glyph_text(glyph.code), glyph.glyph) << "code " << int{glyph.code};
  }
}

TEST(Cp437Glyph, ControlCodesShowAsTheirPcGlyphsInOrder) {
  const std::string expected =
      "\u263A\u263B\u2665\u2666\u2663\u2660\u2022\u25D8\u25CB\u25D9\u2642\u2640\u266A\u266B"
      "\u263C\u25BA\u25C4\u2195\u203C\u00B6\u00A7\u25AC\u21A8\u2191\u2193\u2192\u2190\u221F"
      "\u2194\u25B2\u25BC";
  std::string shown;
  for (std::uint8_t code = 1; code < 0x20; ++code) shown += glyph_text(code);
  EXPECT_EQ(shown, expected);
}

TEST(Cp437Glyph, EveryCodeIsOneWellFormedCharacterAndAllButTheBlanksDiffer) {
  std::set<std::uint32_t> seen;
  // An int counter, since a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int code = 0; code < 256; ++code) {
    const std::uint32_t code_point = decode(glyph_text(static_cast<std::uint8_t>(code)));
    if (code == 0x00 || code == 0xFF) {
      EXPECT_EQ(code_point, 0x20u);
      continue;
    }
    EXPECT_TRUE(seen.insert(code_point).second) << "code " << code << " repeats a glyph";
  }
  // 256 codes less the two skipped ones. The space at 0x20 is among them, so no further code may
  // show a blank.
  EXPECT_EQ(seen.size(), 254u);
}

TEST(Cp437FromUnicode, EveryGlyphLeadsBackToItsCode) {
  // 0x00 and 0xFF are left out because their glyph is a blank, which leads to 0x20 and not back to
  // them.
  for (int code = 1; code < 0xFF; ++code) {
    if (code == 0x20) continue;
    const std::uint32_t code_point = decode(glyph_text(static_cast<std::uint8_t>(code)));
    if (code < 0x20 || code == 0x7F) {
      // A control code's glyph maps to the code, as does the control character itself.
      EXPECT_EQ(cp437_from_unicode(code_point), code);
      EXPECT_EQ(cp437_from_unicode(static_cast<std::uint32_t>(code)), code);
    } else {
      EXPECT_EQ(cp437_from_unicode(code_point), code) << "code " << code;
    }
  }
}

struct UnicodeCase {
  std::uint32_t code_point;
  int code;
};

// Several characters may share a code: U+03B2 gives 0xE1, whose glyph is U+00DF. A character
// without a code gives -1.
const UnicodeCase unicode_cases[] = {
    {0x0000, 0x00}, {0x0009, 0x09}, {0x0020, 0x20}, {0x0041, 0x41}, {0x007F, 0x7F}, {0x00A0, 0xFF},
    {0x00E9, 0x82}, {0x00FF, 0x98}, {0x03B2, 0xE1}, {0x03BC, 0xE6}, {0x2126, 0xEA}, {0x00C0, -1},
    {0x0080, -1},   {0x20AC, -1},   {0x1F600, -1},  {0x263A, 0x01}, {0x2302, 0x7F},
};

TEST(Cp437FromUnicode, KnownAndUnknownCharacters) {
  for (const UnicodeCase& unicode : unicode_cases) {
    EXPECT_EQ(cp437_from_unicode(unicode.code_point), unicode.code)
        << "U+" << std::hex << unicode.code_point;
  }
}

}  // namespace
}  // namespace symcheck
