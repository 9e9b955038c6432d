// Placeholder until this concern is built.
#include "platform/keyboard_bios.h"
namespace symcheck {
KeyWord bios_read_key() { return {13, 0x1C}; }
bool bios_key_available() { return false; }
}  // namespace symcheck
