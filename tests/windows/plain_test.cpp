// symcheck.exe in plain mode under wine: the shared plain cases through pipes and through files,
// every byte and the exit code; and Ctrl-C while a read of a pipe waits.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>

#include "harness/case_name.h"
#include "harness/case_runs.h"
#include "harness/cases.h"
#include "harness/dialogue.h"
#include "harness/process.h"

namespace {

using harness::PlainRun;
using harness::PrintTo;
using harness::cases::Build;

class WindowsPlainCase : public testing::TestWithParam<PlainRun> {};

TEST_P(WindowsPlainCase, WritesTheseBytesAndEndsWithThisCode) {
  const harness::cases::PlainCase& c = harness::cases::plain_cases()[GetParam().index];
  if (const char* reason = harness::cases::left_out_reason(c.left_out, Build::windows)) {
    GTEST_SKIP() << reason;
  }
  const harness::RunResult result =
      harness::run_plain_case(c, SYMCHECK_WINE_PROGRAM, GetParam().transport);
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(harness::escaped(result.output), harness::escaped(c.output));
  EXPECT_EQ(result.exit_code, c.exit_code);
}

INSTANTIATE_TEST_SUITE_P(Wine, WindowsPlainCase, testing::ValuesIn(harness::plain_runs()),
                         harness::case_name<PlainRun>);

// Wine turns SIGINT into the console's Ctrl-C event, which is what Ctrl-C in a console window
// sends a program whose handles are pipes: it ends the run with 255 while a read of a pipe
// waits, with nothing more written.
TEST(WinePlainEvents, CtrlCWhileAPipeReadWaitsEndsWith255) {
  const std::string prompt_line = std::string(harness::dialogue::prompt) + "\r\n";
  harness::RunOptions options;
  options.program = SYMCHECK_WINE_PROGRAM;
  options.input = "1 2 ";
  options.keep_input_open = true;
  options.wait_for = prompt_line;
  options.on_seen = [](int pid) {
    usleep(200 * 1000);  // let it block in the read of the third entry
    kill(pid, SIGINT);
  };
  const harness::RunResult result = harness::run_program(options);
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(result.exit_code, 255);
  EXPECT_EQ(result.output, prompt_line);
}

}  // namespace
