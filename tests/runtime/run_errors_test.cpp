// Run-time errors: the message line, relative places, the stack guard, the checks and the
// handlers of the divide fault, interrupt 3Fh and the critical error.
#include "runtime/run_errors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>
#include <sstream>

#include "platform/memory/dos_controls.h"
#include "runtime/io_error.h"
#include "runtime/start_stop.h"
#include "support/program_harness.h"
#include "harness/case_name.h"

namespace symcheck {
namespace {

using harness::PrintTo;

using testing::exit_code_of;

std::string text_of(const ErrorMessage& message) {
  return std::string(reinterpret_cast<const char*>(message.characters), error_message_length);
}

struct MessageCase {
  std::uint16_t number;
  FarPointer place;
  const char* line;
};

std::string name_of(const MessageCase& c) {
  std::ostringstream os;
  os << c.number << " at " << std::hex << c.place.segment << ":" << c.place.offset;
  return os.str();
}

class ErrorMessageLine : public ::testing::TestWithParam<MessageCase> {};

TEST_P(ErrorMessageLine, HasThreeDecimalDigitsAndFourUpperCaseHexDigitsPerWord) {
  const MessageCase& c = GetParam();
  EXPECT_EQ(text_of(format_error_message(c.number, c.place)), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorMessageLine,
    ::testing::Values(MessageCase{106, {0x00DD, 0x0000}, "Runtime error 106 at 0000:00DD.\r\n"},
                      MessageCase{7, {0x007B, 0x0000}, "Runtime error 007 at 0000:007B.\r\n"},
                      MessageCase{200, {0xEF09, 0xABCD}, "Runtime error 200 at ABCD:EF09.\r\n"},
                      MessageCase{300, {0x0001, 0x1000}, "Runtime error 044 at 1000:0001.\r\n"},
                      MessageCase{255, {0xFFFF, 0xFFFF}, "Runtime error 255 at FFFF:FFFF.\r\n"},
                      MessageCase{160, {0x9A0F, 0x0F9A}, "Runtime error 160 at 0F9A:9A0F.\r\n"}));

TEST(WriteErrorMessage, SendsTheLineForExitCodeAndErrorPlaceOneCharacterAtATime) {
  exit_code = 0x0207;
  error_place = {0x00DD, 0x0000};
  write_error_message();
  const std::vector<OutputRun> expected = {
      {OutputPath::direct_console, "Runtime error 007 at 0000:00DD.\r\n"}};
  EXPECT_EQ(memory_output_runs(), expected);
  EXPECT_TRUE(memory_write_sizes().empty());
}

struct RelativeCase {
  std::uint16_t psp;
  FarPointer absolute;
  FarPointer relative;
};

std::string name_of(const RelativeCase& c) {
  std::ostringstream os;
  os << "psp " << std::hex << c.psp << " place " << c.absolute.segment << ":" << c.absolute.offset;
  return os.str();
}

class RelativePlace : public ::testing::TestWithParam<RelativeCase> {};

TEST_P(RelativePlace, CountsFromTheFirstCodeSegmentWithWrapAround) {
  const RelativeCase& c = GetParam();
  psp_segment = c.psp;
  const FarPointer place = relative_place(c.absolute);
  EXPECT_EQ(place.segment, c.relative.segment);
  EXPECT_EQ(place.offset, c.relative.offset);
}

INSTANTIATE_TEST_SUITE_P(Cases, RelativePlace,
                         ::testing::Values(RelativeCase{0x1000, {0x00DD, 0x1010}, {0x00DD, 0x0000}},
                                           RelativeCase{0x1000, {0x0042, 0x1234}, {0x0042, 0x0224}},
                                           RelativeCase{0x1000, {0x0042, 0x0005}, {0x0042, 0xEFF5}},
                                           RelativeCase{0xFFF8, {0x00DD, 0x0008}, {0x00DD, 0x0000}},
                                           RelativeCase{0x1000, {0x0000, 0x0000}, {0x0000, 0x0000}},
                                           RelativeCase{0x1000, {0x0000, 0x1010}, {0x0000, 0x0000}},
                                           RelativeCase{
                                               0x0000, {0x0005, 0x0000}, {0x0005, 0xFFF0}}));

struct RoomCase {
  std::uint16_t free;
  std::uint16_t frame_size;
  std::uint16_t floor;
  bool room;
};

std::string name_of(const RoomCase& c) {
  std::ostringstream os;
  os << "free " << c.free << " frame " << c.frame_size << " floor " << c.floor;
  return os.str();
}

class StackRoom : public ::testing::TestWithParam<RoomCase> {};

TEST_P(StackRoom, NeedsMoreThanTheFrameAndTheReserveAndKeepsTheFloor) {
  const RoomCase& c = GetParam();
  stack_floor = c.floor;
  EXPECT_EQ(stack_has_room(c.free, c.frame_size), c.room);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StackRoom,
    ::testing::Values(RoomCase{16378, 0, 0, true}, RoomCase{513, 0, 0, true},
                      RoomCase{512, 0, 0, false}, RoomCase{0, 0, 0, false},
                      RoomCase{613, 100, 0, true}, RoomCase{612, 100, 0, false},
                      RoomCase{65535, 65022, 0, true}, RoomCase{65535, 65023, 0, false},
                      RoomCase{65535, 65024, 0, false}, RoomCase{65535, 65535, 0, false},
                      RoomCase{612, 0, 100, true}, RoomCase{611, 0, 100, false},
                      RoomCase{1000, 0, 0xFFFF, false}));

TEST(FreeStack, CountsTheBudgetDownFromTheStartAndStopsAtZero) {
  stack_top = 0x100000;
  EXPECT_EQ(free_stack(0x100000), stack_budget);
  EXPECT_EQ(free_stack(0x100000 - 6), stack_budget - 6);
  EXPECT_EQ(free_stack(0x100000 - stack_budget + 1), 1);
  EXPECT_EQ(free_stack(0x100000 - stack_budget), 0);
  EXPECT_EQ(free_stack(0x100000 - 3 * stack_budget), 0);
  EXPECT_EQ(free_stack(0x100000 + 64), stack_budget);
}

struct GuardCase {
  const char* name;
  std::intptr_t room;  // what the budget leaves at the test's frame; the guard's lies deeper
  bool stops;
};

class StackGuardRoom : public ::testing::TestWithParam<GuardCase> {};

TEST_P(StackGuardRoom, StopsWith202BehindItsCallOnlyWhenTheReserveIsReached) {
  const GuardCase& c = GetParam();
  psp_segment = 0x2000;
  stack_top = static_cast<std::uintptr_t>(
      reinterpret_cast<std::intptr_t>(__builtin_frame_address(0)) + stack_budget - c.room);

  const auto code = exit_code_of([] { stack_guard(0, 0x007B); });

  if (c.stops) {
    EXPECT_EQ(code, 202);
    EXPECT_EQ(exit_code, 202);
    EXPECT_EQ(error_place.segment, 0x0000);
    EXPECT_EQ(error_place.offset, 0x007B);
    EXPECT_EQ(memory_output(), "Runtime error 202 at 0000:007B.\r\n");
  } else {
    EXPECT_EQ(code, std::nullopt);
    EXPECT_EQ(exit_code, 0);
    EXPECT_EQ(memory_output(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Rooms, StackGuardRoom,
                         ::testing::Values(GuardCase{"WholeBudget", stack_budget, false},
                                           GuardCase{"TwoKilobytes", 2048, false},
                                           GuardCase{"BelowTheReserve", 400, true},
                                           GuardCase{"NoneLeft", 0, true},
                                           GuardCase{"Overspent", -1000, true}),
                         [](const ::testing::TestParamInfo<GuardCase>& param) {
                           return std::string(param.param.name);
                         });

constexpr int guard_block_size = 1024;

// Each level holds a block of local storage and guards its own entry. Never inlined, so that
// every level's block lies in a frame of its own below the start, whatever else the file holds.
constexpr int deepest_level = 64;
int guarded_depth_reached = 0;
[[gnu::noinline]] void descend_guarded(int depth) {
  volatile std::uint8_t block[guard_block_size];
  block[0] = static_cast<std::uint8_t>(depth);
  stack_guard(guard_block_size, 0x0042);
  guarded_depth_reached = depth;
  if (depth < deepest_level) descend_guarded(depth + 1);
  block[guard_block_size - 1] = block[0];
}

TEST(StackGuard, MeasuresTheRealStackFromTheStart) {
  const auto code = exit_code_of([] {
    runtime_start();
    descend_guarded(1);
  });
  EXPECT_EQ(code, 202);
  // Sixteen kilobytes hold at most fifteen such blocks beside the reserve.
  EXPECT_GE(guarded_depth_reached, 4);
  EXPECT_LE(guarded_depth_reached, 14);
  EXPECT_EQ(error_place.offset, 0x0042);
  EXPECT_EQ(error_place.segment, 0x0000);
}

TEST(CheckIo, ReturnsWhileNoErrorIsPending) {
  io_error = 0;
  EXPECT_EQ(exit_code_of([] { check_io(0x00DD); }), std::nullopt);
}

TEST(CheckIo, StopsWithThePendingErrorAtTheGivenOffsetOfTheFirstCodeSegment) {
  psp_segment = 0xFFF8;  // the first code segment wraps round to 0008h
  io_error = 106;
  EXPECT_EQ(exit_code_of([] { check_io(0x00DD); }), 106);
  EXPECT_EQ(exit_code, 106);
  EXPECT_EQ(error_place.segment, 0x0000);
  EXPECT_EQ(error_place.offset, 0x00DD);
  EXPECT_EQ(io_error, 106);
}

TEST(CheckIo, HandsDosTheLowEightBitsAndKeepsAllSixteenInExitCode) {
  io_error = 0x0165;
  EXPECT_EQ(exit_code_of([] { check_io(0x0106); }), 0x65);
  EXPECT_EQ(exit_code, 0x0165);
}

struct FaultCase {
  void (*handler)(InterruptFrame&);
  std::uint16_t number;
};

std::string name_of(const FaultCase& c) {
  std::ostringstream os;
  os << "error " << c.number;
  return os.str();
}

class FaultHandler : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultHandler, StopsWithItsNumberAtTheInterruptedPlace) {
  psp_segment = 0x1000;
  InterruptFrame frame{{0x1234, 0x1013}, 0, 0, false};
  EXPECT_EQ(exit_code_of([&] { GetParam().handler(frame); }), GetParam().number);
  EXPECT_EQ(exit_code, GetParam().number);
  EXPECT_EQ(error_place.segment, 0x0003);
  EXPECT_EQ(error_place.offset, 0x1234);
}

INSTANTIATE_TEST_SUITE_P(Handlers, FaultHandler,
                         ::testing::Values(FaultCase{divide_fault_handler, 200},
                                           FaultCase{interrupt_3f_handler, 208}));

struct CriticalCase {
  std::uint16_t ax;
  std::uint16_t di;
  std::uint16_t result;
};

std::string name_of(const CriticalCase& c) {
  std::ostringstream os;
  os << "ax " << std::hex << c.ax << " di " << c.di;
  return os.str();
}

class CriticalError : public ::testing::TestWithParam<CriticalCase> {};

TEST_P(CriticalError, ReturnsCarryAndTheFailureCodeToTheCaller) {
  const CriticalCase& c = GetParam();
  InterruptFrame frame{{0x5555, 0x6666}, c.ax, c.di, false};
  EXPECT_EQ(exit_code_of([&] { critical_error_handler(frame); }), std::nullopt);
  EXPECT_EQ(frame.ax, c.result);
  EXPECT_TRUE(frame.carry);
  EXPECT_EQ(frame.di, c.di);
  EXPECT_EQ(frame.return_place.offset, 0x5555);
  EXPECT_EQ(frame.return_place.segment, 0x6666);
  EXPECT_EQ(memory_verify_calls(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CriticalError,
    ::testing::Values(CriticalCase{0x4000, 0x000A, 160},  // write fault
                      CriticalCase{0x3F00, 0x000B, 161},  // read fault
                      CriticalCase{0x3900, 0x0002, 152}, CriticalCase{0x3800, 0x000A, 0xFFFF},
                      CriticalCase{0x0F00, 0x0000, 0xFFFF}, CriticalCase{0x4012, 0x001F, 181},
                      CriticalCase{0x40FF, 0x00FF, 181}, CriticalCase{0x4000, 0xAB20, 150}));

}  // namespace
}  // namespace symcheck
