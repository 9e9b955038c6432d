// The reference reader: tokens and numbers worked out with plain string and 64-bit arithmetic.
#include "reference_reader.h"

#include <utility>

namespace symcheck::reference {

namespace {

constexpr std::uint8_t ctrl_z = 26;
// Ctrl-Z (26) lies in this range too, so read() has to test for it before it skips separators.
constexpr std::uint8_t last_separator = 32;
constexpr std::size_t longest_hex_number = 8;
// Ten digits stay below 10^10, so the 64-bit sum cannot overflow before the range check.
constexpr std::size_t longest_decimal_number = 10;
constexpr std::uint64_t largest_positive = 2147483647;
constexpr std::uint64_t largest_negative = 2147483648;

bool is_decimal_digit(char c) {
  return c >= '0' && c <= '9';
}

bool is_hex_digit(char c) {
  return is_decimal_digit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

std::uint64_t hex_digit_value(char c) {
  if (is_decimal_digit(c)) return static_cast<std::uint64_t>(c - '0');
  if (c >= 'a') return static_cast<std::uint64_t>(c - 'a' + 10);
  return static_cast<std::uint64_t>(c - 'A' + 10);
}

// A number made only of zeros comes back empty, which the callers' loops turn into 0; they reject
// a truly empty string beforehand.
std::string_view without_leading_zeros(std::string_view digits) {
  while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
  return digits;
}

std::optional<std::int32_t> hex_value(std::string_view digits, bool negative) {
  if (digits.empty()) return std::nullopt;
  for (const char c : digits) {
    if (!is_hex_digit(c)) return std::nullopt;
  }
  const std::string_view significant = without_leading_zeros(digits);
  if (significant.size() > longest_hex_number) return std::nullopt;
  std::uint64_t magnitude = 0;
  for (const char c : significant) magnitude = magnitude * 16 + hex_digit_value(c);
  // The pattern is taken as it stands: no range check beyond the eight digits.
  auto pattern = static_cast<std::uint32_t>(magnitude);
  // Two's complement negation modulo 2^32: "-$1" gives FFFFFFFF, which is -1, and 80000000 stays
  // itself.
  if (negative) pattern = ~pattern + 1;
  return static_cast<std::int32_t>(pattern);
}

std::optional<std::int32_t> decimal_value(std::string_view digits, bool negative) {
  if (digits.empty()) return std::nullopt;
  for (const char c : digits) {
    if (!is_decimal_digit(c)) return std::nullopt;
  }
  const std::string_view significant = without_leading_zeros(digits);
  if (significant.size() > longest_decimal_number) return std::nullopt;
  std::uint64_t magnitude = 0;
  for (const char c : significant) magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
  if (magnitude > (negative ? largest_negative : largest_positive)) return std::nullopt;
  // Negated in 64 bits because 2147483648, allowed with a minus sign, has no 32-bit signed form.
  const auto signed_magnitude = static_cast<std::int64_t>(magnitude);
  return static_cast<std::int32_t>(negative ? -signed_magnitude : signed_magnitude);
}

}  // namespace

// The sign comes before the "$": "-$10" is -16, while "$-10" and "+-5" fail on their second
// character.
std::optional<std::int32_t> token_value(std::string_view token) {
  if (token.empty()) return std::nullopt;
  bool negative = false;
  if (token.front() == '+' || token.front() == '-') {
    negative = token.front() == '-';
    token.remove_prefix(1);
    if (token.empty()) return std::nullopt;
  }
  if (token.front() == '$') return hex_value(token.substr(1), negative);
  return decimal_value(token, negative);
}

// Asks for one delivery at most, and only once the pending bytes are used up. After an empty one
// the next call asks again, so each extra peek moves the delivery schedule on.
std::optional<std::uint8_t> TokenReader::peek() {
  if (pending_next_ < pending_.size()) return static_cast<std::uint8_t>(pending_[pending_next_]);
  Delivery delivery = next_delivery_();
  pending_.clear();
  pending_next_ = 0;
  switch (delivery.kind) {
    case Delivery::Kind::bytes: pending_ = std::move(delivery.bytes); break;
    case Delivery::Kind::end: break;
    case Delivery::Kind::failure: io_error_ = delivery.code; break;
  }
  if (pending_.empty()) return std::nullopt;
  return static_cast<std::uint8_t>(pending_[0]);
}

// Valid only after peek() has returned a byte.
void TokenReader::take() {
  ++pending_next_;
}

ReadOutcome TokenReader::read() {
  // An error is sticky: later reads ask for no delivery and consume nothing.
  if (io_error_ != 0) return {0, io_error_, 0};
  std::size_t consumed = 0;
  for (;;) {
    const std::optional<std::uint8_t> byte = peek();
    // The Ctrl-Z is not taken, so every later read stops at it again.
    if (!byte || *byte == ctrl_z) return {0, io_error_, consumed};
    if (*byte > last_separator) break;
    take();
    ++consumed;
  }
  std::string token;
  // The length is tested before peek(), so a full token asks for no further delivery; a 33rd
  // character starts the next read's token.
  while (token.size() < longest_token) {
    const std::optional<std::uint8_t> byte = peek();
    if (!byte || *byte <= last_separator) break;
    token.push_back(static_cast<char>(*byte));
    take();
    ++consumed;
  }
  // A delivery failure inside a token still lets the characters gathered so far count: "12"
  // returns 12 with the failure code, but a bad token replaces that code with 106.
  const std::optional<std::int32_t> value = token_value(token);
  if (!value) {
    io_error_ = bad_integer;
    return {0, io_error_, consumed};
  }
  return {*value, io_error_, consumed};
}

// The lambda is mutable because it moves its input out on the first call; the flag makes later
// calls report the end.
TokenReader whole_input_reader(std::string input) {
  return TokenReader([input = std::move(input), given = false]() mutable {
    if (given || input.empty()) return Delivery{Delivery::Kind::end, {}, 0};
    given = true;
    return Delivery{Delivery::Kind::bytes, std::move(input), 0};
  });
}

}  // namespace symcheck::reference
