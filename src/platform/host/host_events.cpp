// Placeholder until this concern is built.
#include "platform/host/host_events.h"
namespace symcheck {
void host_events_install() {}
void host_dispatch_pending_events() {}
int host_wake_fd() { return -1; }
void host_clear_wake() {}
void host_note_terminal_gone() {}
bool host_take_repaint_request() { return false; }
}  // namespace symcheck
