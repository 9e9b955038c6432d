// The command line in a terminal: the answer to --help is plain text, with no escape sequence,
// as it is through pipes (the answers and the ignored arguments are the shared plain cases).
#include <gtest/gtest.h>

#include <string>

#include "harness/pty_session.h"

namespace {

bool is_usage(const std::string& output) {
  return output.rfind("Usage: symcheck [--help | --version]\r\n", 0) == 0 &&
         output.find("--version  show the name and version and exit\r\n") != std::string::npos;
}

// In a terminal the answer is plain text too: the terminal is not taken over, so no escape
// sequence reaches it.
TEST(CommandLine, HelpInATerminalIsPlainText) {
  harness::SessionOptions options;
  options.arguments = {"--help"};
  harness::PtySession session(options);
  const harness::ExitStatus status = session.wait_exit();
  ASSERT_FALSE(status.timed_out);
  EXPECT_EQ(status.exit_code, 0);
  const std::string& output = session.received();
  EXPECT_EQ(output.find('\x1b'), std::string::npos);
  // The program ends its lines with LF, as a POSIX program does, and the terminal's own output
  // processing turns each into CR LF: a CR of the program's own would show as CR CR LF.
  EXPECT_EQ(output.find("\r\r\n"), std::string::npos) << output;
  EXPECT_TRUE(is_usage(output)) << output;
}

}  // namespace
