// The keyboard services of the hosted forms with hooks of the test's own: the order of the
// dispatch, the flush and the wait in a read, the look of the key status, plain mode, the
// buffer's room and the break key's key word.
#include "platform/pc/keyboard_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos_services.h"
#include "platform/memory/dos_controls.h"
#include "platform/memory/keyboard_controls.h"

namespace symcheck {
namespace {

struct HookRecord {
  std::string calls;  // d dispatch, f flush, w wait, l look
  int empty_waits = 0;  // waits that post nothing (an event came, a time passed) before a key
  std::vector<KeyWord> posted_by_wait;
  std::vector<KeyWord> posted_by_dispatch;
  std::vector<KeyWord> posted_by_look;
};

HookRecord record;

void post_first(std::vector<KeyWord>& keys) {
  if (keys.empty()) return;
  keyboard_post(keys.front());
  keys.erase(keys.begin());
}

void on_dispatch() {
  record.calls += 'd';
  post_first(record.posted_by_dispatch);
}

void on_flush() {
  record.calls += 'f';
}

void on_wait() {
  record.calls += 'w';
  if (record.empty_waits > 0) {
    --record.empty_waits;
    return;
  }
  post_first(record.posted_by_wait);
}

void on_look() {
  record.calls += 'l';
  post_first(record.posted_by_look);
}

constexpr KeyboardHooks recording_hooks = {on_dispatch, on_flush, on_wait, on_look};
constexpr KeyWord letter_a = {'a', 0x1E};
constexpr KeyWord letter_b = {'b', 0x30};

bool same(KeyWord a, KeyWord b) {
  return a.character == b.character && a.scan == b.scan;
}

class KeyboardServices : public ::testing::Test {
 protected:
  void SetUp() override {
    record = HookRecord{};
    memory_dos_reset();
    memory_set_console_mode(true);
    keyboard_services_start(recording_hooks);
  }
  // The in-memory form's own hooks back for whatever runs next in this process.
  void TearDown() override {
    memory_keyboard_reset();
    memory_dos_reset();
  }
};

TEST_F(KeyboardServices, ReadFlushesBeforeItWaitsAndTakesTheKeyTheWaitPosted) {
  record.posted_by_wait = {letter_a};
  EXPECT_TRUE(same(bios_read_key(), letter_a));
  EXPECT_EQ(record.calls, "dfwd");
}

TEST_F(KeyboardServices, AWaitThatPostsNothingIsFollowedByAnotherLookAtTheEvents) {
  record.empty_waits = 3;
  record.posted_by_wait = {letter_b};
  EXPECT_TRUE(same(bios_read_key(), letter_b));
  EXPECT_EQ(record.calls, "dfwdfwdfwdfwd");
}

TEST_F(KeyboardServices, AKeyWaitingIsTakenWithoutAFlushOrAWait) {
  keyboard_post(letter_a);
  keyboard_post(letter_b);
  EXPECT_TRUE(same(bios_read_key(), letter_a));
  EXPECT_TRUE(same(bios_read_key(), letter_b));
  EXPECT_EQ(record.calls, "dd");
}

TEST_F(KeyboardServices, AKeyThatTheDispatchPostsIsTakenAtOnce) {
  record.posted_by_dispatch = {{0, 0}};
  const KeyWord key = bios_read_key();
  EXPECT_TRUE(same(key, KeyWord{0, 0}));
  EXPECT_EQ(record.calls, "d");
}

TEST_F(KeyboardServices, StatusLooksOnlyAtAnEmptyBufferAndLeavesTheKeyForTheRead) {
  EXPECT_FALSE(bios_key_available());
  EXPECT_EQ(record.calls, "dl");
  record.posted_by_look = {letter_a};
  EXPECT_TRUE(bios_key_available());
  EXPECT_TRUE(bios_key_available());
  EXPECT_EQ(record.calls, "dldld");
  EXPECT_TRUE(same(bios_read_key(), letter_a));
  EXPECT_EQ(record.calls, "dldldd");
}

TEST_F(KeyboardServices, PlainModeGivesEnterAtOnceAndNoKeyEverWaits) {
  memory_set_console_mode(false);
  keyboard_post(letter_a);
  EXPECT_TRUE(same(bios_read_key(), KeyWord{13, 0x1C}));
  EXPECT_FALSE(bios_key_available());
  // The events are still acted on; the keyboard itself is never looked at.
  EXPECT_EQ(record.calls, "dd");
}

TEST_F(KeyboardServices, AFullBufferDropsTheKeyAndTheRoomFollowsTheCount) {
  EXPECT_EQ(keyboard_room(), key_buffer_size);
  for (int k = 0; k < key_buffer_size; ++k) {
    keyboard_post({static_cast<std::uint8_t>('0' + k), 0});
  }
  EXPECT_EQ(keyboard_room(), 0);
  keyboard_post(letter_a);
  for (int k = 0; k < key_buffer_size; ++k) {
    EXPECT_EQ(bios_read_key().character, '0' + k) << "key " << k;
  }
  EXPECT_EQ(keyboard_room(), key_buffer_size);
  EXPECT_FALSE(bios_key_available());
}

TEST_F(KeyboardServices, AStartEmptiesTheBuffer) {
  keyboard_post(letter_a);
  keyboard_services_start(recording_hooks);
  EXPECT_EQ(keyboard_buffer().count, 0);
}

std::string raised;

TEST_F(KeyboardServices, BreakKeyWithTheProgramsHandlerLeavesTheKeyWordZeroZero) {
  raised.clear();
  dos_set_vector(0x1B, [](InterruptFrame&) { raised += "1B"; });
  dos_set_vector(0x23, [](InterruptFrame&) { raised += "23"; });
  press_break_key();
  EXPECT_EQ(raised, "1B");
  ASSERT_EQ(keyboard_buffer().count, 1);
  EXPECT_TRUE(same(bios_read_key(), KeyWord{0, 0}));
}

TEST_F(KeyboardServices, BreakKeyWithoutAHandlerIsDosCtrlCAndLeavesNoKey) {
  raised.clear();
  dos_set_vector(0x23, [](InterruptFrame&) { raised += "23"; });
  press_break_key();
  EXPECT_EQ(raised, "23");
  EXPECT_EQ(keyboard_buffer().count, 0);
}

// Ctrl-C by its character, whatever scan code came with it; no other key, not even those that
// share a 3 or Ctrl-C's scan code.
TEST(BreakKeyOfADecodedKey, IsCtrlCAlone) {
  struct Case {
    KeyWord key;
    bool break_key;
  };
  const Case cases[] = {
      {{3, 0x2E}, true},      // Ctrl-C as a terminal's byte decodes
      {{3, 0}, true},         // with no scan code
      {{'c', 0x2E}, false},   // the letter
      {{0, 0x2E}, false},     // Alt-C
      {{0, 0x03}, false},     // Ctrl-2, Ctrl-@
      {{0, 0}, false},        // Ctrl-Break's key word
      {{2, 0x30}, false},     // Ctrl-B
      {{0x83, 0}, false},     // a code page 437 character whose low bits are 3
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_break_key(c.key), c.break_key)
        << int{c.key.character} << "/" << int{c.key.scan};
  }
}

}  // namespace
}  // namespace symcheck
