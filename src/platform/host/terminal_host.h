// The terminal in console mode: its modes while the program runs, and giving it back.
#pragma once

namespace symcheck {

// Saves the modes found (the first time) and sets the console modes.
void terminal_take();
// Puts back the modes found at start and autowrap; idempotent and async-signal-safe.
void terminal_give_back();
bool terminal_held();

}  // namespace symcheck
