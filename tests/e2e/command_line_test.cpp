// The command line: --help and --version answer and end without a dialogue; every other
// argument is ignored and the dialogue runs as without it.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

using e2e::run_program;
using e2e::RunOptions;

const std::string prompt = "Vvedite matricu 4x4 postrochno:\r\n";
const std::string symmetric_input = "1 2 3 4\n2 5 6 7\n3 6 8 9\n4 7 9 10\n";
const std::string symmetric_output = prompt +
                                     "\r\n1234\r\n2567\r\n3689\r\n47910\r\n\r\n"
                                     "Simmetrichna!!!!\r\nSimmetrichna!!!!\r\nSimmetrichna!!!!\r\n";
const std::string version_line = std::string("symcheck ").append(SYMCHECK_VERSION).append("\r\n");

e2e::RunResult run_with(std::vector<std::string> arguments) {
  RunOptions options;
  options.arguments = std::move(arguments);
  options.input = symmetric_input;
  return run_program(options);
}

bool is_usage(const std::string& output) {
  return output.rfind("Usage: symcheck [--help | --version]\r\n", 0) == 0 &&
         output.find("--version  show the name and version and exit\r\n") != std::string::npos;
}

TEST(CommandLine, VersionWritesTheNameAndTheProjectVersion) {
  const e2e::RunResult result = run_with({"--version"});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.output, version_line);
}

TEST(CommandLine, HelpWritesTheUsageAndNoDialogue) {
  const e2e::RunResult result = run_with({"--help"});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_TRUE(is_usage(result.output)) << result.output;
  EXPECT_EQ(result.output.find("Vvedite"), std::string::npos);
  EXPECT_NE(result.output.find("Any other argument is ignored."), std::string::npos);
  // Every line ends in CR LF, as the rest of the program's output does.
  for (std::size_t at = result.output.find('\n'); at != std::string::npos;
       at = result.output.find('\n', at + 1)) {
    ASSERT_GT(at, 0u);
    EXPECT_EQ(result.output[at - 1], '\r') << "line end at " << at;
  }
}

TEST(CommandLine, FirstOptionOnTheLineAnswers) {
  EXPECT_EQ(run_with({"matrix.txt", "--version", "--help"}).output, version_line);
  EXPECT_TRUE(is_usage(run_with({"--help", "--version"}).output));
}

// A full device, and a pipe whose reader has gone (a pager quit early): neither the text's loss
// nor the pipe's signal ends the process, which says with 1 that the text could not be written.
TEST(CommandLine, TextThatCannotBeWrittenEndsWithOne) {
  for (const char* option : {"--help", "--version"}) {
    RunOptions full;
    full.arguments = {option};
    full.stdout_path = "/dev/full";
    const e2e::RunResult on_full = run_program(full);
    EXPECT_EQ(on_full.exit_code, 1) << option << " on /dev/full, signal " << on_full.signal;

    RunOptions closed;
    closed.arguments = {option};
    closed.close_stdout_reader = true;
    const e2e::RunResult on_closed = run_program(closed);
    EXPECT_EQ(on_closed.signal, 0) << option << " into a closed pipe";
    EXPECT_EQ(on_closed.exit_code, 1) << option << " into a closed pipe";
  }
}

// In a terminal the answer is plain text too: the terminal is not taken over, so no escape
// sequence reaches it.
TEST(CommandLine, HelpInATerminalIsPlainText) {
  int controller = -1;
  const pid_t child = forkpty(&controller, nullptr, nullptr, nullptr);
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv("TERM", "xterm-256color", 1);
    execl(SYMCHECK_BINARY, SYMCHECK_BINARY, "--help", static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string output;
  for (;;) {
    pollfd watched{controller, POLLIN, 0};
    if (poll(&watched, 1, 5000) <= 0) break;
    char bytes[512];
    const ssize_t got = read(controller, bytes, sizeof bytes);
    if (got <= 0) break;
    output.append(bytes, static_cast<std::size_t>(got));
  }
  int status = 0;
  waitpid(child, &status, 0);
  close(controller);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(output.find('\x1b'), std::string::npos);
  // The terminal's own output processing turns each LF into CR LF.
  std::string text;
  for (std::size_t at = 0; at < output.size(); ++at) {
    if (output.compare(at, 3, "\r\r\n") == 0) {
      text += "\r\n";
      at += 2;
    } else {
      text += output[at];
    }
  }
  EXPECT_TRUE(is_usage(text)) << output;
}

class IgnoredArguments : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(IgnoredArguments, RunTheDialogueAsWithout) {
  const e2e::RunResult result = run_with(GetParam());
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.output, symmetric_output);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, IgnoredArguments,
    testing::Values(std::vector<std::string>{"matrix.txt"}, std::vector<std::string>{"-h"},
                    std::vector<std::string>{"--hel"}, std::vector<std::string>{"--helpme"},
                    std::vector<std::string>{"--Version"}, std::vector<std::string>{"/?"},
                    std::vector<std::string>{""}, std::vector<std::string>{"-", "--", "x y"}));

}  // namespace
