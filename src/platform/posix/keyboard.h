// The host keyboard: key words decoded from the terminal's bytes into the keyboard buffer.
#pragma once

#include "platform/keyboard_bios.h"

namespace symcheck {

// In console mode, takes the terminal.
void host_keyboard_start();
// Places a key word in the keyboard buffer, as the PC's keyboard services do after Ctrl-Break.
void host_keyboard_post(KeyWord key);

}  // namespace symcheck
