// The built program on small, odd and huge terminals: one row, two rows, a size the terminal does
// not report, the largest sizes a terminal can report, a terminal shrunk and grown again while a
// line is typed, and a storm of resizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/case_name.h"
#include "harness/dialogue.h"
#include "harness/pty_session.h"

namespace {

using harness::PtySession;
using harness::SessionOptions;

using harness::PrintTo;
using harness::dialogue::prompt;
using harness::dialogue::symmetric;
using harness::dialogue::typical_rows;
using harness::joined;

std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// A line of the dialogue as the screen writer lays it out at this width: full rows, then the
// rest, which is an empty row when the line fills its last row (the cursor has wrapped already).
// Rows are read without their trailing blanks.
void add_wrapped(std::vector<std::string>& rows, const std::string& line, std::size_t width) {
  std::size_t at = 0;
  for (; line.size() - at >= width; at += width) rows.push_back(trimmed(line.substr(at, width)));
  rows.push_back(line.substr(at));
}

// Every row of the typical session at the final key wait, the cursor's empty row last.
std::vector<std::string> typical_history(std::size_t width) {
  std::vector<std::string> rows;
  for (const std::string& line : harness::dialogue::typical_screen()) add_wrapped(rows, line, width);
  return rows;
}

// What the terminal has shown, as a terminal tall enough would hold it: the scrollback, then the
// screen down to the cursor's row.
std::vector<std::string> history(const PtySession& s) {
  std::vector<std::string> rows = s.scrollback();
  for (int row = 0; row <= s.cursor().row; ++row) rows.push_back(s.row(row));
  return rows;
}

struct SmallSize {
  const char* name;
  int columns;
  int rows;
};

class ConsoleSmallTerminal : public testing::TestWithParam<SmallSize> {};

TEST_P(ConsoleSmallTerminal, EveryRowReachesTheScrollbackOnceAndTheCursorsRowIsShown) {
  const SmallSize& size = GetParam();
  PtySession s(size.rows, size.columns);
  ASSERT_TRUE(s.wait_until([&] { return s.bytes_received() > 0; }));
  for (const std::string& line : typical_rows()) s.type(line + "\r");
  const std::vector<std::string> expected = typical_history(static_cast<std::size_t>(size.columns));
  ASSERT_TRUE(s.wait_until([&] { return history(s) == expected; }))
      << "shown:\n"
      << joined(history(s)) << "expected:\n"
      << joined(expected);
  s.settle();
  EXPECT_EQ(history(s), expected);
  EXPECT_EQ(s.cursor().row, size.rows - 1);
  EXPECT_EQ(s.cursor().column, 0);
  s.type("x");
  EXPECT_EQ(s.wait_exit().exit_code, 0);
  EXPECT_TRUE(s.modes_equal_start());
}

INSTANTIATE_TEST_SUITE_P(Console, ConsoleSmallTerminal,
                         testing::Values(SmallSize{"one_row", 40, 1}, SmallSize{"20x2", 20, 2},
                                         SmallSize{"10x2", 10, 2}, SmallSize{"8x4", 8, 4}),
                         harness::case_name<SmallSize>);

TEST(ConsoleSizes, OneRowTerminalShowsTheLineBeingTyped) {
  PtySession s(1, 40);
  ASSERT_TRUE(s.wait_until([&] { return s.scrollback().size() == 1; }));
  EXPECT_EQ(s.scrollback()[0], prompt);
  s.type("1 2 3");
  ASSERT_TRUE(s.wait_until([&] { return s.row(0) == "1 2 3"; })) << s.row(0);
  EXPECT_EQ(s.cursor().column, 5);
  s.type("\x7f\x7f");
  ASSERT_TRUE(s.wait_until([&] { return s.row(0) == "1 2"; })) << s.row(0);
  EXPECT_EQ(s.cursor().column, 3);
}

// One number a line: 27 rows in all, so an 80 x 25 screen scrolls twice.
const std::vector<std::string> identity_lines = {"1", "0", "0", "0", "0", "1", "0", "0",
                                                 "0", "0", "1", "0", "0", "0", "0", "1"};

std::vector<std::string> identity_history() {
  std::vector<std::string> rows = {prompt};
  rows.insert(rows.end(), identity_lines.begin(), identity_lines.end());
  for (const char* row :
       {"", "1000", "0100", "0010", "0001", "", symmetric, symmetric, symmetric, ""}) {
    rows.push_back(row);
  }
  return rows;
}

struct UnknownSize {
  const char* name;
  std::vector<std::string> size_variables;
  int model_rows;  // the size the program takes instead
  bool columns_reported = false;  // the terminal reports its columns, but not its rows
};

class ConsoleUnknownSize : public testing::TestWithParam<UnknownSize> {};

// The terminal is 80 x 40 but reports 0 by 0, or its columns alone: the picture is the model's,
// in its rows at the top, and nothing lands below it. A size is known only when both extents
// are reported; with the rows taken from the fallback, a scroll made by a line feed on the
// model's bottom row would leave the picture sliding down the taller terminal.
TEST_P(ConsoleUnknownSize, PictureStaysWithinTheModelsRows) {
  const UnknownSize& size = GetParam();
  SessionOptions options;
  options.rows = 40;
  options.columns = 80;
  options.report_size = size.columns_reported;
  options.report_rows = false;
  for (const std::string& variable : size.size_variables) options.environment.push_back(variable);
  PtySession s(options);
  ASSERT_TRUE(s.wait_for_text(prompt));
  for (const std::string& line : identity_lines) s.type(line + "\r");
  const std::vector<std::string> all = identity_history();
  const std::vector<std::string> expected(all.end() - size.model_rows, all.end());
  const auto screen = [&] {
    std::vector<std::string> rows;
    for (int row = 0; row < 40; ++row) rows.push_back(s.row(row));
    return rows;
  };
  std::vector<std::string> expected_screen = expected;
  expected_screen.resize(40);
  ASSERT_TRUE(s.wait_until([&] { return screen() == expected_screen; }))
      << "shown:\n"
      << joined(screen()) << "expected:\n"
      << joined(expected_screen);
  s.settle();
  EXPECT_EQ(screen(), expected_screen);
  EXPECT_EQ(s.cursor().row, size.model_rows - 1);
  EXPECT_EQ(s.cursor().column, 0);
  s.type("x");
  EXPECT_EQ(s.wait_exit().exit_code, 0);
  EXPECT_TRUE(s.modes_equal_start());
}

INSTANTIATE_TEST_SUITE_P(
    Console, ConsoleUnknownSize,
    testing::Values(UnknownSize{"fallback_80x25", {}, 25},
                    UnknownSize{"lines_and_columns_smaller", {"LINES=10", "COLUMNS=40"}, 10},
                    UnknownSize{"rows_alone_unreported", {}, 25, true}),
    harness::case_name<UnknownSize>);

TEST(ConsoleSizes, ShrunkWhileTypingKeepsTheCursorInViewAndGrownShowsTheWholeScreen) {
  PtySession s(25, 80);
  ASSERT_TRUE(s.wait_for_text(prompt));
  for (int line = 0; line < 3; ++line) s.type(typical_rows()[static_cast<std::size_t>(line)] + "\r");
  const std::string long_entry = "4 7 9 " + std::string(25, '1');
  s.type(long_entry);
  ASSERT_TRUE(s.wait_until([&] { return s.row(4) == long_entry; }));

  s.resize(3, 20);
  ASSERT_TRUE(s.wait_until([&] { return s.row(2) == std::string(19, '1'); })) << s.screen_text();
  EXPECT_EQ(s.cursor().row, 2);
  EXPECT_EQ(s.cursor().column, 19);
  s.type("222");
  ASSERT_TRUE(s.wait_until([&] { return s.row(2) == std::string(16, '1') + "222"; }))
      << s.screen_text();
  s.type(std::string(27, '\x7f'));
  ASSERT_TRUE(s.wait_until([&] { return s.row(2) == "4 7 9 1"; })) << s.screen_text();
  EXPECT_EQ(s.row(0), "2 5 6 7");
  EXPECT_EQ(s.cursor().column, 7);

  s.resize(25, 80);
  const std::vector<std::string> whole = {prompt, "1 2 3 4", "2 5 6 7", "3 6 8 9", "4 7 9 1"};
  const auto top_rows = [&] {
    std::vector<std::string> rows;
    for (int row = 0; row < 6; ++row) rows.push_back(s.row(row));
    return rows;
  };
  std::vector<std::string> expected = whole;
  expected.push_back("");
  ASSERT_TRUE(s.wait_until([&] { return top_rows() == expected; })) << s.screen_text();
  EXPECT_EQ(s.cursor().row, 4);
  EXPECT_EQ(s.cursor().column, 7);
  s.type("0\r");
  ASSERT_TRUE(s.wait_until([&] { return s.row(13) == symmetric; })) << s.screen_text();
  s.type("x");
  EXPECT_EQ(s.wait_exit().exit_code, 0);
}

}  // namespace

