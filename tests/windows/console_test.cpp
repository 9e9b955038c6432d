// symcheck.exe in console mode under wine, in a pseudo-terminal with libvterm as the terminal:
// wine's console shows the program's screen buffer in the terminal and turns the terminal's
// bytes into key events. The shared console cases must end with their screen, cursor and exit
// code, the terminal's modes given back.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "harness/case_name.h"
#include "harness/case_runs.h"
#include "harness/builds.h"
#include "harness/cases.h"
#include "harness/dialogue.h"
#include "harness/final_wait_keys.h"
#include "harness/pty_session.h"

namespace {

using harness::PrintTo;
using harness::cases::Build;
using harness::cases::ConsoleCase;
using namespace std::chrono_literals;

// Wine's console starts in a second or so while its server runs, and takes a while to pass on
// what the program draws.
const harness::ConsoleTiming wine_timing{20s, 10s, 300ms, 350ms};

harness::SessionOptions wine_options() {
  harness::SessionOptions options;
  options.program = SYMCHECK_WINE_PROGRAM;
  if (const char* home = std::getenv("HOME"))
    options.environment.push_back(std::string("HOME=") + home);
  return options;
}

class WineConsoleCase : public testing::TestWithParam<ConsoleCase> {};

TEST_P(WineConsoleCase, EndsWithThisScreenAndCode) {
  const ConsoleCase& c = GetParam();
  if (const char* reason = harness::cases::left_out_reason(c.left_out, Build::windows)) {
    GTEST_SKIP() << reason;
  }
  const harness::ConsoleEnd end = harness::run_console_case(c, wine_options(), wine_timing);
  ASSERT_TRUE(end.prompt_seen) << harness::joined(end.screen);
  EXPECT_FALSE(end.status.timed_out);
  EXPECT_EQ(harness::console_differences(c, end.screen, end.cursor, end.status.exit_code), "")
      << harness::joined(end.screen);
  EXPECT_TRUE(end.modes_given_back);
}

INSTANTIATE_TEST_SUITE_P(Wine, WineConsoleCase, testing::ValuesIn(harness::cases::console_cases()),
                         harness::case_name<ConsoleCase>);

// The cases whose screen scrolls: each line that leaves the top reaches the terminal's scrollback
// once, in order, as the host build gives it.
std::vector<ConsoleCase> scrolling_cases() {
  std::vector<ConsoleCase> scrolling;
  for (const ConsoleCase& c : harness::cases::console_cases()) {
    if (std::string(c.name).find("scroll") != std::string::npos) scrolling.push_back(c);
  }
  return scrolling;
}

class WineConsoleScrollback : public testing::TestWithParam<ConsoleCase> {};

TEST_P(WineConsoleScrollback, IsTheHostBuilds) {
  const ConsoleCase& c = GetParam();
  if (const char* reason = harness::cases::left_out_reason(c.left_out, Build::windows)) {
    GTEST_SKIP() << reason;
  }
  harness::SessionOptions host_options = wine_options();
  host_options.program = harness::host_program();
  const harness::ConsoleEnd host = harness::run_console_case(c, host_options);
  ASSERT_TRUE(host.prompt_seen) << harness::joined(host.screen);
  ASSERT_FALSE(host.scrollback.empty()) << "the case does not scroll the host build's screen";
  const harness::ConsoleEnd windows = harness::run_console_case(c, wine_options(), wine_timing);
  ASSERT_TRUE(windows.prompt_seen) << harness::joined(windows.screen);
  EXPECT_EQ(windows.scrollback, host.scrollback);
  EXPECT_EQ(windows.screen, host.screen);
}

INSTANTIATE_TEST_SUITE_P(Wine, WineConsoleScrollback, testing::ValuesIn(scrolling_cases()),
                         harness::case_name<ConsoleCase>);

// The keys of every build's final-wait table, through wine's console: the run ends on a key
// the PC's function 00h gives and on nothing else, as the host build and the DOS build do.
class WineFinalKeyWait : public testing::TestWithParam<final_wait::FinalWaitKey> {};

TEST_P(WineFinalKeyWait, EndsOnlyOnAKeyThePcHas) {
  harness::PtySession session(wine_options());
  ASSERT_TRUE(session.wait_for_text(harness::dialogue::prompt, wine_timing.start))
      << session.screen_text();
  session.settle(100ms);
  for (const std::string& row : harness::dialogue::typical_rows()) session.type(row + "\r");
  const std::string symmetric = harness::dialogue::symmetric;
  ASSERT_TRUE(session.wait_for_text(symmetric + "\n" + symmetric + "\n" + symmetric,
                                    wine_timing.step))
      << session.screen_text();
  session.settle(100ms);
  session.type(GetParam().terminal);
  if (!GetParam().ends_the_wait) {
    EXPECT_TRUE(session.wait_exit(1s).timed_out) << "no key on the PC, yet the wait ended";
    session.type(" ");
  }
  const harness::ExitStatus status = session.wait_exit(wine_timing.step);
  EXPECT_FALSE(status.timed_out);
  EXPECT_EQ(status.exit_code, 0);
}

INSTANTIATE_TEST_SUITE_P(Wine, WineFinalKeyWait, testing::ValuesIn(final_wait::keys_of_the_pc()),
                         harness::case_name<final_wait::FinalWaitKey>);

// The terminal goes away while the program waits for a key: the run ends without spinning. The
// host build ends with 255 at the SIGHUP; wine itself does not handle SIGHUP, so the process
// under wine ends by the signal before the program could see a close event.
TEST(WineConsoleEnd, GoneTerminalEndsTheRunWithoutSpinning) {
  harness::PtySession session(wine_options());
  ASSERT_TRUE(session.wait_for_text(harness::dialogue::prompt, wine_timing.start));
  session.close_master();
  const harness::ExitStatus status = session.wait_exit(wine_timing.step);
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

// The report's line that starts with the word, as two hexadecimal modes and a code page.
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
  const harness::TemporaryFile report_file;
  // A console whose user left virtual-terminal input and insert mode on.
  const unsigned long start_input =
      processed_input | line_input | echo_input | insert_mode | virtual_terminal_input;
  const unsigned long start_output =
      processed_output | wrap_at_eol_output | virtual_terminal_processing;
  harness::SessionOptions options = wine_options();
  options.program = SYMCHECK_MODES_PROBE;
  char modes[48];
  std::snprintf(modes, sizeof modes, "%lx %lx %x", start_input, start_output, code_page_850);
  options.environment.push_back(std::string("SYMCHECK_PROBE_MODES=") + modes);
  options.environment.push_back("SYMCHECK_PROBE_COMMAND=" +
                                windows_path(harness::windows_program()));
  options.environment.push_back("SYMCHECK_PROBE_REPORT=" + windows_path(report_file.path()));
  harness::PtySession session(options);
  const std::string symmetric = harness::dialogue::symmetric;
  for (const std::string& row : harness::dialogue::typical_rows()) {
    ASSERT_TRUE(session.wait_for_text(harness::dialogue::prompt, wine_timing.start))
        << session.screen_text();
    session.settle(100ms);
    session.type(row + "\r");
  }
  ASSERT_TRUE(session.wait_for_text(symmetric + "\n" + symmetric + "\n" + symmetric,
                                    wine_timing.step))
      << session.screen_text();
  session.settle(100ms);
  session.type(" ");
  const harness::ExitStatus status = session.wait_exit(wine_timing.step);
  const std::string report = report_file.contents();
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
