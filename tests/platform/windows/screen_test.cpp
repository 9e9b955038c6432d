// The console's screen kept up to the display model through a console of the tests' own, which
// can fail or clip a call as a real console can and keeps a scrollback of the lines that leave
// its buffer's top.
#include "platform/windows/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>
#include "harness/case_name.h"

namespace symcheck {
namespace {

using harness::PrintTo;

constexpr std::uint16_t blank = ' ';
constexpr std::uint16_t attribute = default_attribute;

class FakeConsole {
 public:
  FakeConsole(int columns, int buffer_rows, int display_rows)
      : columns_(columns), display_rows_(display_rows),
        buffer_(buffer_rows, blank_row()) {}

  ConsoleOps ops() { return {write_cells, set_cursor, feed_lines, beep, this}; }

  int failing_writes = 0;
  int clip_writes_to_rows = 0;  // when above 0, a write takes only its first rows
  int failing_cursor_moves = 0;
  int beeps = 0;
  int feeds = 0;

  std::string display_row(int row) const { return text_of(buffer_[window_top_ + row]); }
  int cursor_column() const { return cursor_column_; }
  int cursor_row() const { return cursor_row_ - window_top_; }

  // Everything the user can scroll back to and see, oldest first, without trailing blank rows.
  std::vector<std::string> history() const {
    std::vector<std::string> lines = scrollback_;
    for (int row = 0; row < window_top_ + display_rows_; ++row) lines.push_back(text_of(buffer_[row]));
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }

 private:
  using Row = std::vector<ConsoleCell>;

  Row blank_row() const { return Row(columns_, ConsoleCell{blank, attribute}); }

  static std::string text_of(const Row& row) {
    std::string text;
    for (const ConsoleCell& cell : row) text += static_cast<char>(cell.glyph);
    return text.erase(text.find_last_not_of(' ') + 1);
  }

  static bool write_cells(void* context, const ConsoleCell* cells, int stride,
                          const ConsoleArea& area, ConsoleArea& written) {
    auto& console = *static_cast<FakeConsole*>(context);
    if (console.failing_writes > 0) {
      --console.failing_writes;
      return false;
    }
    written = area;
    if (console.clip_writes_to_rows > 0) {
      written.bottom = std::min(area.bottom, area.top + console.clip_writes_to_rows - 1);
    }
    for (int row = written.top; row <= written.bottom; ++row) {
      for (int column = written.left; column <= written.right; ++column) {
        console.buffer_[console.window_top_ + row][column] = cells[row * stride + column];
      }
    }
    return true;
  }

  static bool set_cursor(void* context, int column, int row) {
    auto& console = *static_cast<FakeConsole*>(context);
    if (console.failing_cursor_moves > 0) {
      --console.failing_cursor_moves;
      return false;
    }
    console.cursor_column_ = column;
    console.cursor_row_ = console.window_top_ + row;
    return true;
  }

  // A line end on the buffer's last row scrolls its content, the top row into the scrollback;
  // on any other row it moves the cursor down, and the window follows the cursor.
  static bool feed_lines(void* context, int lines) {
    auto& console = *static_cast<FakeConsole*>(context);
    ++console.feeds;
    int row = console.window_top_ + console.display_rows_ - 1;
    const int last = static_cast<int>(console.buffer_.size()) - 1;
    for (int feed = 0; feed < lines; ++feed) {
      if (row < last) {
        ++row;
        continue;
      }
      console.scrollback_.push_back(text_of(console.buffer_.front()));
      console.buffer_.erase(console.buffer_.begin());
      console.buffer_.push_back(console.blank_row());
    }
    console.cursor_column_ = 0;
    console.cursor_row_ = row;
    console.window_top_ = std::max(0, row - (console.display_rows_ - 1));
    return true;
  }

  static void beep(void* context) { ++static_cast<FakeConsole*>(context)->beeps; }

