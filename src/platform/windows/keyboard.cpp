// The console's keyboard: key events read with ReadConsoleInputW, turned into key words in the
// keyboard buffer; the wait for them also wakes at a control event.
#include <windows.h>

#include "platform/dos_services.h"
#include "platform/pc/default_vectors.h"
#include "platform/pc/host_events.h"
#include "platform/pc/keyboard_services.h"
#include "platform/windows/host.h"
#include "platform/windows/input.h"

namespace symcheck {

static_assert(console_key_event == KEY_EVENT);
static_assert(console_buffer_size_event == WINDOW_BUFFER_SIZE_EVENT);

namespace {

constexpr std::uint16_t standard_input = 0;

INPUT_RECORD records[key_buffer_size];

// A console that is gone never gives another key. The dispatch ends the run through vector 23h;
// should the handler there come back, the run ends all the same rather than spin.
[[noreturn]] void console_gone() {
  windows_note_console_gone();
  dispatch_host_events();
  dos_terminate(ctrl_c_exit_code);
}

void take_record(const INPUT_RECORD& record) {
  if (console_record_take(console_record_of(record), keyboard_post)) windows_note_resize();
}

// Reads the records that wait, no more than the buffer has room for keys, so that a long paste
// waits in the console's queue instead of being lost.
void read_waiting_records() {
  const HANDLE input = windows_handle(standard_input);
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
  const HANDLE watched[2] = {windows_handle(standard_input), windows_wake_event()};
  const DWORD woken = WaitForMultipleObjects(2, watched, FALSE, INFINITE);
  if (woken == WAIT_OBJECT_0) read_waiting_records();
  if (woken == WAIT_FAILED) console_gone();
}

constexpr KeyboardHooks hooks = {dispatch_host_events, windows_display_flush, wait_for_input,
                                 read_waiting_records};

}  // namespace

void windows_keyboard_start() {
  keyboard_services_start(hooks);
}

}  // namespace symcheck
