// The items of read and write statements: texts, integers, the line end, one integer read.
#pragma once

#include <cstdint>

#include "streams/text_stream.h"

namespace symcheck {

inline constexpr int scratch_size = 32;

// The code that read_integer records for a token that is not an integer in range.
inline constexpr std::uint16_t io_bad_integer = 106;

// The decimal text of an integer, 1 to 11 characters.
struct DecimalText {
  std::uint8_t characters[scratch_size];
  std::uint8_t length;
};

// Right-aligned in a field of width characters; a longer text is written whole.
void write_string(TextStream& stream, CountedString text, std::int16_t width);
void write_integer(TextStream& stream, std::int32_t value, std::int16_t width);
// CR LF, then the statement's end through the flush hook.
void write_line_end(TextStream& stream);
// 0 at end of input, at a Ctrl-Z and after any failure.
std::int32_t read_integer(TextStream& stream);

DecimalText format_decimal(std::int32_t value);
// A token of 1 to 32 bytes; false when it is not an integer in range.
bool parse_integer(const std::uint8_t* token, std::uint16_t length, std::int32_t& value);

}  // namespace symcheck
