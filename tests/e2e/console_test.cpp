// The built program in console mode: a pseudo-terminal with libvterm as the terminal.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "pty_session.h"

namespace {

using e2e::PtySession;

const char* const prompt = "Vvedite matricu 4x4 postrochno:";
const char* const symmetric = "Simmetrichna!!!!";

void expect_rows(const PtySession& s, const std::vector<std::string>& rows) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    EXPECT_EQ(s.row(static_cast<int>(r)), rows[r]) << "row " << r + 1;
  }
}

void type_typical_rows(PtySession& s) {
  ASSERT_TRUE(s.wait_for_text(prompt));
  for (const char* line : {"1 2 3 4\r", "2 5 6 7\r", "3 6 8 9\r", "4 7 9 10\r"}) s.type(line);
}

const std::vector<std::string> typical_screen = {
    prompt, "1 2 3 4", "2 5 6 7", "3 6 8 9", "4 7 9 10", "",        "1234", "2567",
    "3689", "47910",   "",        symmetric, symmetric,  symmetric, ""};

TEST(Console, TypicalRunShowsTheDialogueAndEndsOnAnyKey) {
  PtySession s;
  type_typical_rows(s);
  ASSERT_TRUE(s.wait_until([&] { return s.row(13) == symmetric; }));
  s.settle();
  expect_rows(s, typical_screen);
  EXPECT_EQ(s.cursor().row, 14);
  EXPECT_EQ(s.cursor().column, 0);
  s.type(" ");
  auto status = s.wait_exit();
  EXPECT_EQ(status.exit_code, 0);
  EXPECT_TRUE(s.modes_equal_start());
  expect_rows(s, typical_screen);  // the dialogue stays on the terminal after the run
}

struct InputCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<std::string> screen;
};

class ConsoleInput : public testing::TestWithParam<InputCase> {};

TEST_P(ConsoleInput, ShowsTheseRows) {
  const InputCase& c = GetParam();
  PtySession s(40, 80);
  ASSERT_TRUE(s.wait_for_text(prompt));
  for (const auto& line : c.lines) s.type(line + "\r");
  const std::string& last = c.screen.back();
  ASSERT_TRUE(s.wait_until([&] { return s.row(static_cast<int>(c.screen.size()) - 1) == last; }))
      << s.screen_text();
  s.settle();
  expect_rows(s, c.screen);
  s.type("q");
  EXPECT_EQ(s.wait_exit().exit_code, 0);
}

const char* const not_first = "Ne simmetrichna!";

