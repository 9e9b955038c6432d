// Terminals smaller than the model, or of a size not known: the view that follows the cursor,
// the scrollback that receives every line that leaves the screen once, and the picture kept
// within the model's size when the terminal's real size is a guess.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/terminal/presenter_harness.h"
#include "harness/case_name.h"

namespace symcheck::testing {
namespace {

using harness::PrintTo;

std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Every line the terminal has shown, as it would stand on a terminal tall enough for all of
// them: the scrollback, then the screen down to the cursor's row; the rows below it are blank.
std::vector<std::string> history(const PresenterRig& rig) {
  std::vector<std::string> lines;
  for (const std::string& line : rig.terminal.scrollback_rows()) lines.push_back(trimmed(line));
  const int cursor_row = rig.terminal.cursor().row;
  for (int row = 0; row < rig.terminal_rows; ++row) {
    const std::string text = trimmed(ascii_row(rig.terminal, row, rig.terminal_columns));
    if (row <= cursor_row) {
      lines.push_back(text);
    } else {
      EXPECT_EQ(text, "") << "row " << row << " below the cursor";
    }
  }
  return lines;
}

void statement(PresenterRig& rig, std::string_view text) {
  write_text(text);
  rig.deliver();
  rig.expect_terminal_shows_model("after writing " + std::string(text));
}

void typed_key(PresenterRig& rig, std::uint8_t key) {
  rig.flush();
  rig.expect_terminal_shows_model("before a key");
  put_char(key);
}

void typed_line(PresenterRig& rig, std::string_view keys) {
  for (const char key : keys) typed_key(rig, static_cast<std::uint8_t>(key));
  rig.flush();
  rig.expect_terminal_shows_model("before Enter");
  put_crlf();
}

// The line editor's Backspace: back, a blank over the character, back again.
void erased_key(PresenterRig& rig) {
  rig.flush();
  put_char('\b');
  put_char(' ');
  put_char('\b');
}

// The dialogue's screen of a typical run, as its statements and the line editor draw it.
void typical_dialogue(PresenterRig& rig) {
  statement(rig, "Vvedite matricu 4x4 postrochno:\r\n");
  for (const char* line : {"1 2 3 4", "2 5 6 7", "3 6 8 9", "4 7 9 10"}) typed_line(rig, line);
  for (const char* row : {"1234", "2567", "3689", "47910"}) {
    statement(rig, "\r\n");
    statement(rig, row);
  }
  statement(rig, "\r\n");
  statement(rig, "\r\n");
  for (int verdict = 0; verdict < 3; ++verdict) statement(rig, "Simmetrichna!!!!\r\n");
  rig.flush();
  rig.expect_terminal_shows_model("at the key wait");
}

// Thirty lines in one write: many scrolls between two flush points.
void one_burst(PresenterRig& rig) {
  rig.flush();
  std::string text;
  for (int line = 0; line < 30; ++line) text += "burst " + std::to_string(line) + "\r\n";
  statement(rig, text);
}

using Script = void (*)(PresenterRig&);

struct SizeCase {
  const char* name;
  std::uint8_t columns;
  std::uint8_t model_rows;
  int terminal_rows;  // at most the model's
  Script script;
};

class PresenterSmallTerminal : public ::testing::TestWithParam<SizeCase> {};

// The same script on a model tall enough that nothing scrolls gives the lines to expect.
TEST_P(PresenterSmallTerminal, EveryLineThatLeavesTheScreenReachesTheScrollbackOnce) {
  const SizeCase& size = GetParam();
  std::vector<std::string> expected;
  {
    PresenterRig tall({.columns = size.columns, .rows = 60});
    screen_start();
    clear_window();
    size.script(tall);
    ASSERT_TRUE(tall.terminal.scrollback_rows().empty());
    expected = history(tall);
  }
  PresenterRig rig({.columns = size.columns, .rows = size.model_rows}, true,
                   {.columns = size.columns, .rows = size.terminal_rows});
  screen_start();
  clear_window();
  size.script(rig);
  EXPECT_EQ(history(rig), expected);
  EXPECT_EQ(rig.terminal.cursor().row, size.terminal_rows - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PresenterSmallTerminal,
    ::testing::Values(SizeCase{"dialogue_20x2", 20, 2, 2, typical_dialogue},
                      SizeCase{"dialogue_10x2", 10, 2, 2, typical_dialogue},
                      SizeCase{"dialogue_8x4", 8, 4, 4, typical_dialogue},
                      SizeCase{"dialogue_one_row", 40, 25, 1, typical_dialogue},
                      SizeCase{"dialogue_view_of_10_rows", 80, 25, 10, typical_dialogue},
                      SizeCase{"burst_10x2", 10, 2, 2, one_burst},
                      SizeCase{"burst_one_row", 40, 25, 1, one_burst},
                      SizeCase{"burst_view_of_3_rows", 40, 25, 3, one_burst}),
    [](const ::testing::TestParamInfo<SizeCase>& size) { return std::string(size.param.name); });

TEST(PresenterView, OneRowTerminalShowsTheRowBeingTyped) {
  PresenterRig rig({.columns = 40, .rows = 25}, true, {.columns = 40, .rows = 1});
  screen_start();
  clear_window();
  statement(rig, "Vvedite matricu 4x4 postrochno:\r\n");
  for (const char key : std::string_view("1 2 3")) typed_key(rig, static_cast<std::uint8_t>(key));
  rig.flush();
  EXPECT_EQ(trimmed(ascii_row(rig.terminal, 0, 40)), "1 2 3");
  EXPECT_EQ(rig.terminal.cursor().column, 5);
  EXPECT_EQ(rig.terminal.scrollback_rows(),
            (std::vector<std::string>{"Vvedite matricu 4x4 postrochno:         "}));
}

TEST(PresenterView, ShrunkWhileTypingTheViewFollowsTheCursorAndGrownShowsTheWholeModel) {
  PresenterRig rig({});
  screen_start();
  clear_window();
  statement(rig, "Vvedite matricu 4x4 postrochno:\r\n");
  for (const char* line : {"1 2 3 4", "2 5 6 7", "3 6 8 9"}) typed_line(rig, line);
  for (const char key : std::string_view("4 7 9 1111111111111111111111111")) {
    typed_key(rig, static_cast<std::uint8_t>(key));
  }
  rig.resize(20, 3);
  rig.flush();
  rig.expect_terminal_shows_model("after shrinking");
  // The cursor stands behind the 31 typed characters on row 4: the view's last column and row.
  EXPECT_EQ(ascii_row(rig.terminal, 2, 20), std::string(19, '1') + " ");
  EXPECT_EQ(ascii_row(rig.terminal, 0, 20), std::string(20, ' '));
  EXPECT_EQ(rig.terminal.cursor().column, 19);
  EXPECT_EQ(rig.terminal.cursor().row, 2);

  for (const char key : std::string_view("222")) typed_key(rig, static_cast<std::uint8_t>(key));
  rig.flush();
  rig.expect_terminal_shows_model("typing on");
  EXPECT_EQ(ascii_row(rig.terminal, 2, 20), std::string(16, '1') + "222 ");

  for (int erased = 0; erased < 27; ++erased) erased_key(rig);
  rig.flush();
  rig.expect_terminal_shows_model("erased back");
  EXPECT_EQ(trimmed(ascii_row(rig.terminal, 0, 20)), "2 5 6 7");
  EXPECT_EQ(trimmed(ascii_row(rig.terminal, 2, 20)), "4 7 9 1");
  EXPECT_EQ(rig.terminal.cursor().column, 7);

  rig.resize(80, 25);
  rig.flush();
  rig.expect_terminal_shows_model("after growing");
  EXPECT_EQ(trimmed(ascii_row(rig.terminal, 0, 80)), "Vvedite matricu 4x4 postrochno:");
  EXPECT_EQ(trimmed(ascii_row(rig.terminal, 4, 80)), "4 7 9 1");
  EXPECT_EQ(rig.terminal.cursor().column, 7);
  EXPECT_EQ(rig.terminal.cursor().row, 4);
}

// A model larger than the terminal it grows back into: the rows above the cursor and the columns
// left of it that the small terminal hid come back as far as there is room, so the prompt is in
// sight again although the whole model is not.
TEST(PresenterView, GrownButStillSmallerThanTheModelShowsWhatTheSmallerTerminalHid) {
  PresenterRig rig({.columns = 132, .rows = 43});
  screen_start();
  clear_window();
  statement(rig, "Vvedite matricu 4x4 postrochno:\r\n");
  for (const char* line : {"1 2 3 4", "2 5 6 7"}) typed_line(rig, line);
  const std::string typed = "3 6 8 9 " + std::string(25, '1');
  for (const char key : typed) typed_key(rig, static_cast<std::uint8_t>(key));
  rig.resize(20, 2);
  rig.flush();
  rig.expect_terminal_shows_model("after shrinking");
  EXPECT_EQ(ascii_row(rig.terminal, 1, 20), std::string(19, '1') + " ");

  // Wider and taller, still inside the model: the view takes in what lies before it.
  rig.resize(25, 4);
  rig.flush();
  rig.expect_terminal_shows_model("grown a little");
  EXPECT_EQ(ascii_row(rig.terminal, 0, 25), "atricu 4x4 postrochno:   ");
  EXPECT_EQ(ascii_row(rig.terminal, 3, 25), typed.substr(9) + " ");
  EXPECT_EQ(rig.terminal.cursor().column, 24);
  EXPECT_EQ(rig.terminal.cursor().row, 3);

  rig.resize(100, 30);
  rig.flush();
  rig.expect_terminal_shows_model("grown to hold the dialogue");
  EXPECT_EQ(trimmed(ascii_row(rig.terminal, 0, 100)), "Vvedite matricu 4x4 postrochno:");
  EXPECT_EQ(trimmed(ascii_row(rig.terminal, 3, 100)), typed);
  EXPECT_EQ(rig.terminal.cursor().column, 33);
  EXPECT_EQ(rig.terminal.cursor().row, 3);
}

// The terminal is 40 x 30 in truth; the presenter was told 20 x 10, a guess. Scrolls stay
// inside the model's rows, and nothing lands below or right of it.
TEST(PresenterView, GuessedSizeKeepsThePictureWithinTheModelOnALargerTerminal) {
  PresenterRig rig({.columns = 20, .rows = 10}, true,
                   {.columns = 40, .rows = 30, .size_known = false});
  screen_start();
  clear_window();
  for (int line = 0; line < 25; ++line) statement(rig, "line " + std::to_string(line) + "\r\n");
  EXPECT_EQ(trimmed(ascii_row(rig.terminal, 0, 40)), "line 16");
  EXPECT_EQ(trimmed(ascii_row(rig.terminal, 8, 40)), "line 24");
  EXPECT_NE(rig.all_bytes.find("\x1b[1;10r"), std::string::npos);
}

// A repaint is due (a return from suspension) when lines scroll off before the next flush:
// the repaint is made first, so the lines still reach the scrollback.
TEST(PresenterView, LinesScrolledOffWhileARepaintIsDueReachTheScrollback) {
  PresenterRig rig({.columns = 20, .rows = 4});
  screen_start();
  clear_window();
  statement(rig, "a\r\nb\r\nc\r\n");
  presenter_request_repaint(*rig.presenter);
  statement(rig, "d\r\ne\r\nf\r\n");
  EXPECT_EQ(history(rig), (std::vector<std::string>{"a", "b", "c", "d", "e", "f", ""}));
}

class Dice {
 public:
  explicit Dice(unsigned seed) : random_(seed) {}
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  std::uint8_t byte_between(int low, int high) {
    return static_cast<std::uint8_t>(between(low, high));
  }

 private:
  std::mt19937 random_;
};

// Letters with line ends now and then, as one direct write.
std::string random_text(Dice& dice, bool bare_line_ends) {
  std::string text;
  const int length = dice.between(0, 40);
  for (int index = 0; index < length; ++index) {
    const int pick = dice.between(0, 12);
    if (pick == 0) {
      text += bare_line_ends ? "\r" : "\r\n";
    } else if (pick == 1 && bare_line_ends) {
      text += '\n';
    } else {
      text += static_cast<char>('a' + dice.between(0, 25));
    }
  }
  return text;
}

// Writes, echoed keys and flush points at random, the cursor only ever moving on.
void random_session(unsigned seed, PresenterRig& rig) {
  Dice dice(seed);
  screen_start();
  clear_window();
  for (int step = 0; step < 60; ++step) {
    const int what = dice.between(0, 9);
    if (what < 5) {
      write_text(random_text(dice, false));
      rig.deliver();
    } else if (what < 8) {
      put_char(dice.byte_between('A', 'Z'));
      if (dice.between(0, 1) == 0) rig.flush();
    } else {
      rig.flush();
    }
  }
  rig.flush();
}

TEST(PresenterView, RandomSessionsOnShorterTerminalsPutEveryLineInTheScrollbackOnce) {
  int compared = 0;
  for (unsigned seed = 0; seed < 200; ++seed) {
    Dice sizes(seed + 1000);
    const std::uint8_t columns = sizes.byte_between(4, 30);
    const std::uint8_t model_rows = sizes.byte_between(2, 14);
    const int terminal_rows = sizes.between(1, model_rows);
    std::vector<std::string> expected;
    {
      PresenterRig tall({.columns = columns, .rows = 255});
      random_session(seed, tall);
      if (!tall.terminal.scrollback_rows().empty()) continue;
      expected = history(tall);
    }
    PresenterRig rig({.columns = columns, .rows = model_rows}, true,
                     {.columns = columns, .rows = terminal_rows});
    random_session(seed, rig);
    ++compared;
    ASSERT_EQ(history(rig), expected) << "seed " << seed << ": " << int{columns} << " x "
                                      << int{model_rows} << " on " << terminal_rows << " rows";
  }
  EXPECT_GT(compared, 150);
}

// Cursor moves anywhere, resizes to any size, colours, windows that are not the whole screen.
TEST(PresenterView, RandomSessionsWithResizesAlwaysShowTheViewOfTheModel) {
  for (unsigned seed = 0; seed < 200; ++seed) {
    Dice dice(seed);
    const std::uint8_t columns = dice.byte_between(4, 30);
    const std::uint8_t rows = dice.byte_between(2, 14);
    PresenterRig rig({.columns = columns, .rows = rows}, true,
                     {.columns = dice.between(1, columns), .rows = dice.between(1, rows)});
    screen_start();
    if (dice.between(0, 3) == 0) window.top = dice.byte_between(0, rows - 1);
    clear_window();
    for (int step = 0; step < 60; ++step) {
      const int what = dice.between(0, 9);
      if (what < 5) {
        write_text(random_text(dice, true));
        rig.deliver();
      } else if (what < 7) {
        put_char(dice.byte_between('A', 'Z'));
        rig.flush();
      } else if (what == 7) {
        bios_set_cursor({dice.byte_between(0, columns - 1), dice.byte_between(0, rows - 1)});
        rig.flush();
      } else if (what == 8) {
        rig.resize(static_cast<std::uint16_t>(dice.between(1, columns + 5)),
                   static_cast<std::uint16_t>(dice.between(1, rows + 5)));
        rig.flush();
      } else {
        text_attr = dice.byte_between(0, 255);
        rig.flush();
      }
      rig.expect_terminal_shows_model("seed " + std::to_string(seed) + ", step " +
                                      std::to_string(step));
      if (HasFatalFailure() || HasNonfatalFailure()) return;
    }
  }
}

}  // namespace
}  // namespace symcheck::testing
