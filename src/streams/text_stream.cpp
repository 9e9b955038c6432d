// Placeholder until this concern is built.
#include "streams/text_stream.h"
namespace symcheck {
TextStream std_input;
TextStream std_output;
void open_for_input(TextStream&) {}
void open_for_output(TextStream&) {}
void close_stream(TextStream&) {}
bool put_bytes(TextStream&, const std::uint8_t*, std::uint16_t) { return false; }
void put_blanks(TextStream&, std::uint16_t) {}
void scan_input(TextStream&, ScannerStep) {}
void end_statement(TextStream&) {}
}  // namespace symcheck