  int columns_;
  int display_rows_;
  std::vector<Row> buffer_;
  std::vector<std::string> scrollback_;
  int window_top_ = 0;
  int cursor_column_ = 0;
  int cursor_row_ = 0;
};

constexpr std::uint8_t columns = 20;
constexpr std::uint8_t rows = 4;

struct ScreenFixture : testing::Test {
  ScreenFixture() {
    DisplaySetup setup;
    setup.columns = columns;
    setup.rows = rows;
    display_reset(display, setup);
    console_screen_start(screen, columns, rows);
  }

  void write_row(std::uint8_t row, const std::string& text) {
    for (std::size_t column = 0; column < text.size(); ++column) {
      display_set_cursor(display, {static_cast<std::uint8_t>(column), row});
      display_write_at_cursor(display, static_cast<std::uint8_t>(text[column]), attribute);
    }
  }

  // The whole display up by `lines`, through the hook as the video services call it.
  void scroll_up(FakeConsole& console, std::uint8_t lines) {
    console_screen_before_scroll(screen, display, console.ops(), lines, 0, 0, columns - 1,
                                 rows - 1);
    display_scroll_up(display, lines, attribute, 0, 0, columns - 1, rows - 1);
  }

  // Lines written one below the other, the display scrolled up one line for each once it is
  // full, as the program writes its dialogue; a flush after every `flush_every` lines.
  void write_lines(FakeConsole& console, int count, int flush_every) {
    int row = 0;
    for (int line = 0; line < count; ++line) {
      if (row == rows) {
        scroll_up(console, 1);
        row = rows - 1;
      }
      write_row(static_cast<std::uint8_t>(row++), "line " + std::to_string(line));
      if ((line + 1) % flush_every == 0) console_screen_flush(screen, display, console.ops());
    }
    console_screen_flush(screen, display, console.ops());
  }

  void expect_console_shows_the_model(const FakeConsole& console) {
    for (std::uint8_t row = 0; row < rows; ++row) {
      std::string wanted;
      for (std::uint8_t column = 0; column < columns; ++column) {
        wanted += static_cast<char>(display_cell(display, column, row).character);
      }
      wanted.erase(wanted.find_last_not_of(' ') + 1);
      EXPECT_EQ(console.display_row(row), wanted) << "row " << int{row};
    }
  }

