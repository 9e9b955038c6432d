// Output to a descriptor that may not take it at once: a terminal or a pipe whose reader is slow
// or stalled (a frozen ssh link, a FIFO nobody reads), or one that an earlier program left
// non-blocking. Every write goes through here: the screen's, the DOS writes', the give-back's.
//
// A write that cannot go on waits for room, and only a failure of the descriptor (a hangup, a
// closed pipe) ends it. While the run goes on, the wait has no limit of its own: a signal
// interrupts it, and the writer decides what the signal means. Once a signal has asked the run to
// end (the interrupt key, TERM, HUP, a terminal gone), what cannot be written within end_wait_ms
// of that signal is given up, so that no reader that never reads holds the end up.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

namespace symcheck {

inline constexpr int end_wait_ms = 250;

// A signal asked the run to end: the bound starts at the first such signal. Async-signal-safe.
void posix_output_note_end_requested();
// What asked the run to end has been handled and the run goes on (the program waits for input
// again): writes wait without limit again.
void posix_output_call_off_end();

// How a write that has to wait watches for events beside its descriptor.
struct OutputWaiting {
  int wake_fd = -1;  // a descriptor readable once a signal has arrived; -1: none
  // Called when the wake descriptor is readable or a signal interrupted the write; may be null.
  void (*on_wake)() = nullptr;
  // Waits for room before the first write(2) too, rather than only once one would block: a
  // signal that arrives just before it then still wakes the wait.
  bool wait_first = false;
};

struct OutputResult {
  std::size_t written;
  int error;  // the descriptor's failure (errno); 0 when every byte went, or the rest was given up
};

// Writes the bytes through short writes, EINTR and EAGAIN, as described above.
OutputResult posix_output_write(int fd, const void* bytes, std::size_t count,
                                const OutputWaiting& waiting);

// The same within wait_ms from now at most, whatever else happens, with nothing watched beside
// the descriptor: for the give-back of a terminal, which a signal handler may make.
// Async-signal-safe.
OutputResult posix_output_write_within(int fd, const void* bytes, std::size_t count, int wait_ms);

}  // namespace symcheck
