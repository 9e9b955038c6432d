// The start's zeroing of the variables without initial value.
#include "runtime/static_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "console/keyboard_reader.h"
#include "console/screen_writer.h"
#include "dialogue/matrix_dialogue.h"
#include "runtime/start_stop.h"
#include "streams/text_stream.h"

namespace symcheck {
namespace {

SYMCHECK_ZEROED_AT_START std::uint8_t zeroed_bytes[37];
SYMCHECK_ZEROED_AT_START std::uint64_t zeroed_word;
std::uint64_t initialised_word = 0x0123456789ABCDEF;

bool all_zero(const void* object, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(object);
  for (std::size_t k = 0; k < size; ++k) {
    if (bytes[k] != 0) return false;
  }
  return true;
}

// Left over as a run before this one might have left them: the start must not rely on the
// loader having cleared them.
void fill_marked_variables() {
  std::memset(zeroed_bytes, 0xA5, sizeof zeroed_bytes);
  zeroed_word = ~std::uint64_t{0};
  matrix.at(1, 1) = 7;
  matrix.at(4, 4) = -1;
  std::memset(&std_input, 0x5A, sizeof std_input);
  std::memset(&std_output, 0x5A, sizeof std_output);
  pending_scan = 0x3B;
  break_seen = 1;
  text_attr = 0x1E;
  std::memset(&window, 0x33, sizeof window);
  retrace_wait = 1;
}

TEST(RuntimeStart, ZeroesEveryMarkedVariableAndNothingElse) {
  fill_marked_variables();

  runtime_start();

  EXPECT_TRUE(all_zero(zeroed_bytes, sizeof zeroed_bytes));
  EXPECT_EQ(zeroed_word, 0u);
  EXPECT_TRUE(all_zero(&matrix, sizeof matrix));
  EXPECT_TRUE(all_zero(&std_input, sizeof std_input));
  EXPECT_TRUE(all_zero(&std_output, sizeof std_output));
  EXPECT_EQ(pending_scan, 0);
  EXPECT_EQ(break_seen, 0);
  EXPECT_EQ(text_attr, 0);
  EXPECT_TRUE(all_zero(&window, sizeof window));
  EXPECT_EQ(retrace_wait, 0);
  EXPECT_EQ(initialised_word, 0x0123456789ABCDEFu);
}

}  // namespace
}  // namespace symcheck
