// What the program leaves the terminal in, a terminal that cannot show the PC's screen, and a
// terminal as standard input alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pty_session.h"
#include "run_program.h"

namespace {

using e2e::PtySession;
using e2e::SessionOptions;

const char* const prompt = "Vvedite matricu 4x4 postrochno:";
const char* const symmetric = "Simmetrichna!!!!";
const char* const typical_rows[] = {"1 2 3 4\r", "2 5 6 7\r", "3 6 8 9\r", "4 7 9 10\r"};

const std::vector<std::string> typical_screen = {
    prompt, "1 2 3 4", "2 5 6 7", "3 6 8 9", "4 7 9 10", "",        "1234", "2567",
    "3689", "47910",   "",        symmetric, symmetric,  symmetric, ""};

void expect_rows(const PtySession& s, const std::vector<std::string>& rows) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    EXPECT_EQ(s.row(static_cast<int>(r)), rows[r]) << "row " << r + 1;
  }
}

// The program draws with autowrap off; what the shell writes after it must wrap again.
TEST(ConsoleTerminal, AutowrapIsOnAgainAfterTheRun) {
  PtySession s;
  ASSERT_TRUE(s.wait_for_text(prompt));
  for (const char* row : typical_rows) s.type(row);
  ASSERT_TRUE(s.wait_until([&] { return s.row(13) == symmetric; }));
  s.type(" ");
  ASSERT_EQ(s.wait_exit().exit_code, 0);

  s.write_from_program_side(std::string(100, 'w'));
  ASSERT_TRUE(s.wait_until([&] { return !s.row(14).empty(); }));
  s.settle();
  EXPECT_EQ(s.row(14), std::string(80, 'w'));
  EXPECT_EQ(s.row(15), std::string(20, 'w'));
}

// A terminal as an earlier program left it: the run draws as on a terminal just reset, and the
// typing, the scrolls and the cursor land where the screen says.
struct LeftOverCase {
  const char* name;
  const char* left_over;
  std::vector<std::string> keys;
  std::vector<std::string> rows;  // the screen from the top, after the keys
  e2e::ScreenCursor cursor;
};

const std::vector<std::string> rows_after_ten_enters = {
    prompt,    "",        "",        "",        "",         "", "",     "",     "",
    "",        "",        "1 2 3 4", "2 5 6 7", "3 6 8 9",  "4 7 9 10", "", "1234", "2567",
    "3689",    "47910",   "",        symmetric, symmetric,  symmetric, ""};

const LeftOverCase left_over_cases[] = {
    {"scroll_region_above_the_bottom_row", "\x1b[1;24r",
     {"\r\r\r\r\r\r\r\r\r\r", typical_rows[0], typical_rows[1], typical_rows[2], typical_rows[3]},
     rows_after_ten_enters,
     {24, 0}},
    {"scroll_region_in_the_middle", "\x1b[5;10r",
     {typical_rows[0], typical_rows[1], typical_rows[2], typical_rows[3]},
     typical_screen,
     {14, 0}},
    {"insert_mode", "\x1b[4h", {"123", "\x7f\x7f", "9"}, {prompt, "19", ""}, {1, 2}},
    {"line_graphics_in_g0", "\x1b(0",
     {typical_rows[0], typical_rows[1], typical_rows[2], typical_rows[3]},
     typical_screen,
     {14, 0}},
};

void PrintTo(const LeftOverCase& c, std::ostream* out) {
  *out << c.name;
}

class LeftOverState : public testing::TestWithParam<LeftOverCase> {};

TEST_P(LeftOverState, RunDrawsAsOnATerminalJustReset) {
  const LeftOverCase& c = GetParam();
  SessionOptions options;
  options.left_over = std::string("earlier output\r\n") + c.left_over;
  PtySession s(options);
  ASSERT_TRUE(s.wait_for_text(prompt)) << s.screen_text();
  for (const std::string& keys : c.keys) {
    s.type(keys);
    s.settle();
  }
  expect_rows(s, c.rows);
  EXPECT_EQ(s.cursor().row, c.cursor.row);
  EXPECT_EQ(s.cursor().column, c.cursor.column);
}

