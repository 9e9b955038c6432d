// Placeholder until this concern is built.
#include "console/screen_writer.h"
namespace symcheck {
std::uint8_t text_attr;
Window window;
std::uint8_t retrace_wait;
void screen_start() {}
void clear_window() {}
void put_char(std::uint8_t) {}
void put_crlf() {}
void direct_write(const std::uint8_t*, std::uint16_t) {}
}  // namespace symcheck
