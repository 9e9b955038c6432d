// Host events: the signals of the process, recorded by their handlers and dispatched in ordinary
// code through the interrupt vector table.
#pragma once

namespace symcheck {

void host_events_install();
// Runs at every DOS call and keyboard read: acts on what the signal handlers recorded.
void host_dispatch_pending_events();
// The read end of the self-pipe: readable once a signal has arrived, so a blocked poll wakes.
int host_wake_fd();
// Drains the self-pipe after a wake.
void host_clear_wake();
// A terminal that is gone (a read gave 0 or EIO) counts like a hang-up: vector 23h at the next
// dispatch.
void host_note_terminal_gone();
// True once since the last call when the terminal was resized or the process continued.
bool host_take_repaint_request();

}  // namespace symcheck
