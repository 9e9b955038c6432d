// What the program leaves the terminal in, a terminal that cannot show the PC's screen, and a
// terminal as standard input alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/case_name.h"
#include "harness/dialogue.h"
#include "harness/process.h"
#include "harness/pty_session.h"

namespace {

using harness::PrintTo;
using harness::PtySession;
using harness::SessionOptions;
using harness::dialogue::prompt;
using harness::dialogue::symmetric;
using harness::dialogue::typical_screen;

// The typical rows as typed, each with its Enter.
const std::vector<std::string> typical_rows = [] {
  std::vector<std::string> rows;
  for (const std::string& row : harness::dialogue::typical_rows()) rows.push_back(row + "\r");
  return rows;
}();

void expect_rows(const PtySession& s, const std::vector<std::string>& rows) {
  EXPECT_EQ(s.screen().differences({rows}), "");
}

// The program draws with autowrap off; what the shell writes after it must wrap again.
TEST(ConsoleTerminal, AutowrapIsOnAgainAfterTheRun) {
  PtySession s;
  ASSERT_TRUE(s.wait_for_text(prompt));
  for (const std::string& row : typical_rows) s.type(row);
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
  harness::ScreenCursor cursor;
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
     typical_screen(),
     {14, 0}},
    {"insert_mode", "\x1b[4h", {"123", "\x7f\x7f", "9"}, {prompt, "19", ""}, {1, 2}},
    {"line_graphics_in_g0", "\x1b(0",
     {typical_rows[0], typical_rows[1], typical_rows[2], typical_rows[3]},
     typical_screen(),
     {14, 0}},
};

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
                         harness::case_name<LeftOverCase>);

// The typical session on a terminal of this name, to the final key: every byte the terminal got.
std::string typical_session_bytes(const std::string& term) {
  SessionOptions options;
  options.environment = {"TERM=" + term, "LANG=C.UTF-8"};
  PtySession s(options);
  EXPECT_TRUE(s.wait_for_text(prompt)) << term;
  for (const std::string& row : typical_rows) s.type(row);
  EXPECT_TRUE(s.wait_until([&] { return s.row(13) == symmetric; })) << term;
  s.type(" ");
  EXPECT_EQ(s.wait_exit().exit_code, 0) << term;
  s.settle();
  EXPECT_TRUE(s.modes_equal_start()) << term;
  return s.received();
}

// Cursor addressing is all the presenter asks of a terminal, and every terminal that draws has
// it: whatever TERM names, terminfo or not, the session is console mode and the same bytes.
TEST(ConsoleTerminal, EveryDrawingTermGetsTheSameSession) {
  const std::string reference = typical_session_bytes("xterm-256color");
  ASSERT_NE(reference.find(symmetric), std::string::npos);
  for (const char* term : {"linux", "vt100", "vt220", "screen", "tmux-256color", "xterm-mono",
                           "ansi", "no-such-terminal"}) {
    EXPECT_EQ(typical_session_bytes(term), reference) << "TERM=" << term;
  }
}

// With TERM=dumb the run is a plain one on the terminal: its modes stay as the shell left them,
// the terminal itself echoes the typed lines, and the final wait needs no key.
TEST(ConsoleTerminal, DumbTerminalGetsAPlainRun) {
  SessionOptions options;
  options.environment = {"TERM=dumb", "LANG=C.UTF-8"};
  PtySession s(options);
  ASSERT_TRUE(s.wait_for_text(prompt));
  EXPECT_TRUE(s.modes_equal_start());
  for (const std::string& row : typical_rows) s.type(row);

  const auto status = s.wait_exit();
  EXPECT_FALSE(status.timed_out);
  EXPECT_EQ(status.exit_code, 0);
  s.settle();
  expect_rows(s, typical_screen());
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
  const harness::TemporaryFile output;
  SessionOptions options;
  options.stdout_path = output.path();
  PtySession s(options);
  s.type(keys);
  // The wait drains the terminal's echo, so that it never holds the program up.
  const harness::ExitStatus status = s.wait_exit();
  TerminalInputRun run;
  run.ended = !status.timed_out;
  run.exit_code = status.exit_code;
  run.output = output.contents();
  return run;
}

class TerminalEndOfInput : public testing::TestWithParam<const char*> {};

TEST_P(TerminalEndOfInput, HoldsForTheRestOfTheRunAsAFilesDoes) {
  const std::string lines = GetParam();
  const TerminalInputRun run = run_with_terminal_input(lines + "\x04");
  ASSERT_TRUE(run.ended) << "still waiting for input after the end of file";
  EXPECT_EQ(run.exit_code, 0);

  harness::RunOptions from_a_pipe;
  for (char key : lines) from_a_pipe.input += key == '\r' ? '\n' : key;
  EXPECT_EQ(run.output, harness::run_program(from_a_pipe).output);
}

// At the first entry, in the middle of the matrix, and after a line's end that left a row short.
INSTANTIATE_TEST_SUITE_P(ConsoleTerminal, TerminalEndOfInput,
                         testing::Values("", "1 2 3 4\r", "1 2 3 4\r2 5\r"));

}  // namespace
