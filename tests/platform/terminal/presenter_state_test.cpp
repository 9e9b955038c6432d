// A terminal that an earlier program left in another state than its power-on one (a scroll
// region, origin mode, insert mode, a hidden cursor, line graphics, ...): the first drawing, and
// a repaint after the terminal was changed behind the presenter's back, still show the model,
// scroll its lines into the scrollback and keep the cursor in sight.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/terminal/presenter_harness.h"
#include "harness/case_name.h"

namespace symcheck::testing {
namespace {

using harness::PrintTo;

constexpr std::uint8_t columns = 20;
constexpr std::uint8_t rows = 6;

struct LeftOverState {
  const char* name;
  const char* bytes;  // what the earlier program wrote last
};

const LeftOverState left_over_states[] = {
    {"scroll_region_above_the_bottom_row", "\x1b[1;5r"},
    {"scroll_region_in_the_middle", "\x1b[2;4r"},
    {"origin_mode_in_a_scroll_region", "\x1b[3;5r\x1b[?6h"},
    {"insert_mode", "\x1b[4h"},
    {"new_line_mode", "\x1b[20h"},
    {"left_and_right_margins", "\x1b[?69h\x1b[3;12s"},
    {"hidden_cursor", "\x1b[?25l"},
    {"line_graphics_in_g0", "\x1b(0"},
    {"line_graphics_shifted_in_from_g1", "\x1b)0\x0e"},
    {"everything_at_once", "\x1b[2;4r\x1b[?6h\x1b[4h\x1b[20h\x1b[?25l\x1b(0\x1b[?7h"},
};

class PresenterLeftOverState : public ::testing::TestWithParam<LeftOverState> {};

void expect_shown(const PresenterRig& rig, const std::string& when) {
  rig.expect_terminal_shows_model(when);
  EXPECT_TRUE(rig.terminal.cursor_visible()) << when;
}

// Lines typed as the line editor echoes them: each key flushed before the next, and a typing
// slip mended with two Backspaces. More lines than the screen has rows, so it scrolls.
void type_lines(PresenterRig& rig, int first, int count) {
  for (int line = first; line < first + count; ++line) {
    const std::string typed = "lqx " + std::to_string(line) + "23";
    for (const char key : typed) {
      put_char(static_cast<std::uint8_t>(key));
      rig.flush();
    }
    for (int slip = 0; slip < 2; ++slip) {
      put_char(8);
      put_char(' ');
      put_char(8);
      rig.flush();
    }
    put_char('9');
    rig.flush();
    expect_shown(rig, "after typing line " + std::to_string(line));
    put_crlf();
  }
  rig.flush();
  expect_shown(rig, "after the last line end");
}

// A scroll of the whole screen under a cursor that keeps its column, as a direct scroll makes:
// the terminal's line feed on its bottom row must keep the column too.
void scroll_under_the_cursor(PresenterRig& rig) {
  write_text("ab");
  rig.deliver();
  bios_scroll_up(1, 0x07, 0, 0, columns - 1, rows - 1);
  bios_write_char_and_attribute('x', 0x07);
  rig.flush();
  expect_shown(rig, "after a scroll under the cursor");
}

// The lines that left the top of the screen, as the model showed them, in order.
std::vector<std::string> lines_scrolled_off(int first, int count) {
  std::vector<std::string> lines = {std::string("title").append(columns - 5, ' ')};
  for (int line = first; line < first + count; ++line) {
    std::string shown = "lqx " + std::to_string(line) + "9";
    shown.resize(columns, ' ');
    lines.push_back(shown);
  }
  return lines;
}

TEST_P(PresenterLeftOverState, FirstDrawingPutsTheTerminalIntoAKnownState) {
  PresenterRig rig({.columns = columns, .rows = rows});
  rig.terminal.feed("earlier output\r\n");
  rig.terminal.feed(GetParam().bytes);
  screen_start();
  clear_window();
  write_text("title\r\n");
  rig.deliver();
  expect_shown(rig, "after the title");
  type_lines(rig, 10, 8);
  scroll_under_the_cursor(rig);
  EXPECT_EQ(rig.terminal.scrollback_rows(), lines_scrolled_off(10, 4));
}

TEST_P(PresenterLeftOverState, RepaintPutsTheTerminalIntoAKnownStateAgain) {
  PresenterRig rig({.columns = columns, .rows = rows});
  screen_start();
  clear_window();
  write_text("title\r\n");
  rig.deliver();
  type_lines(rig, 10, 2);
  rig.terminal.feed(GetParam().bytes);
  rig.terminal.feed("\x1b[H\x1b[2Jother output");
  presenter_request_repaint(*rig.presenter);
  rig.flush();
  expect_shown(rig, "after the repaint");
  type_lines(rig, 12, 6);
  scroll_under_the_cursor(rig);
  EXPECT_EQ(rig.terminal.scrollback_rows(), lines_scrolled_off(10, 4));
}

INSTANTIATE_TEST_SUITE_P(States, PresenterLeftOverState, ::testing::ValuesIn(left_over_states),
                         [](const ::testing::TestParamInfo<LeftOverState>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace
}  // namespace symcheck::testing
