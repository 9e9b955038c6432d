// The console's input records as the keyboard takes them: a key event gives its key word once
// for every press it stands for (a held key repeats as one record with a count, as the PC's
// typematic repeat gives key words), a change of the buffer's size asks for a repaint, and
// anything else is passed over.
#pragma once

#include <cstdint>

#include "platform/keyboard_bios.h"
#include "platform/windows/keys.h"

namespace symcheck {

enum class ConsoleRecordKind : std::uint8_t { key, buffer_size, other };

// The fields of an INPUT_RECORD that the keyboard reads.
struct ConsoleRecord {
  ConsoleRecordKind kind;
  ConsoleKeyEvent key;        // of a key event
  std::uint16_t repeat_count;  // of a key event: wRepeatCount
};

// The event types as <wincon.h> numbers them; the Windows form checks them against the header.
inline constexpr std::uint16_t console_key_event = 0x0001;
inline constexpr std::uint16_t console_buffer_size_event = 0x0004;

// An INPUT_RECORD's fields as the keyboard reads them: a template over the record's type, so that
// the host's tests read records of their own with the same fields through the same code.
template <typename InputRecord>
ConsoleRecord console_record_of(const InputRecord& record) {
  if (record.EventType == console_buffer_size_event) {
    return {ConsoleRecordKind::buffer_size, {}, 0};
  }
  if (record.EventType != console_key_event) return {ConsoleRecordKind::other, {}, 0};
  const auto& key = record.Event.KeyEvent;
  return {ConsoleRecordKind::key,
          {key.bKeyDown != 0, static_cast<std::uint16_t>(key.wVirtualKeyCode),
           static_cast<std::uint16_t>(key.wVirtualScanCode),
           static_cast<std::uint16_t>(key.uChar.UnicodeChar),
           static_cast<std::uint32_t>(key.dwControlKeyState)},
          static_cast<std::uint16_t>(key.wRepeatCount)};
}

// Posts the key words the record types, one for every press; true when the record asks for a
// repaint.
bool console_record_take(const ConsoleRecord& record, void (*post)(KeyWord key));

}  // namespace symcheck
