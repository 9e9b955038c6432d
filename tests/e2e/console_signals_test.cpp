// Signals sent to the built program in a pseudo-terminal: every signal it can catch, in console
// and in plain mode, started with the signal at its default action or passed in ignored; how the
// run ends, and the terminal's modes and autowrap after it.
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "harness/case_name.h"
#include "harness/dialogue.h"
#include "harness/pty_session.h"

namespace {

using harness::PtySession;
using harness::SessionOptions;
using namespace std::chrono_literals;

using harness::PrintTo;
using harness::dialogue::prompt;
using harness::dialogue::symmetric;
const char* const rest_of_the_rows = " 3 4\r2 5 6 7\r3 6 8 9\r4 7 9 10\r";

enum class Mode { console, plain };
enum class Inherited { default_action, ignored };
enum class Outcome { runs_on, ends_with_255, death_by_the_signal };

// What each signal does to a run at its default action; every signal not listed ends the process
// as its own default action would. The stops run on because the program leads its session (as a
// terminal's own command does), so its process group is orphaned and the kernel discards them.
struct ExpectedOutcome {
  int signal_number;
  Outcome outcome;
};
constexpr ExpectedOutcome outcomes_at_default[] = {
    {SIGINT, Outcome::ends_with_255}, {SIGTERM, Outcome::ends_with_255},
    {SIGHUP, Outcome::ends_with_255}, {SIGTSTP, Outcome::runs_on},
    {SIGTTIN, Outcome::runs_on},      {SIGTTOU, Outcome::runs_on},
    {SIGCONT, Outcome::runs_on},      {SIGWINCH, Outcome::runs_on},
    {SIGCHLD, Outcome::runs_on},      {SIGURG, Outcome::runs_on},
    {SIGPIPE, Outcome::runs_on},
};

struct SignalCase {
  int signal_number;
  Mode mode;
  Inherited inherited;
};

Outcome expected(const SignalCase& c) {
  if (c.inherited == Inherited::ignored) return Outcome::runs_on;
  for (const ExpectedOutcome& entry : outcomes_at_default) {
    if (entry.signal_number == c.signal_number) return entry.outcome;
  }
  return Outcome::death_by_the_signal;
}

std::string signal_name(int signal_number) {
  if (signal_number >= SIGRTMIN && signal_number <= SIGRTMAX) {
    return "RTMIN" +
           (signal_number == SIGRTMIN ? "" : "_" + std::to_string(signal_number - SIGRTMIN));
  }
  return sigabbrev_np(signal_number);
}

// Every signal a process can catch: all but KILL and STOP, and the real-time signals the C
// library leaves to programs.
std::vector<SignalCase> every_catchable_signal() {
  std::vector<int> numbers;
  for (int n = 1; n < 32; ++n) {
    if (n != SIGKILL && n != SIGSTOP) numbers.push_back(n);
  }
  for (int n = SIGRTMIN; n <= SIGRTMAX; ++n) numbers.push_back(n);
  std::vector<SignalCase> cases;
  for (const int n : numbers) {
    for (const Mode mode : {Mode::console, Mode::plain}) {
      for (const Inherited inherited : {Inherited::default_action, Inherited::ignored}) {
        cases.push_back({n, mode, inherited});
      }
    }
  }
  return cases;
}

SessionOptions options_for(Mode mode) {
  SessionOptions options;
  // TERM=dumb: a terminal that cannot be drawn on, so plain mode on the same pseudo-terminal.
  if (mode == Mode::plain) options.environment = {"TERM=dumb", "LANG=C.UTF-8"};
  return options;
}

void expect_terminal_as_found(PtySession& s) {
  EXPECT_EQ(harness::modes_difference(s.current_modes(), s.start_modes()), "");
  EXPECT_TRUE(s.autowrap_on());
}

// Types the rest of the matrix and ends the run: in console mode by a key in the final wait, in
// plain mode the final wait ends by itself.
harness::ExitStatus finish_the_run(PtySession& s, Mode mode) {
  s.type(rest_of_the_rows);
  EXPECT_TRUE(s.wait_for_text(symmetric)) << s.screen_text();
  if (mode == Mode::console) s.type(" ");
  return s.wait_exit();
}

class EverySignal : public testing::TestWithParam<SignalCase> {};

TEST_P(EverySignal, EndsOrRunsOnAndLeavesTheTerminalAsFound) {
  const SignalCase& c = GetParam();
  SessionOptions options = options_for(c.mode);
  if (c.inherited == Inherited::ignored) options.ignored_signals = {c.signal_number};
  PtySession s(options);
  ASSERT_TRUE(s.wait_for_text(prompt));
  s.type("1 2");
  ASSERT_TRUE(s.wait_for_text("1 2"));
  s.send_signal(c.signal_number);
  switch (expected(c)) {
    case Outcome::death_by_the_signal: {
      const harness::ExitStatus status = s.wait_exit();
      EXPECT_EQ(status.signal, c.signal_number) << "exit " << status.exit_code;
      break;
    }
    case Outcome::ends_with_255: {
      const harness::ExitStatus status = s.wait_exit();
      EXPECT_EQ(status.exit_code, 255) << "signal " << status.signal;
      if (c.mode == Mode::console && c.signal_number == SIGINT) {
        EXPECT_EQ(s.row(1), "1 2^C");
      }
      break;
    }
    case Outcome::runs_on: {
      s.settle(50ms);
      const harness::ExitStatus status = finish_the_run(s, c.mode);
      EXPECT_EQ(status.exit_code, 0) << "signal " << status.signal;
      EXPECT_TRUE(s.screen_text().find("1 2 3 4\n") != std::string::npos) << s.screen_text();
      break;
    }
  }
  expect_terminal_as_found(s);
}

INSTANTIATE_TEST_SUITE_P(Signals, EverySignal, testing::ValuesIn(every_catchable_signal()),
                         [](const testing::TestParamInfo<SignalCase>& p) {
                           return signal_name(p.param.signal_number) +
                                  (p.param.mode == Mode::console ? "_console" : "_plain") +
                                  (p.param.inherited == Inherited::ignored ? "_ignored" : "");
                         });

bool console_modes_set(const termios& modes) {
  return (modes.c_lflag & (ICANON | ECHO)) == 0;
}

// A stop that the kernel discards (the process group is orphaned) leaves the program running: it
// takes the terminal back at once and draws the screen again, without a key.
class DiscardedStop : public testing::TestWithParam<int> {};

TEST_P(DiscardedStop, TakesTheTerminalBackAndRepaintsAtOnce) {
  PtySession s;
  ASSERT_TRUE(s.wait_for_text(prompt));
  s.type("1 2");
  ASSERT_TRUE(s.wait_for_text("1 2"));
  s.send_signal(GetParam());
  // What the program writes meanwhile waits in the terminal's queue; the view is cleared first.
  std::this_thread::sleep_for(300ms);
  s.clear_view();
  ASSERT_TRUE(s.wait_until([&] { return s.row(0) == prompt && s.row(1) == "1 2"; }))
      << s.screen_text();
  EXPECT_TRUE(console_modes_set(s.current_modes()));
  EXPECT_EQ(s.cursor().row, 1);
  EXPECT_EQ(s.cursor().column, 3);
  EXPECT_EQ(finish_the_run(s, Mode::console).exit_code, 0);
  EXPECT_EQ(s.row(1), "1 2 3 4");
  expect_terminal_as_found(s);
}

INSTANTIATE_TEST_SUITE_P(Signals, DiscardedStop, testing::Values(SIGTSTP, SIGTTIN, SIGTTOU),
                         [](const testing::TestParamInfo<int>& p) { return signal_name(p.param); });

// In a shell's job the stop happens: the terminal is given back while stopped, and after the
// continue the program has it again.
class JobStop : public testing::TestWithParam<int> {};

TEST_P(JobStop, GivesTheTerminalBackWhileStopped) {
  SessionOptions options;
  options.job_control = true;
  PtySession s(options);
  ASSERT_TRUE(s.wait_for_text(prompt));
  s.type("1 2");
  ASSERT_TRUE(s.wait_for_text("1 2"));
  s.send_signal(GetParam());
  ASSERT_TRUE(s.wait_stopped());
  EXPECT_EQ(harness::modes_difference(s.current_modes(), s.start_modes()), "");
  s.clear_view();
  s.send_signal(SIGCONT);
  ASSERT_TRUE(s.wait_until([&] { return s.row(0) == prompt && s.row(1) == "1 2"; }))
      << s.screen_text();
  EXPECT_TRUE(console_modes_set(s.current_modes()));
  EXPECT_EQ(finish_the_run(s, Mode::console).exit_code, 0);
  expect_terminal_as_found(s);
}

INSTANTIATE_TEST_SUITE_P(Signals, JobStop, testing::Values(SIGTSTP, SIGTTIN, SIGTTOU),
                         [](const testing::TestParamInfo<int>& p) { return signal_name(p.param); });

// A shell's line editor, as it sets the terminal while it reads a command: no canonical input,
// no echo, no CR to LF.
termios line_editor_modes() {
  termios modes = harness::cooked_modes();
  modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL);
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  return modes;
}

