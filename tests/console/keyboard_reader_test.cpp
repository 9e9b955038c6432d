// get_key, the Ctrl-Break watch, and the scripted keyboard they read from.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "console/keyboard_reader.h"
#include "console/screen_writer_harness.h"
#include "platform/dos_services.h"
#include "platform/keyboard_bios.h"
#include "platform/memory/dos_controls.h"
#include "platform/memory/keyboard_controls.h"
#include "support/program_harness.h"
#include "harness/case_name.h"

namespace symcheck {
namespace {

using harness::PrintTo;

constexpr std::uint8_t ctrl_break_vector = 0x1B;
constexpr std::uint8_t mark_attribute = 0x1E;
constexpr Window whole_screen = {0, 0, 7, 3};

// A cursor as (column, row), which gtest compares and prints.
using At = std::pair<int, int>;
At at(CursorPosition cursor) {
  return {cursor.column, cursor.row};
}

using symcheck::testing::exit_code_of;

class KeyboardReader : public ::testing::Test {
 protected:
  void SetUp() override {
    memory_set_console_mode(true);
    dos_set_vector(ctrl_break_vector, on_ctrl_break);
  }

  static void press_ctrl_break() {
    InterruptFrame frame{};
    memory_raise_interrupt(ctrl_break_vector, frame);
  }
};

TEST_F(KeyboardReader, CharacterKeyGivesItsCode) {
  memory_keyboard_append({{'a', 0x1E}, {0xE9, 0}});
  EXPECT_EQ(get_key(), 'a');
  EXPECT_EQ(get_key(), 0xE9);
  EXPECT_EQ(pending_scan, 0);
}

TEST_F(KeyboardReader, ExtendedKeyGivesZeroThenItsScanCodeWithoutAKeyRead) {
  memory_keyboard_append({{0, 0x48}, {'x', 0x2D}});
  EXPECT_EQ(get_key(), 0);
  EXPECT_EQ(memory_keyboard_keys_read(), 1u);
  EXPECT_EQ(get_key(), 0x48);
  EXPECT_EQ(memory_keyboard_keys_read(), 1u);
  EXPECT_EQ(get_key(), 'x');
}

TEST_F(KeyboardReader, ExtendedKeyWithAnyCharacterBesideZeroIsThatCharacter) {
  // Grey keys give a character code 0E0h with their scan code on later PCs: a character here.
  memory_keyboard_append({{0xE0, 0x48}});
  EXPECT_EQ(get_key(), 0xE0);
  EXPECT_EQ(pending_scan, 0);
}

TEST_F(KeyboardReader, BreakKeyWordGivesCtrlC) {
  memory_keyboard_append({{0, 0}, {'y', 0x15}});
  EXPECT_EQ(get_key(), 3);
  EXPECT_EQ(pending_scan, 0);
  EXPECT_EQ(get_key(), 'y');
}

TEST_F(KeyboardReader, OnCtrlBreakOnlyRecordsIt) {
  memory_keyboard_type("a");
  InterruptFrame frame{{0x1234, 0x5678}, 0xABCD, 0x0042, true};
  on_ctrl_break(frame);
  EXPECT_EQ(break_seen, 1);
  EXPECT_EQ(memory_keyboard_keys_read(), 0u);
  EXPECT_EQ(frame.ax, 0xABCD);
  EXPECT_EQ(frame.di, 0x0042);
  EXPECT_TRUE(frame.carry);
  EXPECT_FALSE(memory_exit_code().has_value());
}

TEST_F(KeyboardReader, GetKeyEchoesNothing) {
  testing::prepare_screen(8, 4, whole_screen, {3, 1}, mark_attribute);
  const testing::ScreenSnapshot before = testing::snapshot_screen();
  memory_keyboard_append({{'a', 0x1E}, {0, 0x3B}, {0, 0}, {'\r', 0x1C}});
  for (int key = 0; key < 5; ++key) get_key();
  EXPECT_EQ(memory_keyboard_keys_read(), 4u);
  EXPECT_EQ(memory_display_bios_calls(), 0u);
  EXPECT_EQ(testing::snapshot_screen().characters, before.characters);
  EXPECT_EQ(at(testing::snapshot_screen().cursor), at(before.cursor));
}

TEST_F(KeyboardReader, BreakCheckWithoutABreakTouchesNothing) {
  testing::prepare_screen(8, 4, whole_screen, {3, 1}, mark_attribute);
  memory_keyboard_type("ab");
  break_check();
  EXPECT_EQ(memory_keyboard_keys_read(), 0u);
  EXPECT_EQ(memory_keyboard_rest().size(), 2u);
  EXPECT_FALSE(memory_exit_code().has_value());
  EXPECT_EQ(memory_display_bios_calls(), 0u);
}

TEST_F(KeyboardReader, BreakCheckEmptiesTheBufferAndStopsWith255) {
  memory_keyboard_type("abc");
  press_ctrl_break();
  EXPECT_EQ(exit_code_of([] { break_check(); }), 255);
  EXPECT_EQ(memory_keyboard_keys_read(), 3u);
  EXPECT_EQ(break_seen, 0);
}

// A Ctrl-Break pending when get_key is called, or one that comes while it waits, stops the run
// with 255 and leaves no key behind.
struct KeyWaitBreakCase {
  const char* name;
  std::vector<KeyWord> script;
  std::vector<int> keys_before;  // what get_key gives before the Ctrl-Break
  bool in_the_wait;              // the break comes in the script, not before the call
  unsigned want_keys_read;
};

class KeyWaitBreak : public KeyboardReader,
                     public ::testing::WithParamInterface<KeyWaitBreakCase> {};

TEST_P(KeyWaitBreak, StopsWith255AndLeavesNoKey) {
  const KeyWaitBreakCase& c = GetParam();
  memory_keyboard_append(c.script);
  if (c.in_the_wait) memory_keyboard_append_break();
  for (const int key : c.keys_before) EXPECT_EQ(get_key(), key);
  if (!c.in_the_wait) press_ctrl_break();

  EXPECT_EQ(exit_code_of([] { get_key(); }), 255);
  EXPECT_EQ(memory_keyboard_keys_read(), c.want_keys_read);
  EXPECT_TRUE(memory_keyboard_rest().empty());
  EXPECT_EQ(memory_keyboard_breaks_raised(), c.in_the_wait ? 1u : 0u);
}

// A pending break empties the typed-ahead keys; a scan code still to come is taken without a
// read; a break in the wait leaves its 0/0, which is read.
INSTANTIATE_TEST_SUITE_P(
    Breaks, KeyWaitBreak,
    ::testing::Values(
        KeyWaitBreakCase{"PendingWithKeysTypedAhead", {{'a', 0x1E}, {'b', 0x30}}, {}, false, 2},
        KeyWaitBreakCase{"PendingWhileAScanCodeWaits", {{0, 0x50}}, {0}, false, 1},
        KeyWaitBreakCase{"DuringTheWait", {}, {}, true, 1}),
    [](const ::testing::TestParamInfo<KeyWaitBreakCase>& param) {
      return std::string(param.param.name);
    });

// --- Where the mark of a Ctrl-Break goes: at the cursor, in text_attr, then a line end ---

struct MarkCase {
  const char* name;
  CursorPosition cursor;
  std::vector<std::string> rows;  // on an 8 x 4 screen whose row r holds the digit r
  std::vector<std::string> attributes;
  At cursor_after;
};

class BreakMark : public KeyboardReader, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(BreakMark, StandsAtTheCursorFollowedByALineEnd) {
  const MarkCase& c = GetParam();
  testing::prepare_screen(8, 4, whole_screen, c.cursor, mark_attribute);
  press_ctrl_break();
  EXPECT_EQ(exit_code_of([] { break_check(); }), 255);
  const testing::ScreenSnapshot screen = testing::snapshot_screen();
  EXPECT_EQ(screen.characters, c.rows);
  EXPECT_EQ(screen.attributes, c.attributes);
  EXPECT_EQ(at(screen.cursor), c.cursor_after);
}

INSTANTIATE_TEST_SUITE_P(
    Places, BreakMark,
    ::testing::Values(MarkCase{"InsideARow",
                               {3, 1},
                               {"00000000", "111^C111", "22222222", "33333333"},
                               {"........", "...TT...", "........", "........"},
                               {0, 2}},
                      MarkCase{"OnTheBottomRowTheLineEndScrolls",
                               {2, 3},
                               {"11111111", "22222222", "33^C3333", "        "},
                               {"........", "........", "..TT....", "TTTTTTTT"},
                               {0, 3}},
                      MarkCase{"InTheRightColumnTheCaretWraps",
                               {7, 0},
                               {"0000000^", "C1111111", "22222222", "33333333"},
                               {".......T", "T.......", "........", "........"},
                               {0, 2}}),
    [](const ::testing::TestParamInfo<MarkCase>& param) { return std::string(param.param.name); });

// --- The scripted keyboard itself ---

TEST_F(KeyboardReader, ScriptedBreakHappensOnlyWhenTheKeysBeforeItAreTaken) {
  memory_keyboard_type("a");
  memory_keyboard_append_break();
  EXPECT_EQ(bios_read_key().character, 'a');
  EXPECT_EQ(break_seen, 0);
  EXPECT_TRUE(bios_key_available());
  EXPECT_EQ(break_seen, 1);
  const KeyWord left = bios_read_key();
  EXPECT_EQ(left.character, 0);
  EXPECT_EQ(left.scan, 0);
}

TEST_F(KeyboardReader, ReadingPastTheScriptThrows) {
  memory_keyboard_type("1");
  EXPECT_EQ(get_key(), '1');
  EXPECT_FALSE(bios_key_available());
  EXPECT_THROW(get_key(), KeyScriptExhausted);
}

TEST(PlainModeKeyboard, GivesEnterAtOnceAndNeverAKeyWaiting) {
  memory_keyboard_type("x");
  EXPECT_FALSE(bios_key_available());
  const KeyWord key = bios_read_key();
  EXPECT_EQ(key.character, 13);
  EXPECT_EQ(key.scan, 0x1C);
  EXPECT_EQ(get_key(), 13);
  EXPECT_EQ(memory_keyboard_rest().size(), 1u);
}

}  // namespace
}  // namespace symcheck
