// Host events: the signals of the process (what each does is the table in doc/DEVELOPING.md),
// recorded by their handlers and dispatched in ordinary code through the interrupt vector table,
// by the hosted forms' one dispatch (platform/pc/host_events.h).
#pragma once

namespace symcheck {

// Installs the signal handlers and the self-pipe; a signal passed in as ignored stays ignored.
void posix_events_install();
// Takes the terminal in the foreground only: in the background the process stops, as a job
// that touches the terminal does, until it is continued in the foreground.
void posix_take_terminal();
// SIGPIPE ignored, once: the DOS write calls it, since the answers to --help and --version are
// written before the events are installed, and a closed pipe must be a write fault then too.
void posix_ignore_broken_pipe();
// The break key read as a byte from the terminal, where the kernel cannot send it as SIGINT: the
// same event as that signal, dispatched at once.
void posix_press_break_key();
// The read end of the self-pipe: readable once a signal has arrived, so a blocked poll wakes.
int posix_wake_fd();
// Drains the self-pipe after a wake.
void posix_clear_wake();
// Whether something is recorded that a dispatch or a flush has still to act on: a wait that
// begins then must not sleep, since a wait for room to write may have drained the self-pipe.
bool posix_events_pending();
// A terminal that is gone (a read gave 0 or EIO) counts like a hang-up: vector 23h at the next
// dispatch.
void posix_note_terminal_gone();
// The program waits for input: unless an event that ends the run is still to be dispatched, the
// run goes on, and output waits for room without limit again (output.h).
void posix_note_waiting_for_input();
// True once since the last call when the terminal was resized or the process continued.
bool posix_take_repaint_request();

}  // namespace symcheck
