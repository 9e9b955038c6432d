// symcheck.exe in console mode under wine, in a pseudo-terminal with libvterm as the terminal:
// wine's console shows the program's screen buffer in the terminal and turns the terminal's
// bytes into key events. The same keys go to the host build in a terminal of the same size, and
// both must end with the same screen, cursor and exit code.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "final_wait_keys.h"
#include "pty_session.h"

namespace {

using e2e::ExitStatus;
using e2e::PtySession;
using e2e::SessionOptions;
using namespace std::chrono_literals;

const std::string prompt = "Vvedite matricu 4x4 postrochno:";
const std::string symmetric = "Simmetrichna!!!!";

// Wine's console starts in a second or so while its server runs.
constexpr auto start_timeout = 20s;
constexpr auto step_timeout = 10s;

// Keys to type once the screen shows a text (nothing to wait for when it is empty).
struct Step {
  std::string wait_for;
  std::string keys;
};

struct SessionEnd {
  std::string screen;
  e2e::ScreenCursor cursor{};
  std::vector<std::string> scrollback;  // the lines that scrolled off the terminal's top
  ExitStatus status;
  bool modes_given_back = false;
  std::string failed_wait;  // the text a step waited for in vain
};

SessionOptions options_for(const std::string& program, int rows = 25, int columns = 80) {
  SessionOptions options;
  options.rows = rows;
  options.columns = columns;
  options.program = program;
  if (const char* home = std::getenv("HOME"))
    options.environment.push_back(std::string("HOME=") + home);
  return options;
}

SessionEnd run_session(const std::string& program, const std::vector<Step>& steps, int rows,
                       int columns) {
  PtySession session(options_for(program, rows, columns));
  SessionEnd end;
  bool first = true;
  for (const Step& step : steps) {
    if (!step.wait_for.empty() &&
        !session.wait_for_text(step.wait_for, first ? start_timeout : step_timeout)) {
      end.failed_wait = step.wait_for;
      end.screen = session.screen_text();
      return end;
    }
    first = false;
    session.settle(100ms);
    session.type(step.keys);
  }
  end.status = session.wait_exit(step_timeout);
  session.settle(100ms);
  end.screen = session.screen_text();
  end.cursor = session.cursor();
  end.scrollback = session.scrollback();
  end.modes_given_back = session.modes_equal_start();
  return end;
}

bool windows_build_present() {
  return access(SYMCHECK_WINDOWS_EXE, R_OK) == 0;
}

struct ConsoleCase {
  const char* name;
  std::vector<Step> steps;
  int exit_code;  // what the host build gives, checked too
  std::string
      must_show;  // a row of the host build's final screen, so that equal screens mean something
  int rows = 25;
  int columns = 80;
};

void PrintTo(const ConsoleCase& c, std::ostream* out) {
  *out << c.name;
}

class WineConsole : public testing::TestWithParam<ConsoleCase> {};

TEST_P(WineConsole, EndsWithTheHostBuildsScreenAndExitCode) {
  ASSERT_TRUE(windows_build_present()) << SYMCHECK_WINDOWS_EXE << " is missing: run make windows";
  const ConsoleCase& c = GetParam();
  const SessionEnd host = run_session(SYMCHECK_BINARY, c.steps, c.rows, c.columns);
  ASSERT_EQ(host.failed_wait, "") << host.screen;
  ASSERT_EQ(host.status.exit_code, c.exit_code) << host.screen;
  ASSERT_NE(host.screen.find(c.must_show + "\n"), std::string::npos) << host.screen;

  const SessionEnd windows = run_session(SYMCHECK_WINE_PROGRAM, c.steps, c.rows, c.columns);
  ASSERT_EQ(windows.failed_wait, "") << windows.screen;
  EXPECT_FALSE(windows.status.timed_out);
  EXPECT_EQ(windows.screen, host.screen);
  // What scrolled away went to the terminal's scrollback once, as the host build gives it.
  EXPECT_EQ(windows.scrollback, host.scrollback);
  EXPECT_EQ(windows.cursor.row, host.cursor.row);
  EXPECT_EQ(windows.cursor.column, host.cursor.column);
  EXPECT_EQ(windows.status.exit_code, host.status.exit_code);
  EXPECT_TRUE(windows.modes_given_back);
}

const std::vector<Step> typical_rows = {{prompt, "1 2 3 4\r"},
                                        {"1 2 3 4", "2 5 6 7\r"},
                                        {"2 5 6 7", "3 6 8 9\r"},
                                        {"3 6 8 9", "4 7 9 10\r"}};

std::vector<Step> then(std::vector<Step> steps, const std::vector<Step>& more) {
  steps.insert(steps.end(), more.begin(), more.end());
  return steps;
}

INSTANTIATE_TEST_SUITE_P(
    Wine, WineConsole,
    testing::Values(
        ConsoleCase{"typical_session",
                    then(typical_rows, {{symmetric + "\n" + symmetric + "\n" + symmetric, " "}}), 0,
                    "47910"},
        ConsoleCase{"pasted_rows",
                    {{prompt, "1 2 3 4\r2 5 6 7\r3 6 8 9\r4 7 9 10\r"},
                     {symmetric + "\n" + symmetric + "\n" + symmetric, " "}},
                    0,
                    "47910"},
        // The window's size at the start is the display's: lines wrap at 20 columns and the
        // screen scrolls at 10 rows.
        ConsoleCase{"small_window_wraps_and_scrolls",
                    {{"postrochno:", "1 2 3 4\r"},
                     {"1 2 3 4", "2 5 6 7\r"},
                     {"2 5 6 7", "3 6 8 9\r"},
                     {"3 6 8 9", "4 7 9 10\r"},
                     {symmetric + "\n" + symmetric + "\n" + symmetric, " "}},
                    0,
                    "47910",
                    10,
                    20},
        ConsoleCase{
            "malformed_entry", {{prompt, "1 2 x 4\r"}}, 106, "Runtime error 106 at 0000:00DD."},
        // Ctrl-F recalls the previous line, Backspace takes its last character back, Esc deletes
        // a line, Ctrl-D recalls one character; cursor and function keys are passed over.
        ConsoleCase{"editing_keys_with_recall",
                    {{prompt, "1 2 3 4\r"},
                     {"1 2 3 4", "\x06\x7f"},
                     {"1 2 3", "9\r"},
                     {"1 2 3 9", "7 7\x1b"},
                     {"", "\x04\x04\x1b[A\x1bOP 5\r"},
                     {"7  5", "0 0 0 0 0 0 0 0 0 0 0 0 0\r"},
                     {"Ne simmetrichna!\nNe simmetrichna!\nNe simmetrichna!", "q"}},
                    0,
                    "7  5"},
        ConsoleCase{"ctrl_c_while_typing", {{prompt, "12 3"}, {"12 3", "\x03"}}, 255, "12 3^C"},
        ConsoleCase{"ctrl_c_in_the_key_wait",
                    then(typical_rows, {{symmetric + "\n" + symmetric + "\n" + symmetric, "\x03"}}),
                    255, symmetric}),
    [](const testing::TestParamInfo<ConsoleCase>& p) { return std::string(p.param.name); });

// The keys of every build's final-wait table, through wine's console: the run ends on a key
// the PC's function 00h gives and on nothing else, as the host build and the DOS build do.

class WineFinalKeyWait : public testing::TestWithParam<final_wait::FinalWaitKey> {};

TEST_P(WineFinalKeyWait, EndsOnlyOnAKeyThePcHas) {
  ASSERT_TRUE(windows_build_present()) << SYMCHECK_WINDOWS_EXE << " is missing: run make windows";
  PtySession session(options_for(SYMCHECK_WINE_PROGRAM));
  ASSERT_TRUE(session.wait_for_text(prompt, start_timeout)) << session.screen_text();
  session.settle(100ms);
  session.type("1 2 3 4\r2 5 6 7\r3 6 8 9\r4 7 9 10\r");
  ASSERT_TRUE(session.wait_for_text(symmetric + "\n" + symmetric + "\n" + symmetric, step_timeout))
      << session.screen_text();
  session.settle(100ms);
  session.type(GetParam().terminal);
  if (!GetParam().ends_the_wait) {
    EXPECT_TRUE(session.wait_exit(1s).timed_out) << "no key on the PC, yet the wait ended";
    session.type(" ");
  }
  const ExitStatus status = session.wait_exit(step_timeout);
  EXPECT_FALSE(status.timed_out);
  EXPECT_EQ(status.exit_code, 0);
}

INSTANTIATE_TEST_SUITE_P(Wine, WineFinalKeyWait, testing::ValuesIn(final_wait::keys_of_the_pc()),
                         [](const testing::TestParamInfo<final_wait::FinalWaitKey>& p) {
                           return std::string(p.param.name);
                         });

// The terminal goes away while the program waits for a key: the run ends without spinning. The
// host build ends with 255 at the SIGHUP; wine itself does not handle SIGHUP, so the process
// under wine ends by the signal before the program could see a close event.
TEST(WineConsoleEnd, GoneTerminalEndsTheRunWithoutSpinning) {
  ASSERT_TRUE(windows_build_present()) << SYMCHECK_WINDOWS_EXE << " is missing: run make windows";
  PtySession session(options_for(SYMCHECK_WINE_PROGRAM));
  ASSERT_TRUE(session.wait_for_text(prompt, start_timeout));
  session.close_master();
  const ExitStatus status = session.wait_exit(step_timeout);
  EXPECT_FALSE(status.timed_out);
  EXPECT_TRUE(status.exit_code == 255 || status.signal == SIGHUP)
      << "exit " << status.exit_code << " signal " << status.signal;
  EXPECT_LT(status.cpu_seconds, 0.5);
}

// The console's modes around a run, as a program that shares the console reads them: the input
// modes that would turn keys into anything but key events are off while the program runs, the
// ones the user chose are kept, both modes are as they were after the run, and the output code
// page is never changed (the cells are written as Unicode).
constexpr unsigned long processed_input = 0x0001;
constexpr unsigned long line_input = 0x0002;
constexpr unsigned long echo_input = 0x0004;
constexpr unsigned long window_input = 0x0008;
constexpr unsigned long insert_mode = 0x0020;
constexpr unsigned long virtual_terminal_input = 0x0200;
constexpr unsigned long processed_output = 0x0001;
constexpr unsigned long wrap_at_eol_output = 0x0002;
constexpr unsigned long virtual_terminal_processing = 0x0004;

constexpr unsigned code_page_850 = 850;

struct ProbedModes {
  unsigned long input = 0;
  unsigned long output = 0;
  unsigned code_page = 0;
};

// The report's line that starts with the word, as two hexadecimal modes.
ProbedModes probed(const std::string& report, const std::string& word) {
  std::istringstream lines(report);
  std::string line;
  ProbedModes modes;
  while (std::getline(lines, line)) {
    if (line.rfind(word + " ", 0) == 0) {
      std::sscanf(line.c_str() + word.size(), "%lx %lx %x", &modes.input, &modes.output,
                  &modes.code_page);
    }
  }
  return modes;
}

// The unix path as wine's drive Z: names it.
std::string windows_path(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return "Z:" + path;
}

TEST(WineConsoleModes, AreSetForTheRunAndGivenBack) {
  ASSERT_TRUE(windows_build_present()) << SYMCHECK_WINDOWS_EXE << " is missing: run make windows";
  char report_path[] = "/tmp/symcheck-modes-XXXXXX";
  const int fd = mkstemp(report_path);
  ASSERT_GE(fd, 0);
  close(fd);
  // A console whose user left virtual-terminal input and insert mode on.
  const unsigned long start_input =
      processed_input | line_input | echo_input | insert_mode | virtual_terminal_input;
  const unsigned long start_output =
      processed_output | wrap_at_eol_output | virtual_terminal_processing;
  SessionOptions options = options_for(SYMCHECK_MODES_PROBE);
  char modes[48];
  std::snprintf(modes, sizeof modes, "%lx %lx %x", start_input, start_output, code_page_850);
  options.environment.push_back(std::string("SYMCHECK_PROBE_MODES=") + modes);
  options.environment.push_back("SYMCHECK_PROBE_COMMAND=" + windows_path(SYMCHECK_WINDOWS_EXE));
  options.environment.push_back("SYMCHECK_PROBE_REPORT=" + windows_path(report_path));
  PtySession session(options);
  for (const Step& step : then(typical_rows, {{symmetric + "\n" + symmetric + "\n" + symmetric, " "}})) {
    ASSERT_TRUE(session.wait_for_text(step.wait_for, start_timeout)) << session.screen_text();
    session.settle(100ms);
    session.type(step.keys);
  }
  const ExitStatus status = session.wait_exit(step_timeout);
  std::ifstream in(report_path);
  const std::string report{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  unlink(report_path);
  ASSERT_FALSE(status.timed_out);
  ASSERT_EQ(status.exit_code, 0) << report;

  const ProbedModes start = probed(report, "start");
  ASSERT_EQ(start.input, start_input) << report;
  ASSERT_EQ(start.code_page, code_page_850) << report;
  const ProbedModes during = probed(report, "during");
  EXPECT_EQ(during.input, processed_input | window_input | insert_mode) << report;
  EXPECT_EQ(during.output, processed_output | wrap_at_eol_output) << report;
  EXPECT_EQ(during.code_page, start.code_page) << report;
  const ProbedModes after = probed(report, "after");
  EXPECT_EQ(after.input, start.input) << report;
  EXPECT_EQ(after.output, start.output) << report;
  EXPECT_EQ(after.code_page, start.code_page) << report;
}

}  // namespace
