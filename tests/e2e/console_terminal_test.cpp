// What the program leaves the terminal in, and a terminal that cannot show the PC's screen.
#include <gtest/gtest.h>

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
