// The console's keyboard: key events read with ReadConsoleInputW, turned into key words in the
// keyboard buffer; the wait for them also wakes at a control event.
#include <windows.h>

#include "platform/dos.h"
#include "platform/pc/default_vectors.h"
#include "platform/pc/keyboard_services.h"
#include "platform/windows/host.h"
#include "platform/windows/keys.h"

namespace symcheck {

namespace {

constexpr std::uint16_t standard_input = 0;

INPUT_RECORD records[key_buffer_size];

// A console that is gone never gives another key. The dispatch ends the run through vector 23h;
// should the handler there come back, the run ends all the same rather than spin.
[[noreturn]] void console_gone() {
  host_note_console_gone();
  host_dispatch_pending_events();
  dos_terminate(ctrl_c_exit_code);
}

ConsoleKeyEvent key_event_of(const KEY_EVENT_RECORD& record) {
  return {record.bKeyDown != 0, record.wVirtualKeyCode, record.wVirtualScanCode,
          static_cast<std::uint16_t>(record.uChar.UnicodeChar), record.dwControlKeyState};
}

// A held key repeats as one record with a count, as the PC's typematic repeat gives key words.
void take_record(const INPUT_RECORD& record) {
  if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
    host_note_resize();
    return;
  }
  if (record.EventType != KEY_EVENT) return;
  KeyWord key{};
  if (!pc_key_word(key_event_of(record.Event.KeyEvent), key)) return;
  const int repeats =
      record.Event.KeyEvent.wRepeatCount > 0 ? record.Event.KeyEvent.wRepeatCount : 1;
  for (int k = 0; k < repeats; ++k) keyboard_post(key);
}

// Reads the records that wait, no more than the buffer has room for keys, so that a long paste
// waits in the console's queue instead of being lost.
void read_waiting_records() {
  const HANDLE input = host_handle(standard_input);
  DWORD waiting = 0;
  if (!GetNumberOfConsoleInputEvents(input, &waiting)) console_gone();
  const auto room = static_cast<DWORD>(keyboard_room());
  if (waiting == 0 || room == 0) return;
  DWORD got = 0;
  if (!ReadConsoleInputW(input, records, waiting < room ? waiting : room, &got)) console_gone();
  for (DWORD k = 0; k < got; ++k) take_record(records[k]);
}

// One wait on the console's input and the wake event.
void wait_for_input() {
  const HANDLE watched[2] = {host_handle(standard_input), host_wake_event()};
  const DWORD woken = WaitForMultipleObjects(2, watched, FALSE, INFINITE);
  if (woken == WAIT_OBJECT_0) read_waiting_records();
  if (woken == WAIT_FAILED) console_gone();
}

constexpr KeyboardHooks hooks = {host_dispatch_pending_events, host_display_flush, wait_for_input,
                                 read_waiting_records};

}  // namespace

void host_keyboard_start() {
  keyboard_services_start(hooks);
}

}  // namespace symcheck
