// The shared table of console cases on the host build, in a pseudo-terminal of each case's size:
// the screen, the cursor and the exit code at the end, and the terminal's modes given back.
#include <gtest/gtest.h>

#include "harness/case_name.h"
#include "harness/case_runs.h"
#include "harness/cases.h"

namespace {

using harness::PrintTo;
using harness::cases::Build;
using harness::cases::ConsoleCase;

class HostConsoleCase : public testing::TestWithParam<ConsoleCase> {};

TEST_P(HostConsoleCase, EndsWithThisScreenAndCode) {
  const ConsoleCase& c = GetParam();
  if (const char* reason = harness::cases::left_out_reason(c.left_out, Build::host)) {
    GTEST_SKIP() << reason;
  }
  const harness::ConsoleEnd end = harness::run_console_case(c, {});
  ASSERT_TRUE(end.prompt_seen) << harness::joined(end.screen);
  EXPECT_FALSE(end.status.timed_out);
  EXPECT_EQ(harness::console_differences(c, end.screen, end.cursor, end.status.exit_code), "")
      << harness::joined(end.screen);
  EXPECT_TRUE(end.modes_given_back);
}

INSTANTIATE_TEST_SUITE_P(Shared, HostConsoleCase,
                         testing::ValuesIn(harness::cases::console_cases()),
                         harness::case_name<ConsoleCase>);

}  // namespace
