// The ends of whole runs in plain mode: exit codes, the error line, the vectors given back, and a
// normal end whose last output could not be written.
#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

#include "platform/memory/dos_controls.h"
#include "runtime/start_stop.h"
#include "support/program_harness.h"
#include "harness/case_name.h"
#include "harness/dialogue.h"

namespace symcheck {
namespace {

using harness::PrintTo;

using testing::run_program;

const char* const symmetric_input = "1 2 3 4\r\n2 5 6 7\r\n3 6 8 9\r\n4 7 9 10\r\n";
const std::string prompt_line = std::string(harness::dialogue::prompt) + "\r\n";
const std::string symmetric_output = harness::dialogue::typical_output();

void expect_vectors_given_back() {
  for (int k = 0; k < saved_vector_count; ++k) {
    EXPECT_TRUE(memory_vector_is_default(vector_numbers[k]))
        << "vector " << std::hex << int{vector_numbers[k]};
  }
}

void expect_no_vector_write_after_the_error_line() {
  bool line_begun = false;
  for (const VectorOrConsoleEvent& event : memory_vector_and_console_events()) {
    line_begun |= event.kind == VectorOrConsole::console_character;
    EXPECT_FALSE(line_begun && event.kind == VectorOrConsole::vector_write)
        << "vector " << std::hex << int{event.value} << " written after the error line began";
  }
}

// One way a run can end, set up on the in-memory DOS.
struct EndCase {
  const char* name;
  const char* input;
  bool regular_file;
  void (*inject)();
  std::uint8_t exit_code;
  const char* error_line;  // empty when the stop writes none
};

class RunEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(RunEnd, GivesTheExitCodeTheErrorLineAndEveryVectorBack) {
  const EndCase& c = GetParam();
  memory_set_input(c.input);
  memory_set_output_regular_file(c.regular_file);
  c.inject();
  EXPECT_EQ(run_program(), c.exit_code);
  EXPECT_EQ(memory_exit_code(), c.exit_code);
  EXPECT_EQ(memory_output_by(OutputPath::direct_console), c.error_line);
  expect_vectors_given_back();
  expect_no_vector_write_after_the_error_line();
}

void nothing() {}
void write_fault_at_prompt() {
  memory_fail_write(1, EIO);
}
void read_fault() {
  memory_fail_read(1, EIO);
}
void bad_input_handle() {
  memory_fail_read(1, EBADF);
}
void access_denied_at_prompt() {
  memory_fail_write(1, EACCES);
}
void general_failure_at_prompt() {
  memory_fail_write(1, EINVAL);
}
void disk_full_at_close() {
  memory_fail_write(1, ENOSPC, 40);
}
void write_fault_at_close() {
  memory_fail_write(1, EIO);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RunEnd,
    ::testing::Values(EndCase{"NormalEnd", symmetric_input, false, nothing, 0, ""},
                      EndCase{"MalformedNumber", "1 2 12a\r\n", false, nothing, 106,
                              "Runtime error 106 at 0000:00DD.\r\n"},
                      EndCase{"WriteFaultAtThePrompt", symmetric_input, false,
                              write_fault_at_prompt, 160, "Runtime error 160 at 0000:009C.\r\n"},
                      EndCase{"ReadFault", symmetric_input, false, read_fault, 161,
                              "Runtime error 161 at 0000:00DD.\r\n"},
                      EndCase{"BadInputHandle", symmetric_input, false, bad_input_handle, 6,
                              "Runtime error 006 at 0000:00DD.\r\n"},
                      EndCase{"AccessDeniedAtThePrompt", symmetric_input, false,
                              access_denied_at_prompt, 5, "Runtime error 005 at 0000:009C.\r\n"},
                      EndCase{"GeneralFailureAtThePrompt", symmetric_input, false,
                              general_failure_at_prompt, 31, "Runtime error 031 at 0000:009C.\r\n"},
                      EndCase{"FileOutputNormalEnd", symmetric_input, true, nothing, 0, ""},
                      EndCase{"FileOutputDiskFullAtTheClose", symmetric_input, true,
                              disk_full_at_close, 101, ""},
                      EndCase{"FileOutputWriteFaultAtTheClose", symmetric_input, true,
                              write_fault_at_close, 160, ""},
                      EndCase{"FileOutputMalformedNumberThenDiskFull", "1 2 12a\r\n", true,
                              disk_full_at_close, 106, "Runtime error 106 at 0000:00DD.\r\n"}),
    [](const ::testing::TestParamInfo<EndCase>& param) { return std::string(param.param.name); });

TEST(FileOutput, IsWrittenWholeAtTheClose) {
  memory_set_input(symmetric_input);
  memory_set_output_regular_file(true);
  EXPECT_EQ(run_program(), 0);
  EXPECT_EQ(memory_output(), symmetric_output);
  EXPECT_EQ(memory_write_sizes(),
            std::vector<std::uint16_t>{static_cast<std::uint16_t>(symmetric_output.size())});
}

TEST(FileOutput, ShortWriteAtTheCloseEndsWith101AndWritesNoErrorLine) {
  memory_set_input(symmetric_input);
  memory_set_output_regular_file(true);
  memory_short_write(1, 50);
  EXPECT_EQ(run_program(), 101);
  EXPECT_EQ(memory_output(), symmetric_output.substr(0, 50));
  EXPECT_EQ(exit_code, 101);
}

TEST(FileOutput, PendingOutputReachesTheFileBeforeTheErrorLine) {
  memory_set_input("1 2 12a\r\n");
  memory_set_output_regular_file(true);
  EXPECT_EQ(run_program(), 106);
  const std::vector<OutputRun> expected = {
      {OutputPath::write_call, prompt_line},
      {OutputPath::direct_console, "Runtime error 106 at 0000:00DD.\r\n"}};
  EXPECT_EQ(memory_output_runs(), expected);
}

}  // namespace
}  // namespace symcheck
