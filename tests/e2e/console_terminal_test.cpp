// What the program leaves the terminal in, and a terminal that cannot show the PC's screen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "pty_session.h"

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

}  // namespace
