// The items of read and write statements: texts, integers, the line end, one integer read.
#pragma once

#include <cstdint>

#include "streams/text_stream.h"

namespace symcheck {

inline constexpr int scratch_size = 32;

// The decimal text of an integer, 1 to 11 characters.
struct DecimalText {
  std::uint8_t characters[scratch_size];
  std::uint8_t length;
};

void write_string(TextStream& stream, CountedString text, std::int16_t width);
void write_integer(TextStream& stream, std::int32_t value, std::int16_t width);
void write_line_end(TextStream& stream);
std::int32_t read_integer(TextStream& stream);

DecimalText format_decimal(std::int32_t value);
// A token of 1 to 32 bytes; false when it is not an integer in range.
bool parse_integer(const std::uint8_t* token, std::uint16_t length, std::int32_t& value);

}  // namespace symcheck
