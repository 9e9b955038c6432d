// The built program in plain mode, beyond the shared table of plain cases (plain_cases_test.cpp):
// when a regular file receives the output, the signals that end a run while it reads a pipe, and
// standard handles that a shell or a wrapper leaves closed or open the wrong way.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>

#include "harness/builds.h"
#include "harness/case_name.h"
#include "harness/dialogue.h"
#include "harness/process.h"

namespace {

using harness::PrintTo;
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

// The handles as they are set up when the run starts; what the output file then holds.
enum class Handle : std::uint8_t { closed, typical_input, write_only, read_only, output_file };

struct OddHandles {
  const char* name;
  Handle input;
  Handle output;
  Handle error;
  int exit_code;
  std::string written;  // what the output file holds afterwards, when the output is one
};

// A handle that takes no read or no write is an invalid one, error 6, as a closed one is: the
// read's run-time error goes to the output when it can, and nothing else hangs or spins.
const OddHandles odd_handles[] = {
    // `symcheck >&-`: not even the error line can be written.
    {"closed_output", Handle::typical_input, Handle::closed, Handle::output_file, 6, ""},
    // nohup on a terminal: standard input is the null device opened for writing alone.
    {"write_only_input_as_nohup_leaves_it", Handle::write_only, Handle::output_file,
     Handle::output_file, 6, harness::dialogue::plain_output({harness::dialogue::read_error(6)})},
    {"read_only_output", Handle::typical_input, Handle::read_only, Handle::closed, 6, ""},
    {"all_three_closed", Handle::closed, Handle::closed, Handle::closed, 6, ""},
    {"closed_error_alone", Handle::typical_input, Handle::output_file, Handle::closed, 0,
     harness::dialogue::typical_output()},
};

class OddStandardHandles : public testing::TestWithParam<OddHandles> {};

TEST_P(OddStandardHandles, EndWithTheHandlesErrorWithoutHanging) {
  const OddHandles& c = GetParam();
  const harness::TemporaryFile input(harness::dialogue::typical_input());
  const harness::TemporaryFile output;
  const auto descriptor = [&](Handle handle) {
    switch (handle) {
      case Handle::closed: return harness::closed_handle;
      case Handle::typical_input: return open(input.path().c_str(), O_RDONLY);
      case Handle::write_only: return open("/dev/null", O_WRONLY);
      case Handle::read_only: return open(output.path().c_str(), O_RDONLY);
      case Handle::output_file: return open(output.path().c_str(), O_WRONLY | O_APPEND);
    }
    return harness::closed_handle;
  };
  const int fds[] = {descriptor(c.input), descriptor(c.output), descriptor(c.error)};
  const double started = harness::now_seconds();
  const pid_t pid = harness::spawn({.argv = {harness::host_program()}}, fds[0], fds[1], fds[2]);
  for (const int fd : fds) {
    if (fd >= 0) close(fd);
  }
  ASSERT_GT(pid, 0);
  const harness::Ending ending = harness::wait_for_end(pid, 5.0, started);
  EXPECT_FALSE(ending.timed_out);
  EXPECT_EQ(ending.exit_code, c.exit_code);
  EXPECT_EQ(output.contents(), c.written);
}

INSTANTIATE_TEST_SUITE_P(Pipes, OddStandardHandles, testing::ValuesIn(odd_handles),
                         harness::case_name<OddHandles>);

}  // namespace
