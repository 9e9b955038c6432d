// The keyboard on a PC: the BIOS keyboard services. In plain mode the run is scripted through
// its standard handles and has no keyboard, as on the host: a key read gives Enter at once, so
// that a redirected run never waits at its end.
#include "platform/dos/real_mode.h"
#include "platform/keyboard_bios.h"
#include "platform/process.h"

namespace symcheck {

namespace {

constexpr std::uint8_t read_key = 0x00;
constexpr std::uint8_t key_status = 0x01;
constexpr KeyWord enter_key = {13, 0x1C};

}  // namespace

KeyWord bios_read_key() {
  if (!platform_console_mode()) return enter_key;
  const real_mode::Registers out =
      real_mode::interrupt_16h({.ax = real_mode::word_of(read_key, 0)});
  return {real_mode::low(out.ax), real_mode::high(out.ax)};
}

// The service clears the zero flag when a key word waits.
bool bios_key_available() {
  if (!platform_console_mode()) return false;
  const real_mode::Registers out =
      real_mode::interrupt_16h({.ax = real_mode::word_of(key_status, 0)});
  return (out.flags & real_mode::zero_flag) == 0;
}

}  // namespace symcheck
