// The vector table as the program finds it: the machine's and DOS's own handlers.
#include <gtest/gtest.h>

#include "platform/default_vectors.h"
#include "platform/dos.h"
#include "platform/memory/memory_dos.h"

namespace symcheck {
namespace {

// Fetches handlers from the vector table and calls them directly with a made-up InterruptFrame, to
// see whether each default ends the program, fails the call or changes nothing. Ending the program
// arrives as a ProcessExit exception, which exit_code_of_interrupt turns into its code; a handler
// that returns instead counts as a failure. The test that installs its own handler puts the saved
// one back before it ends.
std::uint8_t exit_code_of_interrupt(std::uint8_t number) {
  InterruptFrame frame{};
  try {
    dos_get_vector(number)(frame);
  } catch (const ProcessExit& exit) {
    return exit.code;
  }
  ADD_FAILURE() << "interrupt " << int{number} << " returned";
  return 0;
}

TEST(DefaultVectors, DivideFaultEndsWith200) {
  EXPECT_EQ(exit_code_of_interrupt(0x00), 200);
  // The exit code is also recorded by the memory platform, apart from the exception.
  EXPECT_EQ(memory_exit_code(), 200);
}

TEST(DefaultVectors, CtrlCEndsWith255) {
  EXPECT_EQ(exit_code_of_interrupt(0x23), 255);
}

struct CriticalCase {
  std::uint8_t code;
  std::uint16_t dos_error;
};

void PrintTo(const CriticalCase& c, std::ostream* os) {
  *os << "code " << int{c.code};
}

class DefaultCriticalError : public ::testing::TestWithParam<CriticalCase> {};

TEST_P(DefaultCriticalError, FailsTheCall) {
  // The error code travels in di and the answer comes back in ax, as 19 plus the code: 0x0A gives
  // 29.
  InterruptFrame frame{{0, 0}, 0x4000, GetParam().code, false};
  dos_get_vector(0x24)(frame);
  EXPECT_TRUE(frame.carry);
  EXPECT_EQ(frame.ax, GetParam().dos_error);
}

INSTANTIATE_TEST_SUITE_P(Codes, DefaultCriticalError,
                         ::testing::Values(CriticalCase{0x0A, 29}, CriticalCase{0x0B, 30},
                                           CriticalCase{0x00, 19}));

TEST(DefaultVectors, EveryOtherInterruptDoesNothing) {
  for (int number = 0; number < 256; ++number) {
    if (number == 0x00 || number == 0x23 || number == 0x24) continue;
    // Distinct nonzero values, so that a handler which clears or overwrites a field is noticed.
    InterruptFrame frame{{0x1234, 0x5678}, 0x4C01, 0x000A, false};
    dos_get_vector(static_cast<std::uint8_t>(number))(frame);
    EXPECT_EQ(frame.ax, 0x4C01) << number;
    EXPECT_EQ(frame.di, 0x000A) << number;
    EXPECT_FALSE(frame.carry) << number;
    EXPECT_EQ(frame.return_place.offset, 0x1234) << number;
  }
  // Holds only while no exit is on record, so an exit code from an earlier test must not carry
  // over.
  EXPECT_FALSE(memory_exit_code().has_value());
}

TEST(DefaultVectors, DistinctFromEachOther) {
  EXPECT_NE(platform_default_vector(0x00), platform_default_vector(0x23));
  EXPECT_NE(platform_default_vector(0x23), platform_default_vector(0x24));
  EXPECT_NE(platform_default_vector(0x24), platform_default_vector(0x1B));
  // Interrupts without a job of their own share one handler.
  EXPECT_EQ(platform_default_vector(0x1B), platform_default_vector(0x3F));
}

void program_handler(InterruptFrame& frame) {
  frame.ax = 0xBEEF;
}

TEST(VectorTable, ASetVectorTakesEffectAndPuttingTheDefaultBackRestoresIt) {
  const InterruptHandler saved = dos_get_vector(0x23);
  dos_set_vector(0x23, program_handler);
  InterruptFrame frame{};
  dos_get_vector(0x23)(frame);
  EXPECT_EQ(frame.ax, 0xBEEF);
  EXPECT_FALSE(memory_vector_is_default(0x23));
  dos_set_vector(0x23, saved);
  EXPECT_TRUE(memory_vector_is_default(0x23));
  EXPECT_EQ(exit_code_of_interrupt(0x23), 255);
}

}  // namespace
}  // namespace symcheck
