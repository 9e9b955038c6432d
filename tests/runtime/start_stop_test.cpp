// The run-time start and the stop sequence: saved and restored vectors, the installed handlers,
// the exit code, the closer and the re-entry of the stop.
#include "runtime/start_stop.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>
#include <sstream>

#include "platform/memory/dos_controls.h"
#include "runtime/io_error.h"
#include "runtime/run_errors.h"
#include "support/program_harness.h"
#include "harness/case_name.h"

namespace symcheck {
namespace {

using harness::PrintTo;

using testing::exit_code_of;

template <int N>
void found_handler(InterruptFrame&) {}

// Distinct handlers standing for the vectors the program finds at start.
template <int... N>
constexpr std::array<InterruptHandler, sizeof...(N)> handlers_of(std::integer_sequence<int, N...>) {
  return {found_handler<N>...};
}
constexpr auto found_handlers = handlers_of(std::make_integer_sequence<int, saved_vector_count>{});

std::uint16_t first_code_segment() {
  return static_cast<std::uint16_t>(psp_segment + code_segment_paragraphs);
}

constexpr std::uint8_t run_time_vectors[] = {0x00, 0x23, 0x24, 0x3F};

void set_found_vectors() {
  for (int k = 0; k < saved_vector_count; ++k) dos_set_vector(vector_numbers[k], found_handlers[k]);
}

void expect_found_vectors() {
  for (int k = 0; k < saved_vector_count; ++k) {
    EXPECT_EQ(dos_get_vector(vector_numbers[k]), found_handlers[k])
        << "vector " << std::hex << int{vector_numbers[k]};
  }
}

TEST(VectorNumbers, AreTheNineteenInTheirOrder) {
  const std::vector<int> expected = {0x00, 0x02, 0x1B, 0x21, 0x23, 0x24, 0x34, 0x35, 0x36, 0x37,
                                     0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x75};
  EXPECT_EQ(std::vector<int>(vector_numbers, vector_numbers + saved_vector_count), expected);
}

// The vector changes that the program made itself, after the test had set the found ones.
std::vector<VectorChange> changes_since(std::size_t first) {
  const std::vector<VectorChange> all = memory_vector_changes();
  return std::vector<VectorChange>(all.begin() + static_cast<std::ptrdiff_t>(first), all.end());
}

TEST(RuntimeStart, RecordsTheProgramSegment) {
  memory_set_psp_segment(0x1234);
  runtime_start();
  EXPECT_EQ(psp_segment, 0x1234);
}

TEST(RuntimeStart, SavesTheFoundVectorsAndInstallsItsFourHandlersInOrder) {
  set_found_vectors();
  runtime_start();

  const std::vector<VectorChange> installed = changes_since(saved_vector_count);
  ASSERT_EQ(installed.size(), 4u);
  EXPECT_EQ(installed[0].number, 0x00);
  EXPECT_EQ(installed[0].handler, &divide_fault_handler);
  EXPECT_EQ(installed[1].number, 0x23);
  EXPECT_EQ(installed[1].handler, &ctrl_c_handler);
  EXPECT_EQ(installed[2].number, 0x24);
  EXPECT_EQ(installed[2].handler, &critical_error_handler);
  EXPECT_EQ(installed[3].number, 0x3F);
  EXPECT_EQ(installed[3].handler, &interrupt_3f_handler);

  for (int k = 0; k < saved_vector_count; ++k) EXPECT_EQ(saved_vectors[k], found_handlers[k]);
  EXPECT_EQ(dos_get_vector(0x00), &divide_fault_handler);
  EXPECT_EQ(dos_get_vector(0x23), &ctrl_c_handler);
  EXPECT_EQ(dos_get_vector(0x24), &critical_error_handler);
  EXPECT_EQ(dos_get_vector(0x3F), &interrupt_3f_handler);
  for (int k = 0; k < saved_vector_count; ++k) {
    bool is_run_time_vector = false;
    for (auto number : run_time_vectors) is_run_time_vector |= number == vector_numbers[k];
    if (!is_run_time_vector) {
      EXPECT_EQ(dos_get_vector(vector_numbers[k]), found_handlers[k]);
    }
  }
}

struct ExitCase {
  std::uint16_t code;
  std::uint8_t dos_code;
};

std::string name_of(const ExitCase& c) {
  std::ostringstream os;
  os << "code " << c.code;
  return os.str();
}

class StopProgram : public ::testing::TestWithParam<ExitCase> {};

TEST_P(StopProgram, HandsDosTheLowEightBitsAndWritesNothing) {
  runtime_start();
  EXPECT_EQ(exit_code_of([] { stop_program(GetParam().code); }), GetParam().dos_code);
  EXPECT_EQ(exit_code, GetParam().code);
  EXPECT_EQ(error_place.segment, 0);
  EXPECT_EQ(error_place.offset, 0);
  EXPECT_EQ(memory_output(), "");
}

INSTANTIATE_TEST_SUITE_P(Codes, StopProgram,
                         ::testing::Values(ExitCase{0, 0}, ExitCase{255, 255}, ExitCase{256, 0},
                                           ExitCase{300, 44}, ExitCase{106, 106}));

// With no closer installed, as before the streams are opened.
TEST(StopSequence, PutsBackAllNineteenVectorsInOrderTheCtrlBreakVectorIncluded) {
  set_found_vectors();
  runtime_start();
  dos_set_vector(0x1B, [](InterruptFrame&) {});  // as the console start does
  const std::size_t before_stop = memory_vector_changes().size();

  EXPECT_EQ(exit_code_of([] { stop_program(0); }), 0);
  const std::vector<VectorChange> restored = changes_since(before_stop);
  ASSERT_EQ(restored.size(), static_cast<std::size_t>(saved_vector_count));
  for (int k = 0; k < saved_vector_count; ++k) {
    EXPECT_EQ(restored[k].number, vector_numbers[k]);
    EXPECT_EQ(restored[k].handler, found_handlers[k]);
  }
}

TEST(StopSequence, LeavesTheProcessWithTheVectorsThatThePlatformHad) {
  runtime_start();
  EXPECT_EQ(exit_code_of([] { run_error(106, {0x00DD, first_code_segment()}); }), 106);
  for (int k = 0; k < saved_vector_count; ++k) {
    EXPECT_TRUE(memory_vector_is_default(vector_numbers[k]))
        << "vector " << std::hex << int{vector_numbers[k]};
  }
}

TEST(StopSequence, WritesTheErrorLineOnlyThroughDirectConsoleOutput) {
  runtime_start();
  EXPECT_EQ(exit_code_of([] { run_error(106, {0x00DD, first_code_segment()}); }), 106);
  const std::vector<OutputRun> expected = {
      {OutputPath::direct_console, "Runtime error 106 at 0000:00DD.\r\n"}};
  EXPECT_EQ(memory_output_runs(), expected);
}

// The error line goes out through the vectors the program found, so it comes after all nineteen
// are back.
TEST(StopSequence, WritesTheErrorLineAfterGivingEveryVectorBack) {
  runtime_start();
  const std::size_t before_stop = memory_vector_and_console_events().size();

  EXPECT_EQ(exit_code_of([] { run_error(106, {0x00DD, first_code_segment()}); }), 106);

  std::vector<VectorOrConsoleEvent> expected;
  for (int k = 0; k < saved_vector_count; ++k) {
    expected.push_back({VectorOrConsole::vector_write, vector_numbers[k]});
  }
  for (const char character : std::string("Runtime error 106 at 0000:00DD.\r\n")) {
    expected.push_back({VectorOrConsole::console_character, static_cast<std::uint8_t>(character)});
  }
  const std::vector<VectorOrConsoleEvent> events = memory_vector_and_console_events();
  EXPECT_EQ(std::vector<VectorOrConsoleEvent>(
                events.begin() + static_cast<std::ptrdiff_t>(before_stop), events.end()),
            expected);
}

// What the closer finds when the stop sequence calls it.
struct CloserView {
  int calls;
  std::uint16_t exit_code;
  FarPointer error_place;
  InterruptHandler divide_vector;
};
CloserView closer_view;

void watching_closer() {
  ++closer_view.calls;
  closer_view.exit_code = exit_code;
  closer_view.error_place = error_place;
  closer_view.divide_vector = dos_get_vector(0x00);
}

TEST(StopSequence, ClosesTheStreamsAfterSettingTheCodeAndPlaceAndBeforeGivingVectorsBack) {
  set_found_vectors();
  runtime_start();
  install_stream_closer(watching_closer);

  EXPECT_EQ(exit_code_of([] { run_error(106, {0x00DD, first_code_segment()}); }), 106);
  EXPECT_EQ(closer_view.calls, 1);
  EXPECT_EQ(closer_view.exit_code, 106);
  EXPECT_EQ(closer_view.error_place.segment, 0x0000);
  EXPECT_EQ(closer_view.error_place.offset, 0x00DD);
  EXPECT_EQ(closer_view.divide_vector, &divide_fault_handler);
  expect_found_vectors();
  EXPECT_EQ(memory_output_by(OutputPath::direct_console), "Runtime error 106 at 0000:00DD.\r\n");
}

TEST(CtrlCHandler, StopsWith255AndNoPlace) {
  set_found_vectors();
  runtime_start();
  InterruptFrame frame{{0x1111, 0x2222}, 0, 0, false};
  EXPECT_EQ(exit_code_of([&] { memory_raise_interrupt(0x23, frame); }), 255);
  EXPECT_EQ(error_place.segment, 0);
  EXPECT_EQ(error_place.offset, 0);
  expect_found_vectors();
  EXPECT_EQ(memory_output(), "");
}

// A Ctrl-Break found while the closer writes the last output: the closer stops the program again.
int reentering_closer_calls = 0;
bool first_pass_resumed = false;
void reentering_closer() {
  if (++reentering_closer_calls == 1) {
    stop_program(255);
    first_pass_resumed = true;
  }
}

TEST(StopSequence, StartsAfreshWhenTheCloserStopsAgainAndTheFirstPassNeverResumes) {
  set_found_vectors();
  runtime_start();
  install_stream_closer(reentering_closer);

  EXPECT_EQ(exit_code_of([] { run_error(106, {0x00DD, first_code_segment()}); }), 255);
  EXPECT_EQ(reentering_closer_calls, 2);
  EXPECT_FALSE(first_pass_resumed);
  EXPECT_EQ(exit_code, 255);
  EXPECT_EQ(error_place.segment, 0);
  EXPECT_EQ(error_place.offset, 0);
  expect_found_vectors();
  EXPECT_EQ(memory_output(), "");
}

// A closer whose last write to a file fails records the error as the output close would.
std::uint16_t error_recorded_by_close = 0;
void failing_closer() {
  io_error = error_recorded_by_close;
}

struct MendCase {
  std::uint16_t code;
  std::uint16_t io_error_before;
  std::uint16_t recorded_by_close;
  std::uint8_t dos_code;
};

std::string name_of(const MendCase& c) {
  std::ostringstream os;
  os << "code " << c.code << " io_error " << c.io_error_before << " then " << c.recorded_by_close;
  return os.str();
}

class FailedFinalClose : public ::testing::TestWithParam<MendCase> {};

TEST_P(FailedFinalClose, TurnsOnlyANormalEndIntoTheCloseError) {
  const MendCase& c = GetParam();
  runtime_start();
  io_error = c.io_error_before;
  error_recorded_by_close = c.recorded_by_close;
  install_stream_closer(failing_closer);

  EXPECT_EQ(exit_code_of([] { stop_program(GetParam().code); }), c.dos_code);
  EXPECT_EQ(error_place.segment, 0);
  EXPECT_EQ(error_place.offset, 0);
  EXPECT_EQ(memory_output(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedFinalClose,
                         ::testing::Values(MendCase{0, 0, 101, 101}, MendCase{0, 0, 160, 160},
                                           MendCase{0, 0, 0, 0}, MendCase{255, 0, 101, 255},
                                           MendCase{0, 6, 101, 0}));

}  // namespace
}  // namespace symcheck
