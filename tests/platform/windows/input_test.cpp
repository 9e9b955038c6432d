// The console's input records into the keyboard buffer, read from records laid out as the
// console's: a key event counts once for every press it reports, so a held key that the console
// reports as one record repeats as it does on the PC.
#include "platform/windows/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory/dos_controls.h"
#include "platform/memory/keyboard_controls.h"
#include "platform/memory/video_controls.h"
#include "support/program_harness.h"

namespace symcheck {
namespace {

constexpr KeyWord backspace_key = {0x08, 0x0E};

// An INPUT_RECORD as <wincon.h> lays out the fields the keyboard reads.
struct InputRecord {
  std::uint16_t EventType;
  struct {
    struct {
      int bKeyDown;
      std::uint16_t wRepeatCount;
      std::uint16_t wVirtualKeyCode;
      std::uint16_t wVirtualScanCode;
      union {
        wchar_t UnicodeChar;
        char AsciiChar;
      } uChar;
      std::uint32_t dwControlKeyState;
    } KeyEvent;
  } Event;
};

ConsoleRecord key_record(std::uint16_t virtual_key, std::uint16_t scan, std::uint16_t character,
                         std::uint16_t repeat_count = 1, bool key_down = true) {
  InputRecord record{};
  record.EventType = console_key_event;
  record.Event.KeyEvent.bKeyDown = key_down ? 1 : 0;
  record.Event.KeyEvent.wRepeatCount = repeat_count;
  record.Event.KeyEvent.wVirtualKeyCode = virtual_key;
  record.Event.KeyEvent.wVirtualScanCode = scan;
  record.Event.KeyEvent.uChar.UnicodeChar = static_cast<wchar_t>(character);
  return console_record_of(record);
}

ConsoleRecord event_record(std::uint16_t event_type) {
  InputRecord record{};
  record.EventType = event_type;
  return console_record_of(record);
}

// A typed character as a console reports it: its own virtual-key code (the digits' and the
// space's are their characters) and no scan code, which the US layout then gives.
ConsoleRecord typed(char character) {
  if (character == '\r') return key_record(vk_return, 0x1C, '\r');
  return key_record(static_cast<std::uint16_t>(character), 0,
                    static_cast<std::uint16_t>(character));
}

std::vector<KeyWord> posted;

void post(KeyWord key) {
  posted.push_back(key);
}

std::vector<KeyWord> keys_of(const std::vector<ConsoleRecord>& records, bool* repaint = nullptr) {
  posted.clear();
  for (const ConsoleRecord& record : records) {
    const bool asks = console_record_take(record, post);
    if (repaint != nullptr) *repaint = *repaint || asks;
  }
  return posted;
}

std::vector<ConsoleRecord> typed_text(const std::string& text) {
  std::vector<ConsoleRecord> records;
  for (const char character : text) records.push_back(typed(character));
  return records;
}

TEST(ConsoleRecords, AKeyEventCountsOnceForEveryPressItReports) {
  const std::vector<KeyWord> keys = keys_of({key_record(vk_back, 0x0E, 0x08, 3)});
  ASSERT_EQ(keys.size(), 3u);
  for (const KeyWord& key : keys) {
    EXPECT_EQ(key.character, backspace_key.character);
    EXPECT_EQ(key.scan, backspace_key.scan);
  }
}

TEST(ConsoleRecords, ACountOfNoneIsOnePress) {
  EXPECT_EQ(keys_of({key_record(vk_back, 0x0E, 0x08, 0)}).size(), 1u);
}

TEST(ConsoleRecords, ReleasesAndOtherRecordsGiveNoKeys) {
  const ConsoleRecord release = key_record(vk_back, 0x0E, 0x08, 1, false);
  constexpr std::uint16_t focus_event = 0x0010;
  const ConsoleRecord focus = event_record(focus_event);
  bool repaint = false;
  EXPECT_TRUE(keys_of({release, focus}, &repaint).empty());
  EXPECT_FALSE(repaint);
}

TEST(ConsoleRecords, AChangeOfTheBuffersSizeAsksForARepaint) {
  bool repaint = false;
  EXPECT_TRUE(keys_of({event_record(console_buffer_size_event)}, &repaint).empty());
  EXPECT_TRUE(repaint);
}

// Holding Backspace on a console that reports the repeats in one record takes back as many
// characters as a terminal's repeated keys do.
TEST(ConsoleRecords, HeldBackspaceInOneRecordTakesBackEveryCharacter) {
  std::vector<ConsoleRecord> records = typed_text("1 2 3 456");
  records.push_back(key_record(vk_back, 0x0E, 0x08, 3));
  const std::vector<ConsoleRecord> rest = typed_text("4\r2 5 6 7\r3 6 8 9\r4 7 9 10\r ");
  records.insert(records.end(), rest.begin(), rest.end());
  memory_set_console_mode(true);
  memory_display_reset();
  memory_keyboard_append(keys_of(records));
  EXPECT_EQ(testing::run_program(), 0);
  EXPECT_EQ(memory_display_row_text(1).substr(0, 8), "1 2 3 4 ");
  EXPECT_EQ(memory_display_row_text(6).substr(0, 5), "1234 ");
  EXPECT_EQ(memory_display_row_text(11).substr(0, 16), "Simmetrichna!!!!");
}

}  // namespace
}  // namespace symcheck
