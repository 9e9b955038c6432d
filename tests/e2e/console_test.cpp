// The built program in console mode, a pseudo-terminal with libvterm as the terminal, beyond the
// shared table of console cases (console_cases_test.cpp): the screen before the final key, the
// scrollback of a small terminal, a terminal that goes away, a resize before Ctrl-C.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "harness/dialogue.h"
#include "harness/pty_session.h"

namespace {

using harness::PtySession;

using harness::dialogue::prompt;
using harness::dialogue::symmetric;
using harness::dialogue::typical_screen;


void type_typical_rows(PtySession& s) {
  ASSERT_TRUE(s.wait_for_text(prompt));
  for (const std::string& row : harness::dialogue::typical_rows()) s.type(row + "\r");
}

TEST(Console, TypicalRunShowsTheDialogueAndEndsOnAnyKey) {
  PtySession s;
  type_typical_rows(s);
  ASSERT_TRUE(s.wait_until([&] { return s.row(13) == symmetric; }));
  s.settle();
  EXPECT_EQ(s.screen().differences({typical_screen()}), "");
  EXPECT_EQ(s.cursor().row, 14);
  EXPECT_EQ(s.cursor().column, 0);
  s.type(" ");
  auto status = s.wait_exit();
  EXPECT_EQ(status.exit_code, 0);
  EXPECT_TRUE(s.modes_equal_start());
  EXPECT_EQ(s.screen().differences({typical_screen()}), "");  // it stays on the terminal
}

TEST(Console, SmallTerminalWrapsAndScrollsIntoTheScrollback) {
  PtySession s(10, 20);
  ASSERT_TRUE(s.wait_for_text("postrochno:"));
  for (const std::string& row : harness::dialogue::typical_rows()) s.type(row + "\r");
  ASSERT_TRUE(s.wait_until([&] { return s.row(8) == symmetric; })) << s.screen_text();
  s.settle();
  EXPECT_EQ(s.screen().differences({{"", "1234", "2567", "3689", "47910", "", symmetric, symmetric, symmetric}}), "");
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
