// The PC keyboard: the US layout of the typing keys, each key's word alone and with Shift, Ctrl
// and Alt, and function 00h's rule of what only the enhanced keyboard has.
#include "platform/pc/keyboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/key_words.h"
#include "harness/case_name.h"

namespace symcheck {
namespace {

using harness::PrintTo;

using testing::ch;
using testing::ext;
using testing::Key;

// The PC's US keyboard: each key's scan code and the characters it gives, plain and shifted.
struct LayoutKey {
  std::uint8_t scan;
  const char* characters;
};
constexpr LayoutKey us_layout[] = {
    {0x02, "1!"},  {0x03, "2@"}, {0x04, "3#"}, {0x05, "4$"}, {0x06, "5%"},  {0x07, "6^"},
    {0x08, "7&"},  {0x09, "8*"}, {0x0A, "9("}, {0x0B, "0)"}, {0x0C, "-_"},  {0x0D, "=+"},
    {0x10, "qQ"},  {0x11, "wW"}, {0x12, "eE"}, {0x13, "rR"}, {0x14, "tT"},  {0x15, "yY"},
    {0x16, "uU"},  {0x17, "iI"}, {0x18, "oO"}, {0x19, "pP"}, {0x1A, "[{"},  {0x1B, "]}"},
    {0x1E, "aA"},  {0x1F, "sS"}, {0x20, "dD"}, {0x21, "fF"}, {0x22, "gG"},  {0x23, "hH"},
    {0x24, "jJ"},  {0x25, "kK"}, {0x26, "lL"}, {0x27, ";:"}, {0x28, "'\""}, {0x29, "`~"},
    {0x2B, "\\|"}, {0x2C, "zZ"}, {0x2D, "xX"}, {0x2E, "cC"}, {0x2F, "vV"},  {0x30, "bB"},
    {0x31, "nN"},  {0x32, "mM"}, {0x33, ",<"}, {0x34, ".>"}, {0x35, "/?"},  {0x39, " "},
};

TEST(KeyWordOfCharacter, EveryPrintableAsciiHasItsKeyOfTheUsLayout) {
  std::string seen;
  for (const LayoutKey& key : us_layout) {
    for (const char* c = key.characters; *c != '\0'; ++c) {
      const KeyWord word = key_word_of_character(static_cast<std::uint8_t>(*c));
      EXPECT_EQ(word.character, static_cast<std::uint8_t>(*c));
      EXPECT_EQ(word.scan, key.scan) << "character " << *c;
      seen += *c;
    }
  }
  // The table itself holds each of the 95 printable characters once.
  std::sort(seen.begin(), seen.end());
  std::string printable;
  for (char c = 0x20; c < 0x7F; ++c) printable += c;
  EXPECT_EQ(seen, printable);
}

TEST(KeyWordOfCharacter, RowsOfTheKeyboard) {
  const std::vector<Key> expected = {ch('q', 0x10), ch('P', 0x19),  ch(']', 0x1B), ch('a', 0x1E),
                                     ch('`', 0x29), ch('\\', 0x2B), ch('|', 0x2B), ch('z', 0x2C),
                                     ch('/', 0x35), ch('=', 0x0D),  ch(0x80, 0),   ch(0xFF, 0)};
  std::vector<Key> got;
  for (const Key& k : expected) {
    const KeyWord word = key_word_of_character(static_cast<std::uint8_t>(k.character));
    got.push_back({word.character, word.scan});
  }
  EXPECT_EQ(got, expected);
}

TEST(KeyWordOfCharacter, ControlCodesAreTheirKeyAloneOrWithCtrl) {
  const struct {
    int code;
    Key key;
  } cases[] = {
      {0, ext(0x03)},       // Ctrl-@, Ctrl with the 2 key
      {1, ch(1, 0x1E)},     // Ctrl-A
      {8, ch(8, 0x0E)},     // Backspace, not Ctrl-H
      {9, ch(9, 0x0F)},     // Tab, not Ctrl-I
      {10, ch(10, 0x1C)},   // Ctrl-Enter
      {13, ch(13, 0x1C)},   // Enter, not Ctrl-M
      {26, ch(26, 0x2C)},   // Ctrl-Z
      {27, ch(27, 0x01)},   // Esc, not Ctrl-[
      {28, ch(28, 0x2B)},   // Ctrl-backslash
      {29, ch(29, 0x1B)},   // Ctrl-]
      {30, ch(30, 0x07)},   // Ctrl-6
      {31, ch(31, 0x0C)},   // Ctrl-minus
      {127, ch(127, 0x0E)}  // Ctrl-Backspace
  };
  for (const auto& c : cases) {
    const KeyWord word = key_word_of_character(static_cast<std::uint8_t>(c.code));
    EXPECT_EQ((Key{word.character, word.scan}), c.key) << "code " << c.code;
  }
}

TEST(PcKeyOfCharacter, OnlyPrintableAsciiHasATypingKey) {
  PcKey key{};
  for (const int code : {0, 9, 13, 27, 31, 127, 128, 255}) {
    EXPECT_FALSE(pc_key_of_character(static_cast<std::uint8_t>(code), key)) << "code " << code;
  }
  // A digit is the top row's key, not the keypad's.
  ASSERT_TRUE(pc_key_of_character('7', key));
  EXPECT_EQ(static_cast<int>(key), 0x08);
  ASSERT_TRUE(pc_key_of_character('*', key));
  EXPECT_EQ(static_cast<int>(key), 0x09);
}

// --- Each key's word with the modifiers, through function 00h ---

constexpr KeyModifiers alone{};
constexpr KeyModifiers shift{.shift = true, .ctrl = false, .alt = false};
constexpr KeyModifiers ctrl{.shift = false, .ctrl = true, .alt = false};
constexpr KeyModifiers alt{.shift = false, .ctrl = false, .alt = true};
constexpr KeyModifiers ctrl_shift{.shift = true, .ctrl = true, .alt = false};
constexpr KeyModifiers ctrl_alt{.shift = false, .ctrl = true, .alt = true};

PcKey typing(char character) {
  PcKey key{};
  EXPECT_TRUE(pc_key_of_character(static_cast<std::uint8_t>(character), key)) << character;
  return key;
}

struct KeyCase {
  const char* name;
  PcKey key;
  KeyModifiers held;
  std::optional<Key> word;  // nothing: function 00h gives no key word
};

class KeyWordOfKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyWordOfKey, IsWhatFunction00hGives) {
  const KeyCase& c = GetParam();
  KeyWord word{0xEE, 0xEE};
  const bool gives = key_word_of_key(c.key, c.held, word);
  ASSERT_EQ(gives, c.word.has_value());
  if (gives) {
    EXPECT_EQ((Key{word.character, word.scan}), *c.word);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyWordOfKey,
    ::testing::Values(KeyCase{"F1", PcKey::f1, alone, ext(0x3B)},
                      KeyCase{"ShiftF1", PcKey::f1, shift, ext(0x54)},
                      KeyCase{"CtrlF10", PcKey::f10, ctrl, ext(0x67)},
                      KeyCase{"AltF10", PcKey::f10, alt, ext(0x71)},
                      KeyCase{"CtrlAltF1IsAltF1", PcKey::f1, ctrl_alt, ext(0x68)},
                      KeyCase{"CtrlShiftF1IsCtrlF1", PcKey::f1, ctrl_shift, ext(0x5E)},
                      KeyCase{"F11", PcKey::f11, alone, std::nullopt},
                      KeyCase{"ShiftF11", PcKey::f11, shift, std::nullopt},
                      KeyCase{"CtrlF12", PcKey::f12, ctrl, std::nullopt},
                      KeyCase{"AltF12", PcKey::f12, alt, std::nullopt},
                      KeyCase{"Up", PcKey::up, alone, ext(0x48)},
                      KeyCase{"ShiftUpIsUp", PcKey::up, shift, ext(0x48)},
                      KeyCase{"CtrlUp", PcKey::up, ctrl, std::nullopt},
                      KeyCase{"CtrlDown", PcKey::down, ctrl, std::nullopt},
                      KeyCase{"CtrlInsert", PcKey::insert, ctrl, std::nullopt},
                      KeyCase{"CtrlDelete", PcKey::del, ctrl, std::nullopt},
                      KeyCase{"CtrlLeft", PcKey::left, ctrl, ext(0x73)},
                      KeyCase{"CtrlPageUpTheLastOlderCode", PcKey::page_up, ctrl, ext(0x84)},
                      KeyCase{"AltHome", PcKey::home, alt, std::nullopt},
                      KeyCase{"AltUp", PcKey::up, alt, std::nullopt},
                      KeyCase{"AltDelete", PcKey::del, alt, std::nullopt},
                      KeyCase{"Tab", PcKey::tab, alone, ch(9, 0x0F)},
                      KeyCase{"ShiftTab", PcKey::tab, shift, ext(0x0F)},
                      KeyCase{"CtrlTab", PcKey::tab, ctrl, std::nullopt},
                      KeyCase{"CtrlShiftTab", PcKey::tab, ctrl_shift, std::nullopt},
                      KeyCase{"AltTab", PcKey::tab, alt, std::nullopt},
                      KeyCase{"AltEsc", PcKey::escape, alt, std::nullopt},
                      KeyCase{"CtrlEsc", PcKey::escape, ctrl, ch(27, 0x01)},
                      KeyCase{"AltBackspace", PcKey::backspace, alt, std::nullopt},
                      KeyCase{"CtrlBackspace", PcKey::backspace, ctrl, ch(127, 0x0E)},
                      KeyCase{"AltEnter", PcKey::enter, alt, std::nullopt},
                      KeyCase{"CtrlEnter", PcKey::enter, ctrl, ch(10, 0x1C)},
                      KeyCase{"AltSpaceIsABlank", PcKey::space, alt, ch(' ', 0x39)},
                      KeyCase{"AltLetter", typing('q'), alt, ext(0x10)},
                      KeyCase{"CtrlLetter", typing('q'), ctrl, ch(17, 0x10)},
                      KeyCase{"ShiftLetter", typing('q'), shift, ch('Q', 0x10)},
                      KeyCase{"Alt1", typing('1'), alt, ext(0x78)},
                      KeyCase{"AltEquals", typing('='), alt, ext(0x83)},
                      KeyCase{"Ctrl1", typing('1'), ctrl, std::nullopt},
                      KeyCase{"Ctrl2IsCtrlAt", typing('2'), ctrl, ext(0x03)},
                      KeyCase{"AltSemicolon", typing(';'), alt, std::nullopt},
                      KeyCase{"AltBracket", typing('['), alt, std::nullopt},
                      KeyCase{"CtrlBracketIsEsc", typing('['), ctrl, ch(27, 0x1A)},
                      KeyCase{"Keypad7", PcKey::keypad_7, alone, ch('7', 0x47)},
                      KeyCase{"ShiftKeypad7IsHome", PcKey::keypad_7, shift, ext(0x47)},
                      KeyCase{"CtrlKeypad7IsCtrlHome", PcKey::keypad_7, ctrl, ext(0x77)},
                      KeyCase{"AltKeypad7BeginsACode", PcKey::keypad_7, alt, std::nullopt},
                      KeyCase{"CtrlKeypad8", PcKey::keypad_8, ctrl, std::nullopt},
                      KeyCase{"ShiftKeypad5", PcKey::keypad_5, shift, std::nullopt},
                      KeyCase{"KeypadPoint", PcKey::keypad_point, alone, ch('.', 0x53)},
                      KeyCase{"KeypadStar", PcKey::keypad_star, alone, ch('*', 0x37)},
                      KeyCase{"AltKeypadPlus", PcKey::keypad_plus, alt, std::nullopt},
                      KeyCase{"KeypadEnterIsEnter", PcKey::keypad_enter, alone, ch(13, 0x1C)},
                      KeyCase{"KeypadSlashIsSlash", PcKey::keypad_slash, alone, ch('/', 0x35)},
                      KeyCase{"CtrlKeypadSlash", PcKey::keypad_slash, ctrl, std::nullopt}),
    [](const ::testing::TestParamInfo<KeyCase>& p) { return std::string(p.param.name); });

// Every key that gives a key word gives one that function 00h keeps, and never 0/0, the word
// that Ctrl-Break leaves.
TEST(KeyWordOfKey, NeverGivesWhatFunction00hDropsNorCtrlBreaksWord) {
  const KeyModifiers every[] = {alone, shift, ctrl, alt, ctrl_shift, ctrl_alt};
  int given = 0;
  for (int code = 0; code < 256; ++code) {
    for (const KeyModifiers held : every) {
      KeyWord word{};
      if (!key_word_of_key(static_cast<PcKey>(code), held, word)) continue;
      ++given;
      EXPECT_FALSE(enhanced_only(word)) << "key " << code;
      EXPECT_FALSE(word.character == 0 && word.scan == 0) << "key " << code;
    }
  }
  EXPECT_GT(given, 300);  // about 90 keys, most with four words
}

// --- The rule itself ---

TEST(EnhancedOnly, ScanCodesAbove84hAndTheF0hMark) {
  const struct {
    KeyWord stored;
    bool dropped;
  } cases[] = {
      {{0, 0x84}, false},     // Ctrl-PgUp
      {{0, 0x85}, true},      // F11
      {{0, 0xA3}, true},      // Alt-Del
      {{0xE0, 0x48}, false},  // the separate block's Up, E0h-marked
      {{0xF0, 0x01}, true},   // Alt-Esc
      {{0xF0, 0x0E}, true},   // Alt-Backspace
      {{0xF0, 0x00}, false},  // code 240 typed with Alt on the keypad
      {{' ', 0x39}, false},   // Alt-Space
      {{0x82, 0x00}, false},  // a code typed on the keypad
  };
  for (const auto& c : cases) {
    EXPECT_EQ(enhanced_only(c.stored), c.dropped)
        << std::hex << int{c.stored.character} << "/" << int{c.stored.scan};
  }
}

// The keys the enhanced keyboard doubles give their scan code without the E0h prefix they send.
TEST(ScanCodeOfKey, TheCodeTheKeySendsWithoutItsPrefix) {
  const struct {
    PcKey key;
    int scan;
  } cases[] = {
      {PcKey::none, 0x00},         {PcKey::escape, 0x01},       {PcKey::f12, 0x58},
      {PcKey::keypad_enter, 0x1C}, {PcKey::keypad_slash, 0x35}, {PcKey::home, 0x47},
      {PcKey::del, 0x53},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(scan_code_of_key(c.key), c.scan) << "key " << std::hex << static_cast<int>(c.key);
  }
  EXPECT_EQ(scan_code_of_key(typing('q')), 0x10);
}

// --- Characters beyond ASCII ---

TEST(KeyWordOfGlyph, TheCodePageCodeFrom32OnNothingForControlGlyphs) {
  const struct {
    std::uint32_t code_point;
    std::optional<Key> word;
  } cases[] = {
      {0x00E9, ch(0x82, 0)},   // é
      {0x2591, ch(0xB0, 0)},   // ░
      {0x2302, ch(0x7F, 0)},   // ⌂, code 127
      {0x00A0, ch(0xFF, 0)},   // the no-break space, code 255
      {0x263A, std::nullopt},  // ☺, code 1: not Ctrl-A
      {0x266A, std::nullopt},  // ♪, code 13: not Enter
      {0x25D8, std::nullopt},  // ◘, code 8: not Backspace
      {0x2190, std::nullopt},  // ←, code 27: not Esc
      {0x20AC, std::nullopt},  // €, not in the code page
  };
  for (const auto& c : cases) {
    KeyWord word{};
    const bool gives = key_word_of_glyph(c.code_point, word);
    ASSERT_EQ(gives, c.word.has_value()) << std::hex << c.code_point;
    if (gives) {
      EXPECT_EQ((Key{word.character, word.scan}), *c.word) << std::hex << c.code_point;
    }
  }
}

}  // namespace
}  // namespace symcheck
