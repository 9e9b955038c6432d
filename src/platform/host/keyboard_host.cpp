// Placeholder until this concern is built.
#include "platform/host/keyboard_host.h"
namespace symcheck {
KeyWord bios_read_key() {
  return {13, 0x1C};
}
bool bios_key_available() {
  return false;
}
void host_keyboard_start(bool) {}
void host_keyboard_post(KeyWord) {}
}  // namespace symcheck
