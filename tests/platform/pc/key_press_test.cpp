// The rule from a host's key, its modifiers and the character its layout typed to the PC's key
// word: one table of presses, as a console reports them (control codes already typed) and as a
// browser does (the letter with Ctrl held), with the word function 00h gives or none.
#include "platform/pc/key_press.h"

#include <gtest/gtest.h>

#include <string>

#include "harness/case_name.h"

namespace symcheck {
namespace {

using harness::PrintTo;

// Shift, Ctrl, Alt.
constexpr KeyModifiers none{false, false, false};
constexpr KeyModifiers shift{true, false, false};
constexpr KeyModifiers ctrl{false, true, false};
constexpr KeyModifiers ctrl_shift{true, true, false};
constexpr KeyModifiers alt{false, false, true};
constexpr KeyModifiers alt_gr{false, true, true};

// The typing keys are named by their scan codes.
constexpr PcKey key_a = static_cast<PcKey>(0x1E);
constexpr PcKey key_q = static_cast<PcKey>(0x10);
constexpr PcKey key_2 = static_cast<PcKey>(0x03);
constexpr PcKey key_semicolon = static_cast<PcKey>(0x27);
constexpr PcKey key_bracket_left = static_cast<PcKey>(0x1A);

struct PressCase {
  const char* name;
  KeyPress press;
  bool gives_key;
  KeyWord key;
};

class KeyPressWord : public testing::TestWithParam<PressCase> {};

TEST_P(KeyPressWord, IsThePcKeyWord) {
  const PressCase& c = GetParam();
  KeyWord key{0xEE, 0xEE};
  ASSERT_EQ(key_word_of_press(c.press, key), c.gives_key);
  if (!c.gives_key) return;
  EXPECT_EQ(key.character, c.key.character);
  EXPECT_EQ(key.scan, c.key.scan);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, KeyPressWord,
    testing::Values(
        PressCase{"letter", {key_a, none, 'a', 0x1E}, true, {'a', 0x1E}},
        // The scan code the host reports stands: AZERTY's A lies where the US Q does.
        PressCase{
            "layout_letter_keeps_the_reported_scan", {key_q, none, 'a', 0x10}, true, {'a', 0x10}},
        PressCase{
            "character_alone_takes_its_us_key", {PcKey::none, none, '7', 0}, true, {'7', 0x08}},
        // Ctrl with a letter: the browser hands the letter, a console the control code.
        PressCase{"ctrl_with_the_letter", {key_a, ctrl, 'a', 0x1E}, true, {0x01, 0x1E}},
        PressCase{"ctrl_with_the_capital", {key_a, ctrl_shift, 'A', 0x1E}, true, {0x01, 0x1E}},
        PressCase{"ctrl_with_its_control_code", {key_a, ctrl, 0x01, 0x1E}, true, {0x01, 0x1E}},
        PressCase{
            "ctrl_bracket_is_escape_code", {key_bracket_left, ctrl, '[', 0x1A}, true, {0x1B, 0x1A}},
        PressCase{"ctrl_2_is_ctrl_at", {key_2, ctrl, '2', 0x03}, true, {0x00, 0x03}},
        PressCase{"ctrl_with_a_digit_without_a_word",
                  {static_cast<PcKey>(0x02), ctrl, '1', 0x02},
                  false,
                  {}},
        // AltGr's character stands; DEL with Ctrl and Alt is the key's, which has no Alt word.
        PressCase{"alt_gr_character", {key_q, alt_gr, '@', 0x10}, true, {'@', 0x10}},
        PressCase{"alt_gr_del_is_the_key", {PcKey::backspace, alt_gr, 0x7F, 0x0E}, false, {}},
        PressCase{"alt_gr_without_a_code", {PcKey::none, alt_gr, 0x20AC, 0}, false, {}},
        // The keys the PC decides alone, whatever the layout typed on them.
        PressCase{"enter", {PcKey::enter, none, '\r', 0x1C}, true, {'\r', 0x1C}},
        PressCase{"ctrl_enter", {PcKey::enter, ctrl, '\n', 0x1C}, true, {'\n', 0x1C}},
        PressCase{
            "escape_without_its_character", {PcKey::escape, none, 0, 0x01}, true, {0x1B, 0x01}},
        PressCase{"alt_space_is_a_blank", {PcKey::space, alt, ' ', 0x39}, true, {' ', 0x39}},
        PressCase{"shift_tab", {PcKey::tab, shift, '\t', 0x0F}, true, {0, 0x0F}},
        PressCase{"ctrl_left", {PcKey::left, ctrl, 0, 0x4B}, true, {0, 0x73}},
        PressCase{"f11_is_the_enhanced_keyboards", {PcKey::f11, none, 0, 0x57}, false, {}},
        // A keypad key named as its digit is the digit, Shift or not; with Ctrl, the PC's word.
        PressCase{"keypad_digit", {PcKey::keypad_7, none, '7', 0x47}, true, {'7', 0x47}},
        PressCase{"shift_keypad_digit", {PcKey::keypad_0, shift, '0', 0x52}, true, {'0', 0x52}},
        PressCase{"ctrl_keypad_digit", {PcKey::keypad_7, ctrl, 0, 0x47}, true, {0, 0x77}},
        PressCase{"alt_keypad_digit_begins_a_code", {PcKey::keypad_1, alt, 0, 0x4F}, false, {}},
        // Alt goes by the typing key: the one named, or the US key of the character.
        PressCase{"alt_letter", {key_a, alt, 'a', 0x1E}, true, {0, 0x1E}},
        PressCase{"alt_letter_of_another_layout_goes_by_the_key",
                  {key_q, alt, 'a', 0x10},
                  true,
                  {0, 0x10}},
        PressCase{"alt_character_alone", {PcKey::none, alt, 'x', 0}, true, {0, 0x2D}},
        PressCase{"alt_punctuation_is_the_enhanced_keyboards",
                  {key_semicolon, alt, ';', 0x27},
                  false,
                  {}},
        PressCase{
            "ctrl_alt_letter_without_character_is_alt", {key_a, alt_gr, 0, 0x1E}, true, {0, 0x1E}},
        // Characters beyond ASCII: their code page 437 code, or none.
        PressCase{"latin_letter", {key_semicolon, none, 0x00E9, 0x27}, true, {0x82, 0}},
        PressCase{"glyph_of_a_control_code", {PcKey::none, none, 0x263A, 0}, false, {}},
        PressCase{"character_without_a_code", {PcKey::none, none, 0x20AC, 0}, false, {}},
        PressCase{"half_of_a_pair", {PcKey::none, none, 0xD83D, 0}, false, {}},
        PressCase{"beyond_the_basic_plane", {key_a, none, 0x1F600, 0x12}, false, {}},
        // A typing key that types nothing: a dead key, or an unknown key.
        PressCase{"dead_key", {key_semicolon, none, 0, 0x27}, false, {}},
        PressCase{"nothing_at_all", {PcKey::none, none, 0, 0}, false, {}}),
    [](const testing::TestParamInfo<PressCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace symcheck
