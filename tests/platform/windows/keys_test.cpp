// Console key events become the key words the PC's keyboard services give for the same keys.
#include "platform/windows/keys.h"

#include <gtest/gtest.h>
#include "harness/case_name.h"

namespace symcheck {
namespace {

using harness::PrintTo;

constexpr std::uint32_t none = 0;
constexpr std::uint32_t shift = console_shift;
constexpr std::uint32_t ctrl = console_left_ctrl;
constexpr std::uint32_t alt = console_left_alt;
constexpr std::uint32_t alt_gr = console_right_alt | console_left_ctrl;

struct KeyCase {
  const char* name;
  ConsoleKeyEvent event;
  bool gives_key;
  KeyWord key;
};

class ConsoleKeyWord : public testing::TestWithParam<KeyCase> {};

TEST_P(ConsoleKeyWord, IsThePcKeyWord) {
  const KeyCase& c = GetParam();
  KeyWord key{0xEE, 0xEE};
  ASSERT_EQ(console_key_word(c.event, key), c.gives_key);
  if (!c.gives_key) return;
  EXPECT_EQ(key.character, c.key.character);
  EXPECT_EQ(key.scan, c.key.scan);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ConsoleKeyWord,
    testing::Values(
        KeyCase{"letter", {true, 'A', 0x1E, 'a', none}, true, {'a', 0x1E}},
        KeyCase{"shifted_letter", {true, 'A', 0x1E, 'A', shift}, true, {'A', 0x1E}},
        KeyCase{"ctrl_letter", {true, 'F', 0x21, 0x06, ctrl}, true, {0x06, 0x21}},
        KeyCase{"enter", {true, vk_return, 0x1C, '\r', none}, true, {'\r', 0x1C}},
        KeyCase{"ctrl_enter", {true, vk_return, 0x1C, '\n', ctrl}, true, {'\n', 0x1C}},
        // Either Ctrl key is Ctrl: Ctrl-Enter is LF, which the line editor passes over.
        KeyCase{"right_ctrl_enter",
                {true, vk_return, 0x1C, '\n', console_right_ctrl},
                true,
                {'\n', 0x1C}},
        KeyCase{"backspace", {true, vk_back, 0x0E, 0x08, none}, true, {0x08, 0x0E}},
        KeyCase{"escape", {true, vk_escape, 0x01, 0x1B, none}, true, {0x1B, 0x01}},
        // Wine's console reports Esc with no character.
        KeyCase{
            "escape_without_its_character", {true, vk_escape, 0x01, 0, none}, true, {0x1B, 0x01}},
        KeyCase{"shift_tab", {true, vk_tab, 0x0F, '\t', shift}, true, {0, 0x0F}},
        KeyCase{"ctrl_at", {true, vk_2, 0x03, 0, ctrl}, true, {0, 0x03}},
        // A console that reports no scan code: the US keyboard's.
        KeyCase{"digit_without_scan_code", {true, '7', 0, '7', none}, true, {'7', 0x08}},
        KeyCase{"f1", {true, vk_f1, 0x3B, 0, none}, true, {0, 0x3B}},
        KeyCase{"shift_f1", {true, vk_f1, 0x3B, 0, shift}, true, {0, 0x54}},
        KeyCase{"ctrl_f10", {true, vk_f1 + 9, 0x44, 0, ctrl}, true, {0, 0x67}},
        KeyCase{"alt_f10", {true, vk_f1 + 9, 0x44, 0, alt}, true, {0, 0x71}},
        KeyCase{"up", {true, vk_up, 0x48, 0, none}, true, {0, 0x48}},
        KeyCase{"ctrl_left", {true, vk_left, 0x4B, 0, ctrl}, true, {0, 0x73}},
        KeyCase{"ctrl_page_up", {true, vk_prior, 0x49, 0, ctrl}, true, {0, 0x84}},
        KeyCase{"alt_letter", {true, 'X', 0x2D, 'x', alt}, true, {0, 0x2D}},
        KeyCase{"alt_digit", {true, '1', 0x02, '1', alt}, true, {0, 0x78}},
        KeyCase{"alt_zero", {true, vk_0, 0x0B, '0', alt}, true, {0, 0x81}},
        KeyCase{"alt_equals", {true, vk_oem_plus, 0x0D, '=', alt}, true, {0, 0x83}},
        KeyCase{"alt_with_punctuation_gives_nothing", {true, 0xBA, 0x27, ';', alt}, false, {}},
        KeyCase{"alt_gr_character_stands", {true, 'Q', 0x10, '@', alt_gr}, true, {'@', 0x10}},
        KeyCase{
            "latin_letter_is_its_code_page_437_code", {true, 0, 0, 0x00E9, none}, true, {0x82, 0}},
        KeyCase{"box_drawing_character", {true, 0, 0, 0x2554, none}, true, {0xC9, 0}},
        KeyCase{"character_without_a_code", {true, 0, 0, 0x20AC, none}, false, {}},
        KeyCase{"surrogate_half", {true, 0, 0, 0xD83D, none}, false, {}},
        KeyCase{"key_release", {false, 'A', 0x1E, 'a', none}, false, {}},
        KeyCase{"alt_keypad_character_on_alt_release",
                {false, vk_menu, 0x38, 0x00E9, none},
                true,
                {0x82, 0}},
        KeyCase{"alt_release_alone", {false, vk_menu, 0x38, 0, none}, false, {}},
        KeyCase{"shift_alone", {true, vk_shift, 0x2A, 0, shift}, false, {}},
        KeyCase{"left_ctrl_alone", {true, vk_left_shift + 2, 0x1D, 0, ctrl}, false, {}},
        KeyCase{"caps_lock", {true, vk_capital, 0x3A, 0, none}, false, {}},
        KeyCase{"unknown_key_without_character", {true, 0xE0, 0, 0, none}, false, {}},
        KeyCase{"alt_space_is_a_blank", {true, vk_space, 0x39, ' ', alt}, true, {' ', 0x39}},
        KeyCase{"space", {true, vk_space, 0x39, ' ', none}, true, {' ', 0x39}},
        // Without a virtual-key code, the key is the one that types the character.
        KeyCase{"alt_space_without_virtual_key", {true, 0, 0, ' ', alt}, true, {' ', 0x39}},
        KeyCase{"alt_letter_without_virtual_key", {true, 0, 0, 'x', alt}, true, {0, 0x2D}},
        // A code typed on the keypad with Alt stands, below 32 too.
        KeyCase{"alt_keypad_code_1_on_alt_release",
                {false, vk_menu, 0x38, 0x263A, none},
                true,
                {0x01, 0}},
        // Characters pasted, or typed on a layout that has them: a glyph of a control code is
        // no key, never the control key itself.
        KeyCase{"pasted_smiley_is_not_ctrl_a", {true, 0, 0, 0x263A, none}, false, {}},
        KeyCase{"pasted_note_is_not_enter", {true, 0, 0, 0x266A, none}, false, {}},
        KeyCase{"pasted_arrow_is_not_esc", {true, 0, 0, 0x2190, none}, false, {}},
        KeyCase{"pasted_house_is_code_127", {true, 0, 0, 0x2302, none}, true, {0x7F, 0}},
        // The keypad with Num Lock on types its digits with the keypad's scan codes, Shift or
        // not; with Ctrl it is the PC's Ctrl-Home and the like.
        KeyCase{"keypad_7", {true, vk_numpad0 + 7, 0x47, '7', none}, true, {'7', 0x47}},
        KeyCase{"shift_keypad_0", {true, vk_numpad0, 0x52, '0', shift}, true, {'0', 0x52}},
        KeyCase{"ctrl_keypad_7", {true, vk_numpad0 + 7, 0x47, 0, ctrl}, true, {0, 0x77}},
        KeyCase{"keypad_plus", {true, vk_add, 0x4E, '+', none}, true, {'+', 0x4E}},
        KeyCase{"keypad_slash", {true, vk_divide, 0x35, '/', none}, true, {'/', 0x35}},
        KeyCase{"alt_keypad_digit_begins_a_code", {true, vk_numpad0 + 1, 0x4F, 0, alt}, false, {}},
        // What only the enhanced keyboard has: function 00h passes over it.
        KeyCase{"f11", {true, vk_f1 + 10, 0x57, 0, none}, false, {}},
        KeyCase{"shift_f12", {true, vk_f12, 0x58, 0, shift}, false, {}},
        KeyCase{"alt_f12", {true, vk_f12, 0x58, 0, alt}, false, {}},
        KeyCase{"ctrl_up", {true, vk_up, 0x48, 0, ctrl}, false, {}},
        KeyCase{"ctrl_down", {true, vk_down, 0x50, 0, ctrl}, false, {}},
        KeyCase{"ctrl_insert", {true, vk_insert, 0x52, 0, ctrl}, false, {}},
        KeyCase{"ctrl_delete", {true, vk_delete, 0x53, 0, ctrl}, false, {}},
        KeyCase{"alt_up", {true, vk_up, 0x48, 0, alt}, false, {}},
        KeyCase{"alt_home", {true, vk_home, 0x47, 0, alt}, false, {}},
        KeyCase{"alt_delete", {true, vk_delete, 0x53, 0, alt}, false, {}},
        KeyCase{"ctrl_tab", {true, vk_tab, 0x0F, 0, ctrl}, false, {}},
        KeyCase{"ctrl_shift_tab", {true, vk_tab, 0x0F, 0, ctrl | shift}, false, {}},
        KeyCase{"alt_escape", {true, vk_escape, 0x01, 0x1B, alt}, false, {}},
        KeyCase{"alt_backspace", {true, vk_back, 0x0E, 0x08, alt}, false, {}},
        KeyCase{
            "ctrl_alt_backspace_typing_del", {true, vk_back, 0x0E, 0x7F, ctrl | alt}, false, {}},
        KeyCase{"alt_enter", {true, vk_return, 0x1C, '\r', alt}, false, {}},
        // Ctrl with Alt and no character is Alt, as the PC counts Alt first.
        KeyCase{"ctrl_alt_letter_without_character_is_alt_letter",
                {true, 'A', 0x1E, 0, ctrl | alt},
                true,
                {0, 0x1E}},
        KeyCase{"ctrl_alt_f1_is_alt_f1", {true, vk_f1, 0x3B, 0, ctrl | alt}, true, {0, 0x68}},
        KeyCase{"ctrl_without_a_pc_word", {true, '1', 0x02, 0, ctrl}, false, {}},
        KeyCase{"letter_key_typing_nothing", {true, 'A', 0x1E, 0, none}, false, {}},
        KeyCase{"shifted_key_typing_nothing", {true, vk_oem_7, 0x28, 0, shift}, false, {}}),
    [](const testing::TestParamInfo<KeyCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace symcheck
