// The events a hosted form's host reports between the program's own steps: the break key, and
// the end of the session (a signal, a closed console, a terminal that is gone). The form records
// them where they arrive (a signal handler, the console's control handler, an export the page
// calls) and they are dispatched here, in ordinary code, at the form's key reads, DOS calls and
// direct writes, through the vector table: the break key to the keyboard services, an end through
// vector 23h.
#pragma once

namespace symcheck {

// What the form records. Each take gives true once for the events recorded since the last take.
struct HostEvents {
  bool (*take_break_key)();
  bool (*take_end)();
  // First at every dispatch, for an event the form acts on itself (the POSIX form's continue);
  // may be null.
  void (*before_dispatch)();
};

// Each hosted form defines this: the events of its host.
extern const HostEvents host_events;

// Dispatches what the form has recorded, again until it has nothing more. Nothing is dispatched
// while a dispatch runs: the program's handlers make DOS calls of their own, and an event that
// arrives meanwhile waits for them.
void dispatch_host_events();

// From now on nothing is dispatched: a fault's stop, which never returns, runs to the end
// undisturbed.
void hold_host_events();

}  // namespace symcheck
