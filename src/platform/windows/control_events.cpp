// The console's control events as the program takes them.
#include "platform/windows/control_events.h"

namespace symcheck {

ControlEventAction control_event_action(std::uint32_t event) {
  switch (event) {
    case control_c_event:
    case control_break_event: return ControlEventAction::break_key;
    case control_close_event:
    case control_logoff_event:
    case control_shutdown_event: return ControlEventAction::ending;
    default: return ControlEventAction::not_ours;
  }
}

}  // namespace symcheck
