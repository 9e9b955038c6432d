// The presenter's exact bytes where they matter beyond what a terminal shows: the first drawing
// and a repaint, the colours' SGR, what an echoed key costs, the scroll's form, the beeps.
#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/presenter_harness.h"

namespace symcheck::testing {
namespace {

// Autowrap, origin, insert and new-line modes off, no left and right margins and no scroll
// region, ASCII in G0 and G0 in use, the cursor shown.
const std::string known_state =
    "\x1b[?7l\x1b[?6l\x1b[4l\x1b[20l\x1b[?69l\x1b[r\x1b(B\x0f\x1b[?25h";

TEST(PresenterBytes, FirstDrawingSetsTheKnownStateAndClearsWithCupHomeAndEd2) {
  PresenterRig rig({});
  screen_start();
  clear_window();
  const std::string bytes = rig.flush();
  EXPECT_EQ(bytes, known_state + "\x1b[0m\x1b[H\x1b[2J");
}

TEST(PresenterBytes, RepaintSetsTheKnownStateAgainWithoutClearingTheScreen) {
  PresenterRig rig({.columns = 10, .rows = 2});
  screen_start();
  rig.flush();
  presenter_request_repaint(*rig.presenter);
  const std::string bytes = rig.flush();
  EXPECT_EQ(bytes.rfind(known_state, 0), 0u);
  EXPECT_EQ(bytes.find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(bytes.find("\x1b[3J"), std::string::npos);
}

TEST(PresenterBytes, NothingChangedWritesNothing) {
  PresenterRig rig({});
  screen_start();
  write_text("Vvedite\r\n");
  rig.deliver();
  EXPECT_EQ(rig.flush(), "");
}

TEST(PresenterBytes, EchoedKeyRightAfterAFlushCostsItsGlyphAlone) {
  PresenterRig rig({});
  screen_start();
  write_text("Vvedite\r\n");
  rig.deliver();
  put_char('7');
  EXPECT_EQ(rig.flush(), "7");
  put_char(' ');
  EXPECT_EQ(rig.flush(), " ");
  put_char(0x82);
  EXPECT_EQ(rig.flush(), "\u00E9");
}

struct SgrCase {
  std::uint8_t attribute;
  const char* sgr;
};

// From the default colours: PC blue 1 is ANSI 4, red 4 is ANSI 1, brown 6 is yellow 3; bit 3
// makes the foreground bright; bit 7 (blink) is left out.
const SgrCase sgr_cases[] = {
    {0x07, ""},
    {0x87, ""},
    {0x1E, "\x1b[93;44m"},
    {0x4F, "\x1b[97;41m"},
    {0x70, "\x1b[30;47m"},
    {0x01, "\x1b[34;40m"},
    {0x8C, "\x1b[91;40m"},
    {0x0F, "\x1b[97;40m"},
    {0x2A, "\x1b[92;42m"},
    {0x36, "\x1b[33;46m"},
    {0x50, "\x1b[30;45m"},
    {0x00, "\x1b[30;40m"},
};

class PresenterSgrTest : public ::testing::TestWithParam<SgrCase> {};

TEST_P(PresenterSgrTest, AttributeBecomesTheNearestAnsiColours) {
  const SgrCase& colours = GetParam();
  PresenterRig rig({});
  screen_start();
  rig.flush();
  bios_write_char_and_attribute('x', colours.attribute);
  const std::string bytes = rig.flush();
  EXPECT_EQ(bytes, std::string(colours.sgr) + "x\r");
}

INSTANTIATE_TEST_SUITE_P(Attributes, PresenterSgrTest, ::testing::ValuesIn(sgr_cases));

TEST(PresenterBytes, ColoursAreSentOnlyWhenTheyChange) {
  PresenterRig rig({});
  screen_start();
  rig.flush();
  text_attr = 0x1E;
  write_text("ab");
  text_attr = 0x07;
  write_text("c");
  EXPECT_EQ(rig.deliver(), "\x1b[93;44mab\x1b[0mc");
}

TEST(PresenterBytes, ColoursAfterARepaintStartFromAReset) {
  PresenterRig rig({.columns = 2, .rows = 1});
  screen_start();
  text_attr = 0x1E;
  put_char('a');
  rig.flush();
  presenter_request_repaint(*rig.presenter);
  EXPECT_EQ(rig.flush(), known_state + "\x1b[1H\x1b[0;93;44ma\x1b[0m \x1b[1;2H");
}

TEST(PresenterBytes, LocaleWithoutUtf8WritesQuestionMarks) {
  PresenterRig rig({}, false);
  screen_start();
  rig.flush();
  const std::uint8_t codes[] = {'A', 0x82, 0x01, 0x00, 0xFF, 0x7F, '~'};
  direct_write(codes, sizeof codes);
  EXPECT_EQ(rig.deliver(), "A?????~");
}

TEST(PresenterBytes, WholeScreenScrollIsALineFeedOnTheBottomRow) {
  PresenterRig rig({.columns = 10, .rows = 3});
  screen_start();
  write_text("a\r\nb\r\nc");
  rig.deliver();
  write_text("\r\n");
  EXPECT_EQ(rig.deliver(), "\n\r");
  EXPECT_EQ(rig.terminal.scrollback_rows(), (std::vector<std::string>{"a         "}));
}

TEST(PresenterBytes, ShorterWindowScrollsInsideAScrollRegionThenResetsIt) {
  PresenterRig rig({.columns = 10, .rows = 6});
  screen_start();
  window = {0, 1, 9, 3};
  bios_set_cursor({0, 3});
  rig.flush();
  write_text("\n");
  EXPECT_EQ(rig.deliver(), "\x1b[2;4r\x1b[4H\n\x1b[r\x1b[4H");
}

// Terminals ignore a scroll region whose top is not above its bottom, and the LF would then
// move the cursor off the row.
TEST(PresenterBytes, ScrollOfAOneRowWindowErasesTheRowInsteadOfSettingARegion) {
  PresenterRig rig({.columns = 10, .rows = 6});
  screen_start();
  write_text("above\r\nin it\r\nbelow");
  rig.deliver();
  window = {0, 1, 9, 1};
  bios_set_cursor({0, 1});
  rig.flush();
  write_text("\n");
  EXPECT_EQ(rig.deliver(), "\x1b[2H\x1b[K");
  rig.expect_terminal_shows_model("after the scroll");
}

TEST(PresenterBytes, EachBeepIsOneBelByte) {
  PresenterRig rig({});
  screen_start();
  rig.flush();
  write_text("\a\a");
  EXPECT_EQ(rig.deliver(), "\a\a");
}

}  // namespace
}  // namespace symcheck::testing
