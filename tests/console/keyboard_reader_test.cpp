// get_key, the Ctrl-Break watch, and the scripted keyboard they read from.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "console/keyboard_reader.h"
#include "platform/dos.h"
#include "platform/keyboard_bios.h"
#include "platform/memory/memory_dos.h"
#include "platform/memory/memory_keyboard.h"

namespace symcheck {
namespace {

constexpr std::uint8_t ctrl_break_vector = 0x1B;

template <typename Body>
std::optional<std::uint8_t> exit_code_of(Body body) {
  try {
    body();
  } catch (const ProcessExit& exit) {
    return exit.code;
  }
  return std::nullopt;
}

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

TEST_F(KeyboardReader, BreakCheckWithoutABreakTouchesNothing) {
  memory_keyboard_type("ab");
  break_check();
  EXPECT_EQ(memory_keyboard_keys_read(), 0u);
  EXPECT_EQ(memory_keyboard_rest().size(), 2u);
  EXPECT_FALSE(memory_exit_code().has_value());
}

TEST_F(KeyboardReader, BreakCheckEmptiesTheBufferAndStopsWith255) {
  memory_keyboard_type("abc");
  press_ctrl_break();
  EXPECT_EQ(exit_code_of([] { break_check(); }), 255);
  EXPECT_EQ(memory_keyboard_keys_read(), 3u);
  EXPECT_EQ(break_seen, 0);
}

TEST_F(KeyboardReader, PendingBreakStopsAtTheNextKeyRead) {
  memory_keyboard_type("ab");
  press_ctrl_break();
  EXPECT_EQ(exit_code_of([] { get_key(); }), 255);
  EXPECT_EQ(memory_keyboard_rest().size(), 0u);
}

TEST_F(KeyboardReader, PendingBreakStopsEvenWhenTheScanCodeIsTakenWithoutARead) {
  memory_keyboard_append({{0, 0x50}});
  EXPECT_EQ(get_key(), 0);
  press_ctrl_break();
  EXPECT_EQ(exit_code_of([] { get_key(); }), 255);
  EXPECT_EQ(memory_keyboard_keys_read(), 1u);
}

TEST_F(KeyboardReader, CtrlBreakDuringTheKeyWaitStopsWith255) {
  memory_keyboard_append_break();
  EXPECT_EQ(exit_code_of([] { get_key(); }), 255);
  EXPECT_EQ(memory_keyboard_breaks_raised(), 1u);
  EXPECT_EQ(memory_keyboard_keys_read(), 1u);  // the 0/0 the break left
}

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