INSTANTIATE_TEST_SUITE_P(
    Console, ConsoleInput,
    testing::Values(
        InputCase{"sixteen_on_one_line",
                  {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"},
                  {prompt, "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16", "", "1234", "5678", "9101112",
                   "13141516", "", not_first, not_first, not_first}},
        InputCase{"one_number_per_line",
                  {"1", "0", "0", "0", "0", "1", "0", "0", "0", "0", "1", "0", "0", "0", "0", "1"},
                  {prompt, "1",    "0",    "0",    "0", "0",       "1",       "0",      "0",
                   "0",    "0",    "1",    "0",    "0", "0",       "0",       "1",      "",
                   "1000", "0100", "0010", "0001", "",  symmetric, symmetric, symmetric}},
        InputCase{"an_empty_line_is_skipped",
                  {"1 2 3 4", "", "2 5 6 7", "3 6 8 9", "4 7 9 10"},
                  {prompt, "1 2 3 4", "", "2 5 6 7", "3 6 8 9", "4 7 9 10", "", "1234", "2567",
                   "3689", "47910", "", symmetric, symmetric, symmetric}}),
    [](const testing::TestParamInfo<InputCase>& p) { return std::string(p.param.name); });

TEST(Console, MalformedEntryShowsTheErrorLineOnTheNextRow) {
  PtySession s;
  ASSERT_TRUE(s.wait_for_text(prompt));
  s.type("1 2 x 4\r");
  auto status = s.wait_exit();
  EXPECT_EQ(status.exit_code, 106);
  expect_rows(s, {prompt, "1 2 x 4", "Runtime error 106 at 0000:00DD.", ""});
  EXPECT_EQ(s.cursor().row, 3);
  EXPECT_EQ(s.cursor().column, 0);
  EXPECT_TRUE(s.modes_equal_start());
}

TEST(Console, CtrlCWhileTypingEndsWith255BehindTheTypedCharacters) {
  PtySession s;
  ASSERT_TRUE(s.wait_for_text(prompt));
  s.type("12 3");
  ASSERT_TRUE(s.wait_for_text("12 3"));
  s.type("\x03");
  auto status = s.wait_exit();
  EXPECT_EQ(status.exit_code, 255);
  expect_rows(s, {prompt, "12 3^C", ""});
  EXPECT_TRUE(s.modes_equal_start());
}

struct FinalKeyCase {
  const char* name;
  std::string key;
  int exit_code;
};

class FinalKey : public testing::TestWithParam<FinalKeyCase> {};

TEST_P(FinalKey, EndsTheRunWithThisCode) {
  PtySession s;
  type_typical_rows(s);
  ASSERT_TRUE(s.wait_until([&] { return s.row(13) == symmetric; }));
  s.type(GetParam().key);
  auto status = s.wait_exit();
  EXPECT_EQ(status.exit_code, GetParam().exit_code);
  EXPECT_TRUE(s.modes_equal_start());
}

INSTANTIATE_TEST_SUITE_P(
    Console, FinalKey,
    testing::Values(FinalKeyCase{"ctrl_c", "\x03", 255}, FinalKeyCase{"space", " ", 0},
                    FinalKeyCase{"f1", "\x1bOP", 0}, FinalKeyCase{"cursor_up", "\x1b[A", 0},
                    FinalKeyCase{"esc_alone", "\x1b", 0}),
    [](const testing::TestParamInfo<FinalKeyCase>& p) { return std::string(p.param.name); });

class PastedRows : public testing::TestWithParam<std::string> {};

TEST_P(PastedRows, ReadAsFourTypedLines) {
  const std::string& end = GetParam();
  PtySession s;
  ASSERT_TRUE(s.wait_for_text(prompt));
  s.type("1 2 3 4" + end + "2 5 6 7" + end + "3 6 8 9" + end + "4 7 9 10" + end);
  ASSERT_TRUE(s.wait_until([&] { return s.row(13) == symmetric; })) << s.screen_text();
  s.settle();
  expect_rows(s, typical_screen);
  s.type(" ");
  EXPECT_EQ(s.wait_exit().exit_code, 0);
}

INSTANTIATE_TEST_SUITE_P(Console, PastedRows, testing::Values("\r", "\n", "\r\n"),
                         [](const testing::TestParamInfo<std::string>& p) {
                           return std::string(p.param == "\r"   ? "cr"
                                              : p.param == "\n" ? "lf"
                                                                : "crlf");
                         });

TEST(Console, SmallTerminalWrapsAndScrollsIntoTheScrollback) {
  PtySession s(10, 20);
  ASSERT_TRUE(s.wait_for_text("postrochno:"));
  for (const char* line : {"1 2 3 4\r", "2 5 6 7\r", "3 6 8 9\r", "4 7 9 10\r"}) s.type(line);
  ASSERT_TRUE(s.wait_until([&] { return s.row(8) == symmetric; })) << s.screen_text();
  s.settle();
  expect_rows(s, {"", "1234", "2567", "3689", "47910", "", symmetric, symmetric, symmetric, ""});
  EXPECT_EQ(s.cursor().row, 9);
  EXPECT_EQ(s.cursor().column, 0);
  const std::vector<std::string> scrolled = {
      "Vvedite matricu 4x4", "postrochno:", "1 2 3 4", "2 5 6 7", "3 6 8 9", "4 7 9 10"};
  EXPECT_EQ(s.scrollback(), scrolled);
  s.type(" ");
  EXPECT_EQ(s.wait_exit().exit_code, 0);
}

TEST(Console, GoneTerminalEndsTheRunWithoutSpinning) {
  PtySession s;
  ASSERT_TRUE(s.wait_for_text(prompt));
  s.close_master();
  auto status = s.wait_exit(std::chrono::milliseconds(2000));
  EXPECT_FALSE(status.timed_out);
  // The SIGHUP that the terminal's hang-up sends ends the run as a Ctrl-Break would, with 255.
  EXPECT_EQ(status.exit_code, 255) << "signal " << status.signal;
  EXPECT_LT(status.cpu_seconds, 0.1);
}

// A repaint request just before Ctrl-C, with keys still queued, once let the terminal empty its
// input queue between the wait and the read, and the run hung in the read.
TEST(Console, CtrlCRightAfterAResizeWithKeysQueuedNeverHangs) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    PtySession s;
    ASSERT_TRUE(s.wait_for_text(prompt));
    s.type("1 2 3");
    s.send_signal(SIGWINCH);
    s.type("\x03");
    auto status = s.wait_exit(std::chrono::milliseconds(3000));
    ASSERT_FALSE(status.timed_out) << "attempt " << attempt;
    EXPECT_EQ(status.exit_code, 255);
    EXPECT_TRUE(s.modes_equal_start());
  }
}

}  // namespace
