// The built program in plain mode, beyond the shared table of plain cases (plain_cases_test.cpp):
// when a regular file receives the output, and the signals that end a run while it reads a pipe.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>

#include "harness/dialogue.h"
#include "harness/process.h"

namespace {

using harness::run_program;
using harness::RunOptions;

using harness::dialogue::typical_output;

const std::string prompt_line = std::string(harness::dialogue::prompt) + "\r\n";

// A regular file is no character device: nothing reaches it before the run ends. The feeder
// looks at the file between the first row and the rest, and spoils the input if the prompt is
// there already.
TEST(Pipes, RegularFileIsWrittenOnlyAtTheEnd) {
  const harness::TemporaryFile output;
  RunOptions options;
  options.stdin_command = "printf '1 2 3 4\\n'; sleep 0.3; if [ -s " + output.path() +
                          " ]; then echo written-early; "
                          "else printf '2 5 6 7\\n3 6 8 9\\n4 7 9 10\\n'; fi";
  options.stdout_path = output.path();
  auto result = run_program(options);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(output.contents(), typical_output());
}

class SignalWhileReading : public testing::TestWithParam<int> {};

TEST_P(SignalWhileReading, EndsWith255AndWritesNothingMore) {
  const int signal_number = GetParam();
  RunOptions options;
  options.input = "1 2 ";
  options.keep_input_open = true;
  options.wait_for = prompt_line;
  options.on_seen = [signal_number](int pid) {
    usleep(100 * 1000);  // let it block in the read of the third entry
    kill(pid, signal_number);
  };
  auto result = run_program(options);
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(result.exit_code, 255);
  EXPECT_EQ(result.output, prompt_line);
}

INSTANTIATE_TEST_SUITE_P(Pipes, SignalWhileReading, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& p) {
                           return std::string(sigabbrev_np(p.param));
                         });

}  // namespace