INSTANTIATE_TEST_SUITE_P(ConsoleTerminal, LeftOverState, testing::ValuesIn(left_over_cases),
                         [](const testing::TestParamInfo<LeftOverCase>& p) {
                           return std::string(p.param.name);
                         });

// With TERM=dumb the run is a plain one on the terminal: its modes stay as the shell left them,
// the terminal itself echoes the typed lines, and the final wait needs no key.
TEST(ConsoleTerminal, DumbTerminalGetsAPlainRun) {
  SessionOptions options;
  options.environment = {"TERM=dumb", "LANG=C.UTF-8"};
  PtySession s(options);
  ASSERT_TRUE(s.wait_for_text(prompt));
  EXPECT_TRUE(s.modes_equal_start());
  for (const char* row : typical_rows) s.type(row);

  const auto status = s.wait_exit();
  EXPECT_FALSE(status.timed_out);
  EXPECT_EQ(status.exit_code, 0);
  s.settle();
  expect_rows(s, typical_screen);
  EXPECT_TRUE(s.modes_equal_start());
}

// Standard input a terminal, standard output a file (`symcheck > out.txt`): a plain run, in
// which the terminal's end of file (Ctrl-D at the start of a line) holds for the rest of the run,
// as a file's does, so every further entry reads as 0 and no spare Ctrl-D is asked for.
struct TerminalInputRun {
  bool ended = false;  // within the time allowed
  int exit_code = -1;
  std::string output;
};

TerminalInputRun run_with_terminal_input(const std::string& keys) {
  // A name of this process's own: ctest runs the cases side by side.
  const std::string output_path =
      testing::TempDir() + "terminal_input_output_" + std::to_string(getpid()) + ".txt";
  int controller = -1;
  const pid_t child = forkpty(&controller, nullptr, nullptr, nullptr);
  if (child < 0) std::abort();
  if (child == 0) {
    const int output = open(output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (output < 0 || dup2(output, 1) != 1) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    execl(SYMCHECK_BINARY, SYMCHECK_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }
  if (write(controller, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) std::abort();
  TerminalInputRun run;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(child, &status, WNOHANG) == child) {
      run.ended = true;
      break;
    }
    // The terminal's echo is drained, so that it never holds the program up; once the program
    // has closed the terminal the reads fail at once, and the wait goes on by the clock.
    char echo[256];
    pollfd watched{controller, POLLIN, 0};
    if (poll(&watched, 1, 10) > 0 && read(controller, echo, sizeof echo) <= 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  if (!run.ended) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  close(controller);
  if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  std::ifstream written(output_path, std::ios::binary);
  std::ostringstream text;
  text << written.rdbuf();
  run.output = text.str();
  std::remove(output_path.c_str());
  return run;
}

class TerminalEndOfInput : public testing::TestWithParam<const char*> {};

TEST_P(TerminalEndOfInput, HoldsForTheRestOfTheRunAsAFilesDoes) {
  const std::string lines = GetParam();
  const TerminalInputRun run = run_with_terminal_input(lines + "\x04");
  ASSERT_TRUE(run.ended) << "still waiting for input after the end of file";
  EXPECT_EQ(run.exit_code, 0);

  e2e::RunOptions from_a_pipe;
  for (char key : lines) from_a_pipe.input += key == '\r' ? '\n' : key;
  EXPECT_EQ(run.output, e2e::run_program(from_a_pipe).output);
}

// At the first entry, in the middle of the matrix, and after a line's end that left a row short.
INSTANTIATE_TEST_SUITE_P(ConsoleTerminal, TerminalEndOfInput,
                         testing::Values("", "1 2 3 4\r", "1 2 3 4\r2 5\r"));

}  // namespace
