// A reader of integer tokens of the fuzzers' and the soak's own, built from the token and number
// rules alone (separators, the Ctrl-Z stop, the 32-byte cut, signs, decimal range, "$" hex), so
// that the system's reading can be checked against something that does not share its code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace symcheck::reference {

inline constexpr std::size_t longest_token = 32;
inline constexpr std::uint16_t bad_integer = 106;

// The value of a token, or nothing when it is no integer.
std::optional<std::int32_t> token_value(std::string_view token);

// What one hand-over of input gives: some bytes, nothing (end of input for the read that asked),
// or a failure with its code.
struct Delivery {
  enum class Kind { bytes, end, failure } kind;
  std::string bytes;
  std::uint16_t code;
};

struct ReadOutcome {
  std::int32_t value;
  std::uint16_t io_error;  // the pending error after the read
  std::size_t consumed;    // bytes of the input that the read took
};

// Successive reads from one input. A delivery is asked for only when a byte is needed and every
// byte delivered so far has been taken.
class TokenReader {
 public:
  explicit TokenReader(std::function<Delivery()> next_delivery)
      : next_delivery_(std::move(next_delivery)) {}

  ReadOutcome read();
  std::uint16_t io_error() const { return io_error_; }

 private:
  // The next unread byte without taking it; nothing when a fresh delivery brings none.
  std::optional<std::uint8_t> peek();
  void take();

  std::function<Delivery()> next_delivery_;
  std::string pending_;
  std::size_t pending_next_ = 0;
  std::uint16_t io_error_ = 0;
};

// All of the input at once and then end of input for good: what a file or a pipe gives.
TokenReader whole_input_reader(std::string input);

}  // namespace symcheck::reference
