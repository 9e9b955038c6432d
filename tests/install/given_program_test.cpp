// The shared plain cases on a program that a download holds, named when the suite runs: every
// byte it writes and its exit code, as the case gives them and as the host build gives them on
// the same run. The Linux archives' programs run here, the arm64 one under an emulator by a
// script that starts it.
//
//   SYMCHECK_GIVEN_PROGRAM=PATH given_program_tests
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "harness/builds.h"
#include "harness/case_name.h"
#include "harness/case_runs.h"
#include "harness/cases.h"

namespace {

using harness::PlainRun;
using harness::PrintTo;
using harness::cases::Build;

std::string given_program() {
  const char* program = std::getenv("SYMCHECK_GIVEN_PROGRAM");
  return program == nullptr ? "" : program;
}

class GivenProgramPlainCase : public testing::TestWithParam<PlainRun> {};

TEST_P(GivenProgramPlainCase, WritesTheHostBuildsBytesAndEndsWithItsCode) {
  ASSERT_NE(given_program(), "") << "SYMCHECK_GIVEN_PROGRAM names no program";
  const harness::cases::PlainCase& c = harness::cases::plain_cases(Build::host)[GetParam().index];
  if (const char* reason = harness::cases::left_out_reason(c.left_out, Build::host)) {
    GTEST_SKIP() << reason;
  }
  const harness::RunResult given = harness::run_plain_case(c, given_program(), GetParam().transport);
  const harness::RunResult host =
      harness::run_plain_case(c, harness::host_program(), GetParam().transport);
  EXPECT_FALSE(given.timed_out);
  EXPECT_EQ(given.signal, 0);
  EXPECT_EQ(harness::escaped(given.output), harness::escaped(c.output));
  EXPECT_EQ(given.exit_code, c.exit_code);
  EXPECT_EQ(harness::escaped(given.output), harness::escaped(host.output));
  EXPECT_EQ(given.exit_code, host.exit_code);
}

INSTANTIATE_TEST_SUITE_P(Download, GivenProgramPlainCase, testing::ValuesIn(harness::plain_runs()),
                         harness::case_name<PlainRun>);

}  // namespace