// Stopped, and the shell has taken the terminal back and set its own modes: continued in the
// background (`bg`, or kill -CONT), the run stops again as a job that touches the terminal does,
// and the terminal keeps the shell's modes, with nothing written to it. After `fg` the run takes
// it and draws the screen again.
TEST(ConsoleJobControl, ContinuedInTheBackgroundStopsAgainWithoutTouchingTheTerminal) {
  SessionOptions options;
  options.job_control = true;
  PtySession s(options);
  ASSERT_TRUE(s.wait_for_text(prompt));
  s.type("1 2");
  ASSERT_TRUE(s.wait_for_text("1 2"));
  s.send_signal(SIGTSTP);
  ASSERT_TRUE(s.wait_stopped());
  ASSERT_TRUE(s.foreground_to_shell());
  s.set_modes(line_editor_modes());
  s.settle();
  const std::size_t before = s.bytes_received();

  s.send_signal(SIGCONT);
  ASSERT_TRUE(s.wait_stopped()) << "went on in the background";
  s.settle();
  EXPECT_EQ(harness::modes_difference(s.current_modes(), line_editor_modes()), "");
  EXPECT_EQ(s.received().substr(before), "");

  s.set_modes(s.start_modes());
  ASSERT_TRUE(s.foreground_to_job());
  s.clear_view();
  s.send_signal(SIGCONT);
  ASSERT_TRUE(s.wait_until([&] { return s.row(0) == prompt && s.row(1) == "1 2"; }))
      << s.screen_text();
  EXPECT_TRUE(console_modes_set(s.current_modes()));
  EXPECT_EQ(finish_the_run(s, Mode::console).exit_code, 0);
  expect_terminal_as_found(s);
}

