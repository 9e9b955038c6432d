// What the console's control handler does with each event, decided over the event's number: the
// break keys are recorded for the main thread, and the endings (the window closed, a logoff, a
// shutdown) end the run as a terminating signal does on POSIX, through the stop with 255. The
// Windows form's handler makes the calls; the host build compiles this too, for its tests.
#pragma once

#include <cstdint>

#include "platform/dos_services.h"

namespace symcheck {

// The events as <wincon.h> numbers them; the Windows form checks them against the header.
inline constexpr std::uint32_t control_c_event = 0;
inline constexpr std::uint32_t control_break_event = 1;
inline constexpr std::uint32_t control_close_event = 2;
inline constexpr std::uint32_t control_logoff_event = 5;
inline constexpr std::uint32_t control_shutdown_event = 6;

enum class ControlEventAction : std::uint8_t { break_key, ending, not_ours };

ControlEventAction control_event_action(std::uint32_t event);

// The handler's part, over the calls the handler makes, in their order. An ending is recorded
// and the main thread woken to run the stop, and the handler holds the system's end of the
// process off meanwhile: the system ends a process whose handler has returned from an ending with
// a code of its own (0xC000013A). A stop that has not ended the process by the time the hold is
// over (held up in a write that does not move) is cut short with the stop's code, so the run
// ends with 255 all the same. True when the event was the program's.
template <typename Handler>
bool take_control_event(Handler& handler, std::uint32_t event) {
  switch (control_event_action(event)) {
    case ControlEventAction::break_key:
      handler.note_break_key();
      return true;
    case ControlEventAction::ending:
      handler.note_ending();
      handler.hold_for_the_stop();
      handler.end_process(ctrl_c_exit_code);
      return true;
    case ControlEventAction::not_ours: return false;
  }
  return false;
}

}  // namespace symcheck
