// symcheck.exe in plain mode under wine: the shared plain cases through pipes and through files,
// every byte and the exit code; Ctrl-C while a read of a pipe waits; and a failure of wine itself
// told apart from the program's result, with what wine said.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "harness/case_name.h"
#include "harness/case_runs.h"
#include "harness/cases.h"
#include "harness/dialogue.h"
#include "harness/process.h"
#include "harness/pty_session.h"

namespace {

using harness::PlainRun;
using harness::PrintTo;
using harness::cases::Build;

class WindowsPlainCase : public testing::TestWithParam<PlainRun> {};

TEST_P(WindowsPlainCase, WritesTheseBytesAndEndsWithThisCode) {
  const harness::cases::PlainCase& c = harness::cases::plain_cases(Build::windows)[GetParam().index];
  if (const char* reason = harness::cases::left_out_reason(c.left_out, Build::windows)) {
    GTEST_SKIP() << reason;
  }
  const harness::RunResult result =
      harness::run_plain_case(c, SYMCHECK_WINE_PROGRAM, GetParam().transport);
  const std::string report = harness::wine_run_report(result);
  ASSERT_FALSE(harness::wine_failed(result)) << report;
  EXPECT_FALSE(result.timed_out) << report;
  EXPECT_EQ(harness::escaped(result.output), harness::escaped(c.output)) << report;
  EXPECT_EQ(result.exit_code, c.exit_code) << report;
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
  const std::string report = harness::wine_run_report(result);
  ASSERT_FALSE(harness::wine_failed(result)) << report;
  EXPECT_FALSE(result.timed_out) << report;
  EXPECT_EQ(result.exit_code, 255) << report;
  EXPECT_EQ(result.output, prompt_line) << report;
}

// Wine that cannot start a program ends with a code of its own, which a case could take for the
// program's (1 is one of the program's codes too): what wine says on standard error shows the
// failure for wine's, with the code and the time it took.
TEST(WineRuns, AFailureOfWineToStartIsToldApartFromTheProgramsResult) {
  harness::RunOptions options;
  options.program = SYMCHECK_WINE64;
  options.arguments = {"/nonexistent/symcheck.exe"};
  options.environment = {"WINEPREFIX=" SYMCHECK_WINE_PREFIX, "WINEDEBUG=-all",
                         "WINEDLLOVERRIDES=mscoree,mshtml="};
  const harness::RunResult failed = harness::run_program(options);
  EXPECT_TRUE(harness::wine_failed(failed));
  const std::string report = harness::wine_run_report(failed);
  EXPECT_EQ(report.rfind("wine could not run the program (exit ", 0), 0u) << report;
  EXPECT_NE(report.find("/nonexistent/symcheck.exe"), std::string::npos) << report;

  options.program = SYMCHECK_WINE_PROGRAM;
  options.arguments = {};
  options.environment = {};
  options.input = "1";
  const harness::RunResult ran = harness::run_program(options);
  EXPECT_FALSE(harness::wine_failed(ran)) << harness::wine_run_report(ran);
  EXPECT_EQ(harness::wine_run_report(ran).rfind("the program's result: exit 0 after ", 0), 0u)
      << harness::wine_run_report(ran);
}

// A console as standard input and a file as standard output (`symcheck > out.txt`): a plain
// run, which reads the typed lines through the console and writes the whole dialogue into the
// file, as the host build does with a terminal.
TEST(WinePlainConsoleInput, TypedLinesGiveTheDialogueInTheFile) {
  const harness::TemporaryFile output;
  harness::SessionOptions options;
  options.program = SYMCHECK_WINE_PROGRAM;
  if (const char* home = std::getenv("HOME")) {
    options.environment.push_back(std::string("HOME=") + home);
  }
  options.stdout_path = output.path();
  harness::PtySession session(options);
  // Keys typed before wine has taken the terminal are read by the terminal's line discipline,
  // which turns each CR into an LF; wine changes the terminal's modes when it takes it. Nothing
  // is drawn meanwhile, so the modes are looked at between quiet spells.
  for (int spell = 0; spell < 200 && session.modes_equal_start(); ++spell) {
    session.settle(std::chrono::milliseconds(100));
  }
  ASSERT_FALSE(session.modes_equal_start()) << "wine never took the terminal";
  session.type("1 2 3 4\r2 5 6 7\r3 6 8 9\r4 7 9 10\r");
  const harness::ExitStatus status = session.wait_exit(std::chrono::seconds(20));
  ASSERT_FALSE(status.timed_out) << session.screen_text();
  EXPECT_EQ(status.exit_code, 0);
  EXPECT_EQ(harness::escaped(output.contents()),
            harness::escaped(harness::dialogue::typical_output()));
}

}  // namespace
