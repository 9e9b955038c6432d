// Program entry on the host: the choice of console mode, in forked children on a pseudo-terminal.
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/process.h"
#include "harness/case_name.h"

namespace symcheck {
namespace {

using harness::PrintTo;

// Each case becomes a child process that rewires its own descriptors 0 and 1, sets TERM, runs
// platform_enter and reports the resulting mode as its exit code, which the parent compares. The
// two codes differ from each other and from the 2 used for failed setup, so a child that could not
// get its descriptors fails both kinds of case.
constexpr int console_exit = 10;
constexpr int plain_exit = 20;

struct ModeCase {
  const char* name;
  bool input_terminal;
  bool output_terminal;
  const char* term;  // null: TERM unset
  bool console;
};

[[noreturn]] void enter_with(const ModeCase& c) {
  int terminal = -1;
  int controller = -1;
  int ends[2];
  if (openpty(&controller, &terminal, nullptr, nullptr, nullptr) != 0 || pipe(ends) != 0) _exit(2);
  // Input and output are picked independently, so a case can put a terminal on one side and a pipe
  // on the other.
  dup2(c.input_terminal ? terminal : ends[0], 0);
  dup2(c.output_terminal ? terminal : ends[1], 1);
  if (c.term != nullptr) {
    setenv("TERM", c.term, 1);
  } else {
    // An unset TERM and an empty one are separate cases, so null must remove the inherited value,
    // not blank it.
    unsetenv("TERM");
  }
  platform_enter();
  // The mode is read only after platform_enter, and _exit leaves without running the parent's
  // inherited exit handlers.
  _exit(platform_console_mode() ? console_exit : plain_exit);
}

class HostMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(HostMode, IsConsoleOnlyOnADrawingTerminal) {
  EXPECT_EXIT(enter_with(GetParam()),
              ::testing::ExitedWithCode(GetParam().console ? console_exit : plain_exit), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, HostMode,
                         ::testing::Values(ModeCase{"BothTerminals", true, true, "xterm-256color",
                                                    true},
                                           ModeCase{"InputPiped", false, true, "xterm", false},
                                           ModeCase{"OutputPiped", true, false, "xterm", false},
                                           ModeCase{"BothPiped", false, false, "xterm", false},
                                           ModeCase{"TermUnset", true, true, nullptr, false},
                                           ModeCase{"TermEmpty", true, true, "", false},
                                           ModeCase{"TermDumb", true, true, "dumb", false},
                                           ModeCase{"TermEmacs", true, true, "emacs", false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace symcheck