namespace {

// The typical session to the final key, every byte the terminal got, on a terminal that reports
// this size; the screen kept is 80 by 25, which is all the dialogue takes up.
std::string typical_session_bytes(int reported_rows, int reported_columns) {
  SessionOptions options;
  options.reported_rows = reported_rows;
  options.reported_columns = reported_columns;
  PtySession s(options);
  EXPECT_TRUE(s.wait_for_text(prompt));
  for (const std::string& row : typical_rows()) s.type(row + "\r");
  EXPECT_TRUE(s.wait_until([&] { return s.row(13) == symmetric; })) << s.screen_text();
  s.type("x");
  EXPECT_EQ(s.wait_exit().exit_code, 0);
  s.settle();
  EXPECT_TRUE(s.modes_equal_start());
  return s.received();
}

}  // namespace

// The model is at most 255 by 255, and the dialogue draws the same cells on any terminal at
// least as large as its screen: up to 65535 by 65535, the most a terminal can report, the bytes
// are those of an 80 by 25 terminal.
TEST(ConsoleSizes, LargestSizesGiveTheBytesOfAnOrdinaryTerminal) {
  const std::string ordinary = typical_session_bytes(25, 80);
  ASSERT_NE(ordinary.find(symmetric), std::string::npos);
  const struct {
    int rows;
    int columns;
  } largest[] = {{65535, 65535}, {65535, 80}, {25, 65535}, {256, 256}};
  for (const auto& size : largest) {
    EXPECT_EQ(typical_session_bytes(size.rows, size.columns), ordinary)
        << size.rows << " x " << size.columns;
  }
}

