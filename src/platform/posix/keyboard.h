// The host keyboard: key words decoded from the terminal's bytes into the keyboard buffer.
#pragma once

namespace symcheck {

// An empty keyboard buffer; in console mode the terminal taken and its decoder started.
void posix_keyboard_start();

}  // namespace symcheck