  DisplayModel display{};
  ConsoleScreen screen{};
};

std::vector<std::string> numbered_lines(int count) {
  std::vector<std::string> lines;
  for (int line = 0; line < count; ++line) lines.push_back("line " + std::to_string(line));
  return lines;
}

TEST_F(ScreenFixture, AFailedDrawIsDrawnAgainAtTheNextFlush) {
  FakeConsole console(columns, rows, rows);
  write_row(1, "1 2 3 4");
  console.failing_writes = 1;
  console_screen_flush(screen, display, console.ops());
  EXPECT_EQ(console.display_row(1), "");
  console_screen_flush(screen, display, console.ops());
  expect_console_shows_the_model(console);
  // The top left cell alone as well: a failed call reports no area written, which is not the
  // cell's area.
  write_row(0, "x");
  console.failing_writes = 1;
  console_screen_flush(screen, display, console.ops());
  EXPECT_EQ(console.display_row(0), "");
  console_screen_flush(screen, display, console.ops());
  expect_console_shows_the_model(console);
}

TEST_F(ScreenFixture, AClippedDrawIsFinishedAtTheNextFlush) {
  FakeConsole console(columns, rows, rows);
  for (std::uint8_t row = 0; row < rows; ++row) write_row(row, "row " + std::to_string(row));
  console.clip_writes_to_rows = 1;
  console_screen_flush(screen, display, console.ops());
  EXPECT_EQ(console.display_row(3), "");
  console.clip_writes_to_rows = 0;
  console_screen_flush(screen, display, console.ops());
  expect_console_shows_the_model(console);
}

TEST_F(ScreenFixture, ACursorMoveThatFailedIsMadeAgainAtTheNextFlush) {
  FakeConsole console(columns, rows, rows);
  display_set_cursor(display, {7, 2});
  console.failing_cursor_moves = 1;
  console_screen_flush(screen, display, console.ops());
  console_screen_flush(screen, display, console.ops());
  EXPECT_EQ(console.cursor_column(), 7);
  EXPECT_EQ(console.cursor_row(), 2);
}

TEST_F(ScreenFixture, AnUnchangedDisplayWritesNothing) {
  FakeConsole console(columns, rows, rows);
  write_row(0, "x");
  console_screen_flush(screen, display, console.ops());
  console.failing_writes = 1;  // would be used up by any write
  console_screen_flush(screen, display, console.ops());
  EXPECT_EQ(console.failing_writes, 1);
}

// Each line that scrolls off reaches the scrollback once, in order, whether the buffer is the
// window's size (it scrolls under the display) or has rows below the window (the window moves
// down it), and whether the lines were drawn before they left or only at the end of a burst.
struct ScrollCase {
  const char* name;
  int buffer_rows;
  int flush_every;
};

class ScreenScroll : public ScreenFixture, public testing::WithParamInterface<ScrollCase> {};

TEST_P(ScreenScroll, EveryLineThatLeavesReachesTheScrollbackOnce) {
  FakeConsole console(columns, GetParam().buffer_rows, rows);
  write_lines(console, 11, GetParam().flush_every);
  EXPECT_EQ(console.history(), numbered_lines(11));
  expect_console_shows_the_model(console);
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenScroll,
                         testing::Values(ScrollCase{"buffer_of_the_windows_size", rows, 1},
                                         ScrollCase{"buffer_with_rows_below", 7, 1},
                                         ScrollCase{"burst_drawn_at_the_end", rows, 100},
                                         ScrollCase{"burst_down_a_longer_buffer", 30, 100}),
                         [](const testing::TestParamInfo<ScrollCase>& p) {
                           return std::string(p.param.name);
                         });

TEST_F(ScreenFixture, ScrollOfSeveralLinesAtOnceGivesEachToTheScrollback) {
  FakeConsole console(columns, rows, rows);
  for (std::uint8_t row = 0; row < rows; ++row) write_row(row, "line " + std::to_string(row));
  console_screen_flush(screen, display, console.ops());
  scroll_up(console, 3);
  write_row(1, "line 4");
  console_screen_flush(screen, display, console.ops());
  EXPECT_EQ(console.history(), numbered_lines(5));
  expect_console_shows_the_model(console);
}

// A window that is not the whole display scrolls inside it: nothing leaves the console's screen.
TEST_F(ScreenFixture, ScrollOfAPartOfTheDisplayStaysOnTheScreen) {
  FakeConsole console(columns, rows, rows);
  for (std::uint8_t row = 0; row < rows; ++row) write_row(row, "line " + std::to_string(row));
  console_screen_flush(screen, display, console.ops());
  console_screen_before_scroll(screen, display, console.ops(), 1, 0, 1, columns - 1, rows - 1);
  display_scroll_up(display, 1, attribute, 0, 1, columns - 1, rows - 1);
  console_screen_flush(screen, display, console.ops());
  EXPECT_EQ(console.feeds, 0);
  EXPECT_EQ(console.history(), (std::vector<std::string>{"line 0", "line 2", "line 3"}));
  expect_console_shows_the_model(console);
}

TEST_F(ScreenFixture, EachBeepSoundsOnce) {
  FakeConsole console(columns, rows, rows);
  display_teletype(display, '\a');
  display_teletype(display, '\a');
  console_screen_flush(screen, display, console.ops());
  console_screen_flush(screen, display, console.ops());
  EXPECT_EQ(console.beeps, 2);
}

}  // namespace
}  // namespace symcheck
