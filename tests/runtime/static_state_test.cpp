// The start's zeroing of the variables without initial value.
#include "runtime/static_state.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "dialogue/matrix_dialogue.h"
#include "runtime/start_stop.h"

namespace symcheck {
namespace {

SYMCHECK_ZEROED_AT_START std::uint8_t zeroed_bytes[37];
SYMCHECK_ZEROED_AT_START std::uint64_t zeroed_word;
std::uint64_t initialised_word = 0x0123456789ABCDEF;

void dummy_handler(InterruptFrame&) {}

TEST(ZeroStaticState, ClearsEveryMarkedVariableAndNothingElse) {
  for (auto& byte : zeroed_bytes) byte = 0xA5;
  zeroed_word = ~std::uint64_t{0};
  matrix.at(1, 1) = 7;
  matrix.at(4, 4) = -1;
  saved_vectors[0] = dummy_handler;
  saved_vectors[saved_vector_count - 1] = dummy_handler;

  zero_static_state();

  for (auto byte : zeroed_bytes) EXPECT_EQ(byte, 0);
  EXPECT_EQ(zeroed_word, 0u);
  EXPECT_EQ(matrix.at(1, 1), 0);
  EXPECT_EQ(matrix.at(4, 4), 0);
  EXPECT_EQ(saved_vectors[0], nullptr);
  EXPECT_EQ(saved_vectors[saved_vector_count - 1], nullptr);
  EXPECT_EQ(initialised_word, 0x0123456789ABCDEFu);
}

}  // namespace
}  // namespace symcheck
