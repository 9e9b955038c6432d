// The BIOS keyboard services (interrupt 16h).
#pragma once

#include <cstdint>

namespace symcheck {

struct KeyWord {
  std::uint8_t character;  // 0 for an extended key
  std::uint8_t scan;       // the PC scan code
};

// Function 00h: waits for the next key word and takes it from the keyboard buffer.
KeyWord bios_read_key();
// Function 01h: whether a key word waits, without taking it.
bool bios_key_available();

}  // namespace symcheck
