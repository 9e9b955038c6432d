// Placeholder until this concern is built.
#include "streams/formatted_io.h"
namespace symcheck {
void write_string(TextStream&, CountedString, std::int16_t) {}
void write_integer(TextStream&, std::int32_t, std::int16_t) {}
void write_line_end(TextStream&) {}
std::int32_t read_integer(TextStream&) { return 0; }
DecimalText format_decimal(std::int32_t) { return {}; }
bool parse_integer(const std::uint8_t*, std::uint16_t, std::int32_t&) { return false; }
}  // namespace symcheck
