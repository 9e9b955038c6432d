// The interrupt vector table of the hosted forms, behind functions 35h and 25h (dos_services.h): an
// entry per interrupt, which holds the platform's default handler until the program sets one.
// The forms' events are dispatched through it.
#pragma once

#include <cstdint>

#include "platform/dos_services.h"

namespace symcheck {

// Only the in-memory form sets a hook: its record of every function 25h call is what the
// run-time's tests check the saved and restored vectors by. The hosted forms dispatch through
// the table and have nothing to do when an entry changes.
struct VectorHooks {
  // Each function 25h call, after the entry is set; may be null.
  void (*vector_set)(std::uint8_t number, InterruptHandler handler);
};

// Calls the handler in the vector with an empty frame, as the PC and DOS call the vectors of the
// events they notice (the break key, Ctrl-C).
void call_vector(std::uint8_t number);

// Every entry back to the platform's default, with the hooks from now on. A table that is never
// started holds the defaults and has no hooks.
void vector_table_start(const VectorHooks& hooks);

}  // namespace symcheck