// Before every typed byte a burst of resizes, from one cell to the largest size and back, while
// the program waits for the key and then while it draws for the sizes: each is a signal that
// interrupts a wait, a read or a write. No key is lost or doubled, and once the terminal is back
// at its own size the screen is the typical session's, whole.
TEST(ConsoleSizes, StormOfResizesWhileTypingLosesNoKey) {
  constexpr int resizes_per_key = 40;
  const struct {
    int rows;
    int columns;
  } sizes[] = {{1, 1}, {65535, 65535}, {2, 20}, {24, 79}, {300, 400}, {25, 1}, {1, 65535}};
  PtySession s;
  ASSERT_TRUE(s.wait_for_text(prompt));
  std::size_t next = 0;
  for (const std::string& row : typical_rows()) {
    for (const char key : row + "\r") {
      for (int resize = 0; resize < resizes_per_key; ++resize) {
        const auto& size = sizes[next++ % std::size(sizes)];
        s.report_size(size.rows, size.columns);
      }
      s.settle(std::chrono::milliseconds(10));
      s.type(std::string(1, key));
    }
  }
  s.report_size(25, 80);
  ASSERT_TRUE(s.wait_until([&] {
    return s.screen().differences({harness::dialogue::typical_screen()}).empty();
  })) << s.screen_text();
  s.type("x");
  EXPECT_EQ(s.wait_exit().exit_code, 0);
  EXPECT_TRUE(s.modes_equal_start());
}
