// The dispatch of a hosted form's events.
#include "platform/pc/host_events.h"

#include <atomic>

#include "platform/dos_services.h"
#include "platform/pc/keyboard_services.h"
#include "platform/pc/vector_table.h"

namespace symcheck {

namespace {

// Atomic, since a signal handler or the console's control handler thread may hold it, and the
// latter may run a dispatch itself while the main thread is suspended.
std::atomic<bool> dispatching{false};

}  // namespace

void dispatch_host_events() {
  if (dispatching.exchange(true)) return;
  if (host_events.before_dispatch != nullptr) host_events.before_dispatch();
  for (;;) {
    const bool break_key = host_events.take_break_key();
    const bool end = host_events.take_end();
    if (!break_key && !end) break;
    if (break_key) press_break_key();
    if (end) call_vector(ctrl_c_interrupt);
  }
  dispatching = false;
}

void hold_host_events() {
  dispatching = true;
}

}  // namespace symcheck
