// Placeholder until this concern is built.
#include "console/console_device.h"
namespace symcheck {
void console_start() {}
void bind_console(TextStream&) {}
std::uint16_t console_open(TextStream&) { return 0; }
std::uint16_t console_output(TextStream&) { return 0; }
std::uint16_t console_no_op(TextStream&) { return 0; }
}  // namespace symcheck
