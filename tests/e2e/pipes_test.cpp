// The built program in plain mode: standard input and output are pipes or files.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "run_program.h"

namespace {

using e2e::run_program;
using e2e::RunOptions;

const std::string prompt = "Vvedite matricu 4x4 postrochno:\r\n";
const std::string symmetric_input = "1 2 3 4\n2 5 6 7\n3 6 8 9\n4 7 9 10\n";
const std::string symmetric_output = prompt +
                                     "\r\n1234\r\n2567\r\n3689\r\n47910\r\n\r\n"
                                     "Simmetrichna!!!!\r\nSimmetrichna!!!!\r\nSimmetrichna!!!!\r\n";

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct PlainCase {
  const char* name;
  std::string input;
  std::string expected_output;
  int expected_exit;
};

class PlainRun : public testing::TestWithParam<PlainCase> {};

TEST_P(PlainRun, WritesExactlyTheseBytesAndEndsWithThisCode) {
  const PlainCase& c = GetParam();
  RunOptions options;
  options.input = c.input;
  auto result = run_program(options);
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(result.output, c.expected_output);
  EXPECT_EQ(result.exit_code, c.expected_exit);
}

INSTANTIATE_TEST_SUITE_P(
    Pipes, PlainRun,
    testing::Values(
        PlainCase{"symmetric", symmetric_input, symmetric_output, 0},
        PlainCase{"malformed_third_entry", "1 2 x 4\n",
                  prompt + "Runtime error 106 at 0000:00DD.\r\n", 106},
        PlainCase{"sixteen_on_one_line", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\n",
                  prompt + "\r\n1234\r\n5678\r\n9101112\r\n13141516\r\n\r\n"
                           "Ne simmetrichna!\r\nNe simmetrichna!\r\nNe simmetrichna!\r\n",
                  0},
        PlainCase{"negatives_wrap_and_hex",
                  "-1 2 -3 4\n40000 65535 65536 65537\n-40000 $1F 0 0\n0 0 0 0 x\n",
                  prompt + "\r\n-12-34\r\n-25536-101\r\n255363100\r\n0000\r\n\r\n"
                           "Ne simmetrichna!\r\nNe simmetrichna!\r\nNe simmetrichna!\r\n",
                  0},
        PlainCase{"end_of_input_reads_zeros", "",
                  prompt + "\r\n0000\r\n0000\r\n0000\r\n0000\r\n\r\n"
                           "Simmetrichna!!!!\r\nSimmetrichna!!!!\r\nSimmetrichna!!!!\r\n",
                  0},
        PlainCase{"out_of_range", "2147483648\n", prompt + "Runtime error 106 at 0000:00DD.\r\n",
                  106}),
    [](const testing::TestParamInfo<PlainCase>& p) { return std::string(p.param.name); });

TEST(Pipes, RegularFileGetsTheSameBytes) {
  char path[] = "/tmp/symcheck-e2e-XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  RunOptions options;
  options.input = symmetric_input;
  options.stdout_path = path;
  auto result = run_program(options);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(read_file(path), symmetric_output);
  unlink(path);
}

// A regular file is no character device: nothing reaches it before the run ends. The feeder
// looks at the file between the first row and the rest, and spoils the input if the prompt is
// there already.
TEST(Pipes, RegularFileIsWrittenOnlyAtTheEnd) {
  char path[] = "/tmp/symcheck-e2e-XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  RunOptions options;
  options.stdin_command = std::string("printf '1 2 3 4\\n'; sleep 0.3; if [ -s ") + path +
                          " ]; then echo written-early; "
                          "else printf '2 5 6 7\\n3 6 8 9\\n4 7 9 10\\n'; fi";
  options.stdout_path = path;
  auto result = run_program(options);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(read_file(path), symmetric_output);
  unlink(path);
}

TEST(Pipes, FullDeviceIsAWriteFault) {
  RunOptions options;
  options.input = symmetric_input;
  options.stdout_path = "/dev/full";
  auto result = run_program(options);
  EXPECT_EQ(result.exit_code, 160);
}

TEST(Pipes, ClosedOutputPipeIsAWriteFaultNotADeath) {
  RunOptions options;
  options.input = symmetric_input;
  options.close_stdout_reader = true;
  auto result = run_program(options);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exit_code, 160);
}

TEST(Pipes, ClosedStandardInputIsAnInvalidHandle) {
  RunOptions options;
  options.close_stdin = true;
  auto result = run_program(options);
  EXPECT_EQ(result.output, prompt + "Runtime error 006 at 0000:00DD.\r\n");
  EXPECT_EQ(result.exit_code, 6);
}

TEST(Pipes, EndlessInputEndsAtOnce) {
  RunOptions options;
  options.stdin_command = "yes 1";
  options.timeout = std::chrono::milliseconds(5000);
  auto result = run_program(options);
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.output, prompt +
                               "\r\n1111\r\n1111\r\n1111\r\n1111\r\n\r\n"
                               "Simmetrichna!!!!\r\nSimmetrichna!!!!\r\nSimmetrichna!!!!\r\n");
}

class SignalWhileReading : public testing::TestWithParam<int> {};

TEST_P(SignalWhileReading, EndsWith255AndWritesNothingMore) {
  const int signal_number = GetParam();
  RunOptions options;
  options.input = "1 2 ";
  options.keep_input_open = true;
  options.wait_for = prompt;
  options.on_seen = [signal_number](int pid) {
    usleep(100 * 1000);  // let it block in the read of the third entry
    kill(pid, signal_number);
  };
  auto result = run_program(options);
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(result.exit_code, 255);
  EXPECT_EQ(result.output, prompt);
}

INSTANTIATE_TEST_SUITE_P(Pipes, SignalWhileReading, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& p) {
                           return std::string(sigabbrev_np(p.param));
                         });

}  // namespace
