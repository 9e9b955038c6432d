// The vector table as the program finds it: the machine's and DOS's own handlers.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <sstream>

#include "platform/pc/default_vectors.h"
#include "platform/dos_services.h"
#include "platform/memory/dos_controls.h"
#include "harness/case_name.h"

namespace symcheck {
namespace {

using harness::PrintTo;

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
  EXPECT_EQ(memory_exit_code(), 200);
}

TEST(DefaultVectors, CtrlCEndsWith255) {
  EXPECT_EQ(exit_code_of_interrupt(0x23), 255);
}

struct CriticalCase {
  std::uint8_t code;
  std::uint16_t dos_error;
};

std::string name_of(const CriticalCase& c) {
  std::ostringstream os;
  os << "code " << int{c.code};
  return os.str();
}

class DefaultCriticalError : public ::testing::TestWithParam<CriticalCase> {};

TEST_P(DefaultCriticalError, FailsTheCall) {
  InterruptFrame frame{{0, 0}, 0x4000, GetParam().code, false};
  dos_get_vector(0x24)(frame);
  EXPECT_TRUE(frame.carry);
  EXPECT_EQ(frame.ax, GetParam().dos_error);
}

INSTANTIATE_TEST_SUITE_P(Codes, DefaultCriticalError,
                         ::testing::Values(CriticalCase{0x0A, 29}, CriticalCase{0x0B, 30},
                                           CriticalCase{0x00, 19}));

// What an interrupt did to a frame that asks for a write (AX 4000h) and carries a write fault's
// critical-error code (DI 0Ah).
struct InterruptOutcome {
  std::optional<std::uint8_t> exit_code;
  std::uint16_t ax;
  bool carry;
  bool operator==(const InterruptOutcome&) const = default;
};

std::string name_of(const InterruptOutcome& o) {
  std::ostringstream os;
  os << "exit " << (o.exit_code ? std::to_string(*o.exit_code) : "none") << " ax " << std::hex
      << o.ax << " carry " << o.carry;
  return os.str();
}

InterruptOutcome outcome_of_default(std::uint8_t number) {
  InterruptFrame frame{{0x1234, 0x5678}, 0x4000, 0x000A, false};
  InterruptOutcome outcome{};
  try {
    platform_default_vector(number)(frame);
  } catch (const ProcessExit& exit) {
    outcome.exit_code = exit.code;
  }
  outcome.ax = frame.ax;
  outcome.carry = frame.carry;
  EXPECT_EQ(frame.di, 0x000A);
  EXPECT_EQ(frame.return_place.offset, 0x1234);
  EXPECT_EQ(frame.return_place.segment, 0x5678);
  return outcome;
}

// Only the divide fault, Ctrl-C and the critical error have handlers that act; every other
// number, 1Bh and 3Fh among them, does nothing.
TEST(DefaultVectors, OnlyThreeNumbersAct) {
  for (int number = 0; number < 256; ++number) {
    InterruptOutcome want{std::nullopt, 0x4000, false};
    if (number == 0x00) want.exit_code = 200;
    if (number == 0x23) want.exit_code = 255;
    if (number == 0x24) want = {std::nullopt, 29, true};
    EXPECT_EQ(outcome_of_default(static_cast<std::uint8_t>(number)), want)
        << "interrupt " << std::hex << number;
  }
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
