// Formatted reading and writing: texts and integers in fields, the line end, integer tokens.
#include "streams/formatted_io.h"

#include <array>
#include <cstddef>
#include <cstring>

#include "runtime/io_error.h"

namespace symcheck {

namespace {

constexpr std::uint8_t blank = 32;
constexpr std::uint8_t ctrl_z = 26;
constexpr std::uint8_t carriage_return = 13;
constexpr std::uint8_t line_feed = 10;
constexpr std::uint8_t plus_sign = '+';
constexpr std::uint8_t minus_sign = '-';
constexpr std::uint8_t dollar_sign = '$';
constexpr std::uint8_t lower_case_offset = 32;
constexpr std::uint8_t first_lower_case = 'a';
constexpr std::uint32_t decimal_base = 10;
constexpr std::uint32_t decimal_pair_base = decimal_base * decimal_base;
constexpr int hex_digit_bits = 4;
constexpr std::uint32_t top_four_bits = 0xF0000000u;
constexpr std::uint32_t sign_bit = 0x80000000u;
constexpr std::uint64_t eight_blanks = 0x2020202020202020u;

// The blanks in front of a text of length characters in a field of width; none when it does not
// fit. Worked out in full width, so no field of 0 or below ever gets blanks.
std::uint16_t blanks_before(std::int16_t width, std::uint8_t length) {
  const std::int32_t blanks = std::int32_t{width} - std::int32_t{length};
  return blanks > 0 ? static_cast<std::uint16_t>(blanks) : 0;
}

// The integer-token scanner step: it skips separators, then gathers bytes above blank until a
// separator, a Ctrl-Z or the end of its room. Its state outlives one filling of the buffer.
struct IntegerTokenScan {
  bool gathering;
  std::uint16_t room;
  std::uint16_t length;
  std::uint8_t token[scratch_size];
};

// The length of the run of blanks at the front, give or take the last few: long runs of blanks
// are what input is padded with, so they are passed over a word at a time.
std::uint16_t blank_run(const std::uint8_t* bytes, std::uint16_t count) {
  constexpr std::ptrdiff_t word = sizeof eight_blanks;
  const std::uint8_t* next = bytes;
  const std::uint8_t* const end = bytes + count;
  // Four words at a time while they last: one test for each 32 bytes.
  while (end - next >= 4 * word) {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    std::uint64_t third = 0;
    std::uint64_t fourth = 0;
    std::memcpy(&first, next, word);
    std::memcpy(&second, next + word, word);
    std::memcpy(&third, next + 2 * word, word);
    std::memcpy(&fourth, next + 3 * word, word);
    if (((first ^ eight_blanks) | (second ^ eight_blanks) | (third ^ eight_blanks) |
         (fourth ^ eight_blanks)) != 0) {
      break;
    }
    next += 4 * word;
  }
  while (end - next >= word) {
    std::uint64_t one = 0;
    std::memcpy(&one, next, word);
    if (one != eight_blanks) break;
    next += word;
  }
  return static_cast<std::uint16_t>(next - bytes);
}

ScanAnswer scan_integer_token(void* state, const std::uint8_t* bytes, std::uint16_t count,
                              std::uint16_t& consumed) {
  IntegerTokenScan& scan = *static_cast<IntegerTokenScan*>(state);
  std::uint16_t index = 0;
  if (!scan.gathering) {
    index = blank_run(bytes, count);
    while (index < count && bytes[index] <= blank) {
      // A Ctrl-Z stays in the buffer, so every later read finds it again.
      if (bytes[index] == ctrl_z) {
        consumed = index;
        return ScanAnswer::done;
      }
      ++index;
    }
    if (index == count) {
      consumed = count;
      return ScanAnswer::more;
    }
    scan.gathering = true;
  }
  while (index < count) {
    // The byte that ends the token is left for the next operation.
    if (bytes[index] <= blank) {
      consumed = index;
      return ScanAnswer::done;
    }
    scan.token[scan.length++] = bytes[index++];
    if (--scan.room == 0) {
      consumed = index;
      return ScanAnswer::done;
    }
  }
  consumed = count;
  return ScanAnswer::more;
}

bool parse_decimal(const std::uint8_t* digits, std::uint16_t count, bool negative,
                   std::int32_t& result) {
  std::uint32_t value = 0;
  for (std::uint16_t k = 0; k < count; ++k) {
    if (digits[k] < '0' || digits[k] > '9') return false;
    // Below 2^28 the next step cannot leave the 32 bits; the sign check catches the rest.
    if ((value & top_four_bits) != 0) return false;
    value = value * decimal_base + (digits[k] - '0');
  }
  if (value == 0) {
    result = 0;
    return true;
  }
  if (negative) value = 0u - value;
  const bool sign_set = (value & sign_bit) != 0;
  if (sign_set != negative) return false;
  result = static_cast<std::int32_t>(value);
  return true;
}

bool hex_digit_value(std::uint8_t byte, std::uint32_t& digit) {
  if (byte >= first_lower_case) byte -= lower_case_offset;
  if (byte >= '0' && byte <= '9') {
    digit = byte - '0';
  } else if (byte >= 'A' && byte <= 'F') {
    digit = byte - 'A' + decimal_base;
  } else {
    return false;
  }
  return true;
}

bool parse_hexadecimal(const std::uint8_t* digits, std::uint16_t count, bool negative,
                       std::int32_t& result) {
  if (count == 0) return false;
  std::uint32_t value = 0;
  for (std::uint16_t k = 0; k < count; ++k) {
    std::uint32_t digit = 0;
    if (!hex_digit_value(digits[k], digit)) return false;
    if ((value & top_four_bits) != 0) return false;
    value = (value << hex_digit_bits) + digit;
  }
  if (negative) value = 0u - value;
  result = static_cast<std::int32_t>(value);
  return true;
}

// "00" to "99": the decimal digits of a number below 100 side by side.
constexpr auto digit_pairs = [] {
  std::array<std::uint8_t, 2 * decimal_pair_base> pairs{};
  for (std::uint32_t n = 0; n < decimal_pair_base; ++n) {
    pairs[2 * n] = static_cast<std::uint8_t>('0' + n / decimal_base);
    pairs[2 * n + 1] = static_cast<std::uint8_t>('0' + n % decimal_base);
  }
  return pairs;
}();

int decimal_digits(std::uint32_t m) {
  int digits = 1;
  for (;;) {
    if (m < 10) return digits;
    if (m < 100) return digits + 1;
    if (m < 1000) return digits + 2;
    if (m < 10000) return digits + 3;
    m /= 10000;
    digits += 4;
  }
}

}  // namespace

void write_string(TextStream& stream, CountedString text, std::int16_t width) {
  const std::uint16_t blanks = blanks_before(width, text.length);
  if (blanks > 0) put_blanks(stream, blanks);
  if (text.length > 0) put_bytes(stream, text.characters, text.length);
}

void write_integer(TextStream& stream, std::int32_t value, std::int16_t width) {
  const DecimalText text = format_decimal(value);
  const std::uint16_t blanks = blanks_before(width, text.length);
  if (blanks > 0) put_blanks(stream, blanks);
  put_bytes(stream, text.characters, text.length);
}

void write_line_end(TextStream& stream) {
  static constexpr std::uint8_t line_end[] = {carriage_return, line_feed};
  // A hand-over that failed while the line end was buffered does not hold the flush back.
  if (put_bytes(stream, line_end, sizeof line_end) && stream.flush_hook != nullptr) {
    call_hook(stream, stream.flush_hook);
  }
}

std::int32_t read_integer(TextStream& stream) {
  IntegerTokenScan scan{};
  scan.room = scratch_size;
  scan_input(stream, ScannerStep{scan_integer_token, &scan});
  if (scan.length == 0) return 0;
  std::int32_t value = 0;
  if (!parse_integer(scan.token, scan.length, value)) {
    io_error = io_bad_integer;
    return 0;
  }
  return value;
}

DecimalText format_decimal(std::int32_t value) {
  const bool negative = value < 0;
  std::uint32_t m = negative ? 0u - static_cast<std::uint32_t>(value) : value;
  DecimalText text{};
  text.length = static_cast<std::uint8_t>(negative + decimal_digits(m));
  // The digits go in from the right, two for each division.
  std::uint8_t* next = text.characters + text.length;
  while (m >= decimal_pair_base) {
    const std::uint32_t pair = 2 * (m % decimal_pair_base);
    m /= decimal_pair_base;
    *--next = digit_pairs[pair + 1];
    *--next = digit_pairs[pair];
  }
  if (m >= decimal_base) {
    *--next = digit_pairs[2 * m + 1];
    *--next = digit_pairs[2 * m];
  } else {
    *--next = static_cast<std::uint8_t>('0' + m);
  }
  if (negative) text.characters[0] = minus_sign;
  return text;
}

bool parse_integer(const std::uint8_t* token, std::uint16_t length, std::int32_t& value) {
  std::uint16_t next = 0;
  bool negative = false;
  if (token[0] == plus_sign || token[0] == minus_sign) {
    negative = token[0] == minus_sign;
    ++next;
    if (next == length) return false;
  }
  if (token[next] == dollar_sign) {
    ++next;
    return parse_hexadecimal(token + next, length - next, negative, value);
  }
  return parse_decimal(token + next, length - next, negative, value);
}

}  // namespace symcheck