// Started with `&` while the shell's line editor has the terminal: the run stops at its start
// without writing or setting anything, and once in the foreground it takes the modes the shell
// set at `fg`, and gives those back at the end, not the editor's.
TEST(ConsoleJobControl, StartedInTheBackgroundGivesBackTheModesFoundInTheForeground) {
  SessionOptions options;
  options.job_control = true;
  options.background = true;
  options.modes = line_editor_modes();
  PtySession s(options);
  ASSERT_TRUE(s.wait_stopped()) << "went on in the background";
  s.settle();
  EXPECT_EQ(s.received(), "");
  EXPECT_EQ(harness::modes_difference(s.current_modes(), line_editor_modes()), "");

  const termios cooked = harness::cooked_modes();
  s.set_modes(cooked);
  ASSERT_TRUE(s.foreground_to_job());
  s.send_signal(SIGCONT);
  ASSERT_TRUE(s.wait_for_text(prompt)) << s.screen_text();
  EXPECT_TRUE(console_modes_set(s.current_modes()));
  s.type("1 2");
  ASSERT_TRUE(s.wait_for_text("1 2"));
  EXPECT_EQ(finish_the_run(s, Mode::console).exit_code, 0);
  EXPECT_EQ(harness::modes_difference(s.current_modes(), cooked), "");
  EXPECT_TRUE(s.autowrap_on());
}

