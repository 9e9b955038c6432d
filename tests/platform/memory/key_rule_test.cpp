// The in-memory keyboard's services pass over what only the enhanced keyboard has, as interrupt
// 16h functions 00h and 01h do on the PC.
#include <gtest/gtest.h>

#include "platform/keyboard_bios.h"
#include "platform/memory/dos_controls.h"
#include "platform/memory/keyboard_controls.h"

namespace symcheck {
namespace {

constexpr KeyWord f11 = {0, 0x85};
constexpr KeyWord ctrl_up = {0, 0x8D};
constexpr KeyWord alt_escape = {0xF0, 0x01};
constexpr KeyWord ctrl_page_up = {0, 0x84};
constexpr KeyWord letter_a = {'a', 0x1E};

void start_console() {
  memory_set_console_mode(true);
  memory_keyboard_reset();
}

TEST(MemoryKeyRule, ReadPassesOverEnhancedKeystrokes) {
  start_console();
  memory_keyboard_append({f11, ctrl_up, alt_escape, letter_a, ctrl_page_up});
  const KeyWord first = bios_read_key();
  EXPECT_EQ(first.character, 'a');
  EXPECT_EQ(first.scan, 0x1E);
  const KeyWord second = bios_read_key();
  EXPECT_EQ(second.character, 0);
  EXPECT_EQ(second.scan, 0x84);
  EXPECT_EQ(memory_keyboard_keys_read(), 2u);
}

TEST(MemoryKeyRule, StatusSeesNoKeyWhereOnlyEnhancedKeystrokesWait) {
  start_console();
  memory_keyboard_append({f11, alt_escape});
  EXPECT_FALSE(bios_key_available());
  EXPECT_TRUE(memory_keyboard_rest().empty());
}

TEST(MemoryKeyRule, ABreakBehindEnhancedKeystrokesIsReached) {
  start_console();
  memory_keyboard_append({f11});
  memory_keyboard_append_break();
  memory_keyboard_append({letter_a});
  EXPECT_TRUE(bios_key_available());
  EXPECT_EQ(memory_keyboard_breaks_raised(), 1u);
}

}  // namespace
}  // namespace symcheck
