// The shared table of plain cases on the host build, through pipes and through files: every byte
// it writes and its exit code.
#include <gtest/gtest.h>

#include "harness/builds.h"
#include "harness/case_name.h"
#include "harness/case_runs.h"
#include "harness/cases.h"

namespace {

using harness::PlainRun;
using harness::PrintTo;
using harness::cases::Build;

class HostPlainCase : public testing::TestWithParam<PlainRun> {};

TEST_P(HostPlainCase, WritesTheseBytesAndEndsWithThisCode) {
  const harness::cases::PlainCase& c = harness::cases::plain_cases(Build::host)[GetParam().index];
  if (const char* reason = harness::cases::left_out_reason(c.left_out, Build::host)) {
    GTEST_SKIP() << reason;
  }
  const harness::RunResult result =
      harness::run_plain_case(c, harness::host_program(), GetParam().transport);
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(harness::escaped(result.output), harness::escaped(c.output));
  EXPECT_EQ(result.exit_code, c.exit_code);
}

INSTANTIATE_TEST_SUITE_P(Shared, HostPlainCase, testing::ValuesIn(harness::plain_runs()),
                         harness::case_name<PlainRun>);

}  // namespace
