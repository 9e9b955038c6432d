// The presenter's bytes fed into libvterm: after every flush the terminal shows the model, across
// the dialogue's screen, scrolls, the bottom-right cell, every glyph and colour, and resizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/presenter_harness.h"
#include "harness/dialogue.h"

namespace symcheck::testing {
namespace {

// The keyboard reader's echo of one typed line: a flush before each key is read, then the echo.
void type_line(PresenterRig& rig, std::string_view keys) {
  // Each check sees the previous key's echo, since the rig compares right after the flush and
  // before the next key is put. The line end put last is not flushed here: it reaches the terminal
  // with the caller's next write or flush.
  for (const char key : keys) {
    rig.flush();
    rig.expect_terminal_shows_model(std::string("before key ") + key);
    put_char(static_cast<std::uint8_t>(key));
  }
  rig.flush();
  rig.expect_terminal_shows_model("before Enter");
  put_crlf();
}

// One statement's hand-over to the screen, which flushes at its cursor move.
void write_statement(PresenterRig& rig, std::string_view text) {
  // Only deliver() follows, not flush(): the direct write has to hand over its bytes at its own
  // cursor move, and an explicit flush would hide it if it did not.
  write_text(text);
  rig.deliver();
  rig.expect_terminal_shows_model("after writing " + std::string(text));
}

// Rows read back from the terminal have their full width with trailing blanks, so expected text is
// filled up to match. Text longer than the width would be cut.
std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

TEST(PresenterTerminal, DialogueScreenShowsTheModelAfterEveryFlush) {
  PresenterRig rig({});
  screen_start();
  clear_window();
  write_statement(rig, std::string(harness::dialogue::prompt) + "\r\n");
  for (const char* line : {"1 2 3 4", "2 5 6 7", "3 6 8 9", "4 7 9 10"}) type_line(rig, line);
  const char* rows[4][4] = {
      {"1", "2", "3", "4"}, {"2", "5", "6", "7"}, {"3", "6", "8", "9"}, {"4", "7", "9", "10"}};
  for (const auto& row : rows) {
    write_statement(rig, "\r\n");
    for (const char* number : row) write_statement(rig, number);
  }
  write_statement(rig, "\r\n");
  write_statement(rig, "\r\n");
  for (int pass = 0; pass < 3; ++pass) {
    write_statement(rig, std::string(harness::dialogue::symmetric) + "\r\n");
  }
  rig.flush();
  rig.expect_terminal_shows_model("at the key wait");

  const std::vector<std::string>& expected = harness::dialogue::typical_screen();

  for (std::size_t row = 0; row < expected.size(); ++row) {
    EXPECT_EQ(ascii_row(rig.terminal, static_cast<int>(row), 80), padded(expected[row], 80));
  }
  // The prompt takes row 0 and the typed lines rows 1 to 4, which leaves the cursor on row 5. Each
  // matrix row starts with a line end, so they stand on rows 6 to 9; two more line ends lead to
  // row 11, and three verdicts with their line ends to row 14.
  EXPECT_EQ(rig.terminal.cursor().row, 14);
  EXPECT_EQ(rig.terminal.cursor().column, 0);
  EXPECT_TRUE(rig.terminal.scrollback_rows().empty());
  // This sequence erases the scrollback in terminals that know it, which would destroy what the
  // user had there before.
  EXPECT_EQ(rig.all_bytes.find("\x1b[3J"), std::string::npos);
}

TEST(PresenterTerminal, LinesScrolledOffReachTheScrollbackOnceEachInOrder) {
  PresenterRig rig({.columns = 20, .rows = 10});
  screen_start();
  clear_window();
  std::vector<std::string> lines;
  for (int line = 0; line < 30; ++line) {
    lines.push_back("line " + std::to_string(line));
    write_statement(rig, lines.back() + "\r\n");
  }
  const std::vector<std::string> scrolled_off(lines.begin(), lines.begin() + 21);
  std::vector<std::string> expected;
  for (const std::string& line : scrolled_off) expected.push_back(padded(line, 20));
  EXPECT_EQ(rig.terminal.scrollback_rows(), expected);
}

TEST(PresenterTerminal, MoreScrollsInOneWriteThanTheScreenHasRowsKeepEveryLine) {
  PresenterRig rig({.columns = 40, .rows = 8});
  screen_start();
  clear_window();
  rig.flush();
  std::string text;
  for (int line = 10; line < 42; ++line) text += std::to_string(line) + "\r\n";
  // 32 lines of two digits and a line end make 128 bytes in a single write. With the cursor's last
  // blank row that is 33 rows on a screen of 8, so 25 scroll off, 10 to 34, and 35 becomes the top
  // row. Comparing only the final model with the screen would lose the lines that came and went in
  // between.
  ASSERT_EQ(text.size(), 128u);

  write_statement(rig, text);

  std::vector<std::string> expected;
  for (int line = 10; line < 35; ++line) expected.push_back(padded(std::to_string(line), 40));
  EXPECT_EQ(rig.terminal.scrollback_rows(), expected);
  EXPECT_EQ(ascii_row(rig.terminal, 0, 40), padded("35", 40));
  EXPECT_EQ(ascii_row(rig.terminal, 6, 40), padded("41", 40));
}

TEST(PresenterTerminal, FullWidthWindowShorterThanTheScreenScrollsThroughARegion) {
  PresenterRig rig({.columns = 30, .rows = 12});
  screen_start();
  for (std::uint8_t row = 0; row < 12; ++row) {
    // The cursor is placed for each row instead of using line ends, so filling the bottom row does
    // not scroll the screen.
    bios_set_cursor({0, row});
    for (const char character : std::string_view("outside")) {
      put_char(static_cast<std::uint8_t>(character));
    }
  }
  // Left, top, right and bottom, counted from 0. Rows 3 to 8 here are rows 4 to 9 in the region
  // sequence looked for below, because terminals count from 1.
  window = {0, 3, 29, 8};
  clear_window();
  rig.flush();
  for (int line = 0; line < 15; ++line) write_statement(rig, std::string("w").append(std::to_string(line)).append("\r\n"));

  EXPECT_NE(rig.all_bytes.find("\x1b[4;9r"), std::string::npos);
  EXPECT_NE(rig.all_bytes.find("\x1b[r"), std::string::npos);
  EXPECT_EQ(ascii_row(rig.terminal, 0, 7), "outside");
  EXPECT_EQ(ascii_row(rig.terminal, 11, 7), "outside");
}

// Every row's bytes are the same before and after the scroll, but the line the terminal brings in
// is blank in its default colours, so it has to be drawn again.
TEST(PresenterTerminal, ScrollOfRowsThatStayTheSameRedrawsTheLineItBringsIn) {
  PresenterRig rig({.columns = 20, .rows = 5});
  // A count of 0 blanks the whole rectangle instead of moving it, so every row starts out as the
  // same coloured blanks.
  bios_scroll_up(0, 0x1E, 0, 0, 19, 4);
  rig.flush();
  rig.expect_terminal_shows_model("after blanking in colour");
  bios_scroll_up(1, 0x1E, 0, 0, 19, 4);
  rig.flush();
  rig.expect_terminal_shows_model("after the scroll");
}

TEST(PresenterTerminal, NarrowWindowScrollsAreRepaintedCellByCell) {
  PresenterRig rig({.columns = 30, .rows = 10});
  screen_start();
  for (std::uint8_t row = 0; row < 10; ++row) {
    bios_set_cursor({0, row});
    for (int column = 0; column < 30; ++column) put_char('.');
  }
  window = {5, 2, 14, 6};
  text_attr = 0x1E;
  clear_window();
  rig.flush();
  rig.expect_terminal_shows_model("after the clear");
  // Taken here, not assumed empty: the last dot above went into the bottom-right cell, which
  // scrolls the whole screen once.
  const std::vector<std::string> scrollback = rig.terminal.scrollback_rows();
  const std::size_t bytes_before = rig.all_bytes.size();
  for (int line = 0; line < 12; ++line) {
    // The text is 20 or 21 characters in a window ten wide, so each line wraps and moves on three
    // rows. The window has five, so it scrolls from the second line on.
    write_statement(rig, "narrow window line " + std::to_string(line) + "\r\n");
  }
  // The search starts after the first drawing, because the known state sent there contains this
  // same region reset.
  EXPECT_EQ(rig.all_bytes.find("\x1b[r", bytes_before), std::string::npos);
  EXPECT_EQ(rig.terminal.scrollback_rows(), scrollback);
}

// Row r of the screen's first columns holds the letter 'a' + r, written cell by cell in place.
void letter_rows(std::uint8_t columns, std::uint8_t rows) {
  for (std::uint8_t row = 0; row < rows; ++row) {
    for (std::uint8_t column = 0; column < columns; ++column) {
      // Writing a character with its attribute leaves the cursor where it is, so every cell needs
      // its own move.
      bios_set_cursor({column, row});
      bios_write_char_and_attribute(static_cast<std::uint8_t>('a' + row), 0x07);
    }
  }
}

TEST(PresenterTerminal, BottomRightCellWrittenInPlaceNeverScrollsTheTerminal) {
  PresenterRig rig({.columns = 20, .rows = 5});
  screen_start();
  letter_rows(19, 5);
  rig.flush();
  bios_set_cursor({19, 4});
  bios_write_char_and_attribute('Z', 0x1E);
  rig.flush();
  rig.expect_terminal_shows_model("after the bottom-right cell");
  // The terminal is asked by row, then column, the reverse of the cursor position set above.
  EXPECT_EQ(rig.terminal.character(4, 19), U'Z');
  EXPECT_EQ(ascii_row(rig.terminal, 0, 19), std::string(19, 'a'));
  EXPECT_TRUE(rig.terminal.scrollback_rows().empty());
}

TEST(PresenterTerminal, BottomRightCharacterOfTheWindowScrollsOnceThenShows) {
  PresenterRig rig({.columns = 20, .rows = 5});
  screen_start();
  letter_rows(19, 5);
  bios_set_cursor({19, 4});
  rig.flush();
  put_char('Z');  // the bottom-right cell: the window scrolls at once
  rig.flush();
  rig.expect_terminal_shows_model("after the scroll");
  EXPECT_EQ(rig.terminal.scrollback_rows(), (std::vector<std::string>{padded(std::string(19, 'a'), 20)}));
  // The bottom row held nineteen 'e' and the new 'Z'; the scroll moved it up from row 4 to row 3.
  EXPECT_EQ(ascii_row(rig.terminal, 3, 20), std::string(19, 'e') + "Z");
}

void write_every_glyph(PresenterRig& rig) {
  screen_start();
  clear_window();
  std::string codes;
  for (int code = 0; code < 256; ++code) {
    // Bell, backspace, line feed and carriage return are acted on, not drawn. The other 252 codes
    // fit in the 400 cells without a scroll, so code 0 stays in the first cell and code 1 in the
    // second.
    if (code != 7 && code != 8 && code != 10 && code != 13) codes += static_cast<char>(code);
  }
  for (std::size_t at = 0; at < codes.size(); at += 100) {
    write_statement(rig, std::string_view(codes).substr(at, 100));
  }
}

TEST(PresenterTerminal, EveryCodeShowsItsGlyphInUtf8) {
  PresenterRig rig({.columns = 40, .rows = 10});
  write_every_glyph(rig);
  EXPECT_EQ(rig.terminal.character(0, 1), U'\u263A');
  EXPECT_EQ(rig.terminal.character(0, 0), U' ');
}

TEST(PresenterTerminal, LocaleWithoutUtf8ShowsAsciiAndQuestionMarks) {
  PresenterRig rig({.columns = 40, .rows = 10}, false);
  write_every_glyph(rig);
  for (const char byte : rig.all_bytes) {
    // Where char is signed, a byte from 0x80 up would be negative and pass the comparison without
    // the cast.
    EXPECT_LT(static_cast<unsigned char>(byte), 0x80) << "a byte outside ASCII";
  }
}

TEST(PresenterTerminal, EveryAttributeShowsItsNearestAnsiColours) {
  PresenterRig rig({.columns = 32, .rows = 10});
  screen_start();
  for (int attribute = 0; attribute < 256; ++attribute) {
    text_attr = static_cast<std::uint8_t>(attribute);
    // Blanks among the letters test backgrounds on cells without a glyph. The flush at every 37th
    // attribute makes some colour changes fall across two flushes. All 256 cells fit on eight of
    // the ten rows, so none scrolls away.
    put_char(attribute % 3 == 0 ? ' ' : 'x');
    if (attribute % 37 == 0) rig.flush();
  }
  rig.flush();
  rig.expect_terminal_shows_model("after every attribute");
}

TEST(PresenterTerminal, ResizeRepaintsClippedToTheTerminalAndBlankBeyondTheModel) {
  PresenterRig rig({.columns = 30, .rows = 8});
  screen_start();
  for (int line = 0; line < 8; ++line) {
    // 29 characters stop one short of the right edge, so no line wraps, and the last has no line
    // end, so nothing scrolls.
    write_statement(rig, std::string(29, static_cast<char>('A' + line)) + (line < 7 ? "\r\n" : ""));
  }
  // The cursor is at column 29, row 7, the model's last cell, so a 20 x 5 view that holds it and
  // stays inside the model can only start at column 10, row 3.
  rig.resize(20, 5);
  rig.flush();
  rig.expect_terminal_shows_model("after shrinking");
  write_statement(rig, "\r\nmore");
  rig.resize(45, 12);
  rig.flush();
  rig.expect_terminal_shows_model("after growing");
  // Both texts land outside the 30 x 8 model, at column 34 and at row 10 counted from 0, so the
  // repaint has to blank those cells too.
  rig.terminal.feed("\x1b[3;35Hright of it\x1b[11;2Hbelow it");
  presenter_request_repaint(*rig.presenter);
  rig.flush();
  rig.expect_terminal_shows_model("after a repaint over what lay beyond the model");
  write_statement(rig, "\r\nend");
  rig.expect_terminal_shows_model("after writing on");
}

TEST(PresenterTerminal, RepaintAfterTheTerminalWasChangedBehindItsBack) {
  PresenterRig rig({.columns = 20, .rows = 5});
  screen_start();
  write_statement(rig, "kept\r\nlines");
  rig.terminal.feed("\x1b[?7h\x1b[31m\x1b[2J\x1b[3;3Hnoise");
  presenter_request_repaint(*rig.presenter);
  rig.flush();
  rig.expect_terminal_shows_model("after the repaint");

  // The bottom-right cell is where a terminal left with autowrap on could scroll, pushing "kept"
  // into the scrollback.
  bios_set_cursor({19, 4});
  bios_write_char_and_attribute('Z', 0x07);
  rig.flush();
  EXPECT_TRUE(rig.terminal.scrollback_rows().empty()) << "autowrap is off again";
  EXPECT_EQ(ascii_row(rig.terminal, 0, 4), "kept");
}

TEST(PresenterTerminal, EachBeepRingsOnce) {
  PresenterRig rig({.columns = 20, .rows = 5});
  screen_start();
  write_statement(rig, "a\a\ab");
  put_char(7);
  rig.flush();
  // Nothing is pending now: a beep sent again by this flush would make the count 4, not the two
  // from the write and one from the key.
  rig.flush();
  EXPECT_EQ(rig.terminal.bells(), 3);
}

}  // namespace
}  // namespace symcheck::testing