// `kill %1` of a job stopped in the background, which a shell sends as TERM and then CONT: the
// run ends with 255 without ever touching the terminal.
TEST(ConsoleJobControl, KilledWhileStoppedInTheBackgroundEndsWithoutTouchingTheTerminal) {
  SessionOptions options;
  options.job_control = true;
  options.background = true;
  options.modes = line_editor_modes();
  PtySession s(options);
  ASSERT_TRUE(s.wait_stopped());
  s.send_signal(SIGTERM);
  s.send_signal(SIGCONT);
  const harness::ExitStatus status = s.wait_exit();
  EXPECT_EQ(status.exit_code, 255) << "signal " << status.signal;
  EXPECT_EQ(s.received(), "");
  EXPECT_EQ(harness::modes_difference(s.current_modes(), line_editor_modes()), "");
}

// A stop from outside (kill -STOP, a debugger) that the program never sees coming: whatever was
// written over its screen meanwhile is painted over when it continues.
TEST(ConsoleSignals, OutsideStopAndContinueRepaintsWhatWasDrawnOver) {
  PtySession s;
  ASSERT_TRUE(s.wait_for_text(prompt));
  s.type("1 2");
  ASSERT_TRUE(s.wait_for_text("1 2"));
  s.settle();
  s.send_signal(SIGSTOP);
  ASSERT_TRUE(s.wait_stopped());
  s.write_from_program_side("\x1b[H\x1b[2Jsomeone else's output\r\n$ ");
  ASSERT_TRUE(s.wait_for_text("someone else's output"));
  s.send_signal(SIGCONT);
  ASSERT_TRUE(s.wait_until([&] { return s.row(0) == prompt && s.row(1) == "1 2"; }))
      << s.screen_text();
  EXPECT_EQ(s.row(2), "");
  EXPECT_EQ(s.cursor().row, 1);
  EXPECT_EQ(s.cursor().column, 3);
  EXPECT_EQ(finish_the_run(s, Mode::console).exit_code, 0);
  EXPECT_EQ(s.row(1), "1 2 3 4");
  expect_terminal_as_found(s);
}

