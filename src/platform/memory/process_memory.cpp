// Placeholder until this concern is built.
#include "platform/process.h"
namespace symcheck {
void platform_enter() {}

bool platform_console_mode() { return false; }
std::uint16_t dos_psp_segment() { return 0; }
}  // namespace symcheck
