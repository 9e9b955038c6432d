// Code page 437 in both directions.
#include "platform/pc/cp437.h"

#include <gtest/gtest.h>

#include "harness/cp437_chart.h"

#include <set>
#include <string>

namespace symcheck {
namespace {

std::string glyph_text(std::uint8_t code) {
  const Utf8Glyph glyph = cp437_glyph(code);
  return std::string(glyph.bytes, glyph.length);
}

// Decodes one UTF-8 character, checking that it is well formed and as short as it can be.
std::uint32_t decode(const std::string& text) {
  const auto first = static_cast<unsigned char>(text[0]);
  if (first < 0x80) {
    EXPECT_EQ(text.size(), 1u);
    return first;
  }
  const std::size_t length = first >= 0xE0 ? 3 : 2;
  EXPECT_EQ(text.size(), length);
  std::uint32_t code_point = first & (length == 3 ? 0x0F : 0x1F);
  for (std::size_t index = 1; index < length; ++index) {
    const auto next = static_cast<unsigned char>(text[index]);
    EXPECT_EQ(next & 0xC0, 0x80);
    code_point = code_point << 6 | (next & 0x3F);
  }
  EXPECT_GE(code_point, length == 3 ? 0x800u : 0x80u);
  return code_point;
}

using harness::cp437_chart;
using harness::cp437_shown;


TEST(Cp437Glyph, EveryCodeShowsItsGlyphFromTheChart) {
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(decode(glyph_text(static_cast<std::uint8_t>(code))), cp437_shown(static_cast<std::uint8_t>(code)))
        << "code " << std::hex << code;
  }
}

TEST(Cp437Glyph, EveryCodeIsOneWellFormedCharacterAndAllButTheBlanksDiffer) {
  std::set<std::uint32_t> seen;
  for (int code = 0; code < 256; ++code) {
    const std::uint32_t code_point = decode(glyph_text(static_cast<std::uint8_t>(code)));
    if (code == 0x00 || code == 0xFF) {
      EXPECT_EQ(code_point, 0x20u);
      continue;
    }
    EXPECT_TRUE(seen.insert(code_point).second) << "code " << code << " repeats a glyph";
  }
  EXPECT_EQ(seen.size(), 254u);
}

// The chart's character of every code leads back to the code, NUL and the no-break space
// included; so does each control character itself.
TEST(Cp437FromUnicode, EveryCharacterOfTheChartLeadsBackToItsCode) {
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(cp437_from_unicode(cp437_chart[code]), code) << "code " << std::hex << code;
  }
  for (std::uint32_t control = 0; control < 0x20; ++control) {
    EXPECT_EQ(cp437_from_unicode(control), static_cast<int>(control));
  }
}

struct UnicodeCase {
  std::uint32_t code_point;
  int code;
};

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