// The interrupt key while the program's output is held up: the run stops right after the flush
// in which the key came, not at the next key read after the verdicts.
TEST(ConsoleSignals, CtrlCDuringScreenOutputStopsAtTheEndOfThatFlush) {
  PtySession s;
  ASSERT_TRUE(s.wait_for_text(prompt));
  s.type("1 2 3 4\r2 5 6 7\r3 6 8 9\r4 7 9 10");
  ASSERT_TRUE(s.wait_until([&] { return s.row(4) == "4 7 9 10"; })) << s.screen_text();
  s.settle();
  s.hold_output(true);
  s.type("\r");
  std::this_thread::sleep_for(300ms);  // the program is now held in the write of its output
  s.type("\x03");
  std::this_thread::sleep_for(100ms);
  s.hold_output(false);
  const harness::ExitStatus status = s.wait_exit();
  EXPECT_EQ(status.exit_code, 255);
  const std::string screen = s.screen_text();
  EXPECT_NE(screen.find("^C"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("1234"), std::string::npos) << screen;
  EXPECT_EQ(screen.find(symmetric), std::string::npos) << screen;
  expect_terminal_as_found(s);
}

// Where the kernel cannot send the interrupt key as SIGINT, Ctrl-C is the break key all the
// same, taken from the terminal's input: with no controlling terminal, under a wrapper that put
// the program in a session of its own (which Ctrl-C would otherwise interrupt in its place, and
// leave the program fighting the shell for keys), and with no interrupt character.
struct BreakWithoutTheKernel {
  const char* name;
  bool controlling_terminal;
  bool interrupt_character;
  std::vector<std::string> run_under;
};

const BreakWithoutTheKernel breaks_without_the_kernel[] = {
    {"no_controlling_terminal", false, true, {}},
    {"under_setsid_wait", true, true, {"/usr/bin/setsid", "-w"}},
    {"no_interrupt_character", true, false, {}},
};

SessionOptions options_for(const BreakWithoutTheKernel& c) {
  SessionOptions options;
  options.controlling_terminal = c.controlling_terminal;
  options.interrupt_character = c.interrupt_character;
  options.run_under = c.run_under;
  return options;
}

class CtrlCWithoutTheKernel : public testing::TestWithParam<BreakWithoutTheKernel> {};

// The keys typed behind it are discarded, as after the kernel's interrupt.
TEST_P(CtrlCWithoutTheKernel, WhileTypingIsTheBreakKey) {
  PtySession s(options_for(GetParam()));
  ASSERT_TRUE(s.wait_for_text(prompt));
  s.type("1 2");
  ASSERT_TRUE(s.wait_for_text("1 2"));
  s.type("\x03 3 4\r");
  const harness::ExitStatus status = s.wait_exit();
  EXPECT_EQ(status.exit_code, 255) << "signal " << status.signal;
  EXPECT_EQ(s.row(1), "1 2^C");
  EXPECT_EQ(s.row(2), "");
  expect_terminal_as_found(s);
}

TEST_P(CtrlCWithoutTheKernel, InTheFinalWaitIsTheBreakKey) {
  PtySession s(options_for(GetParam()));
  ASSERT_TRUE(s.wait_for_text(prompt));
  s.type("1 2");
  s.type(rest_of_the_rows);
  ASSERT_TRUE(s.wait_for_text(symmetric));
  s.settle();
  s.type("\x03");
  const harness::ExitStatus status = s.wait_exit();
  EXPECT_EQ(status.exit_code, 255) << "signal " << status.signal;
  expect_terminal_as_found(s);
}

INSTANTIATE_TEST_SUITE_P(Signals, CtrlCWithoutTheKernel,
                         testing::ValuesIn(breaks_without_the_kernel),
                         harness::case_name<BreakWithoutTheKernel>);

// A real division by zero goes through the run-time's vector 00h; a SIGFPE that a process sends
// is no division and ends the run as that signal does, without the error line.
class DivideFault : public testing::TestWithParam<Mode> {};

TEST_P(DivideFault, RealOneIsRunTimeError200) {
  SessionOptions options = options_for(GetParam());
  options.program = DIVIDE_FAULT_BINARY;
  PtySession s(options);
  ASSERT_TRUE(s.wait_for_text("100 /"));
  s.type("0\r");
  const harness::ExitStatus status = s.wait_exit();
  EXPECT_EQ(status.exit_code, 200) << "signal " << status.signal;
  EXPECT_NE(s.screen_text().find("Runtime error 200 at "), std::string::npos) << s.screen_text();
  expect_terminal_as_found(s);
}

TEST_P(DivideFault, SentOneIsNoDivision) {
  SessionOptions options = options_for(GetParam());
  options.program = DIVIDE_FAULT_BINARY;
  PtySession s(options);
  ASSERT_TRUE(s.wait_for_text("100 /"));
  s.type("0");
  ASSERT_TRUE(s.wait_for_text("100 / 0"));
  s.send_signal(SIGFPE);
  const harness::ExitStatus status = s.wait_exit();
  EXPECT_EQ(status.signal, SIGFPE) << "exit " << status.exit_code;
  EXPECT_EQ(s.screen_text().find("Runtime error"), std::string::npos) << s.screen_text();
  expect_terminal_as_found(s);
}

INSTANTIATE_TEST_SUITE_P(Signals, DivideFault, testing::Values(Mode::console, Mode::plain),
                         [](const testing::TestParamInfo<Mode>& p) {
                           return std::string(p.param == Mode::console ? "console" : "plain");
                         });

}  // namespace
