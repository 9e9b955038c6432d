// The presenter's test rig: the in-memory display with a presenter attached, and libvterm as the
// terminal that receives its bytes. After a flush the rig compares libvterm's screen (text
// through the code page 437 glyphs, colours, cursor) with the model, the glyphs and colours
// written out here apart from the presenter's own tables.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen_writer.h"
#include "harness/cp437_chart.h"
#include "harness/screen.h"
#include "platform/pc/display_model.h"
#include "platform/memory/video_controls.h"
#include "platform/terminal/presenter.h"

namespace symcheck::testing {

// The character a terminal should show for a code: the code page's glyph, or in a locale that
// is not UTF-8 the printable ASCII characters alone and '?' for every other code.
inline std::uint32_t shown_character(std::uint8_t code, bool utf8) {
  if (!utf8) return code >= 0x20 && code <= 0x7E ? code : '?';
  return harness::cp437_shown(code);
}

// The ANSI palette index a terminal shows for each of the PC's sixteen colours.
inline constexpr int ansi_colour_of[16] = {
    0,   // black
    4,   // blue
    2,   // green
    6,   // cyan
    1,   // red
    5,   // magenta
    3,   // brown, the ANSI yellow
    7,   // light grey
    8,   // dark grey
    12,  // light blue
    10,  // light green
    14,  // light cyan
    9,   // light red
    13,  // light magenta
    11,  // yellow
    15,  // white
};

// A row as ASCII at the given width, '#' for every other character.
inline std::string ascii_row(const harness::Screen& terminal, int row, int columns) {
  std::string text;
  for (int column = 0; column < columns; ++column) {
    const std::uint32_t shown = terminal.character(row, column);
    text += shown < 0x80 ? static_cast<char>(shown) : '#';
  }
  return text;
}

// The terminal behind the presenter when it is not the model's size (0 for the model's extent).
// A terminal whose size is not known is told to the presenter as the model's size.
struct TerminalShape {
  int columns = 0;
  int rows = 0;
  bool size_known = true;
};

struct PresenterRig {
  explicit PresenterRig(const DisplaySetup& setup, bool utf8 = true, TerminalShape shape = {})
      : presenter(std::make_unique<Presenter>()),
        buffer(4096),
        terminal(shape.rows != 0 ? shape.rows : setup.rows,
                 shape.columns != 0 ? shape.columns : setup.columns),
        terminal_columns(shape.columns != 0 ? shape.columns : setup.columns),
        terminal_rows(shape.rows != 0 ? shape.rows : setup.rows) {
    memory_display_reset(setup);
    if (shape.size_known) {
      presenter_start(*presenter, static_cast<std::uint16_t>(terminal_columns),
                      static_cast<std::uint16_t>(terminal_rows), utf8);
    } else {
      presenter_start(*presenter, setup.columns, setup.rows, utf8, false);
    }
    sink = {buffer.data(), static_cast<std::uint32_t>(buffer.size()), 0, &PresenterRig::drain, this,
            false};
    memory_display_attach(*presenter, sink);
  }

  // Everything the presenter wrote since the last call, passed on to the terminal.
  std::string deliver() {
    drain(sink);
    std::string bytes;
    bytes.swap(written);
    terminal.feed(bytes);
    all_bytes += bytes;
    return bytes;
  }

  // A flush point that is not a direct write's cursor move (the keyboard's, before a read).
  std::string flush() {
    memory_display_flush();
    return deliver();
  }

  void resize(std::uint16_t columns, std::uint16_t rows) {
    terminal_columns = columns;
    terminal_rows = rows;
    terminal.resize(rows, columns);
    presenter_resize(*presenter, columns, rows);
  }

  // libvterm's screen equals the model where the terminal shows it, and is blank beyond it. A
  // terminal smaller than the model shows the presenter's view of it, which has to lie inside
  // the model and hold the model's cursor.
  void expect_terminal_shows_model(const std::string& when) const {
    const DisplayModel& display = memory_display_model();
    const int columns = display_columns(display);
    const int shown_columns = std::min<int>(columns, terminal_columns);
    const int shown_rows = std::min<int>(display.rows, terminal_rows);
    const int left = presenter->view_left;
    const int top = presenter->view_top;
    ASSERT_LE(left + shown_columns, columns) << when;
    ASSERT_LE(top + shown_rows, int{display.rows}) << when;
    const CursorPosition cursor = display_cursor(display);
    const int cursor_column = std::min<int>(cursor.column, columns - 1);
    const int cursor_row = std::min<int>(cursor.row, display.rows - 1);
    ASSERT_TRUE(cursor_column >= left && cursor_column < left + shown_columns &&
                cursor_row >= top && cursor_row < top + shown_rows)
        << when << ": the cursor " << cursor_column << "," << cursor_row
        << " is outside the view from " << left << "," << top;
    for (int row = 0; row < terminal_rows; ++row) {
      for (int column = 0; column < terminal_columns; ++column) {
        const bool in_model = row < shown_rows && column < shown_columns;
        const CharAndAttribute cell =
            in_model ? display_cell(display, static_cast<std::uint8_t>(left + column),
                                    static_cast<std::uint8_t>(top + row))
                     : CharAndAttribute{' ', 0x07};
        const std::uint32_t expected = shown_character(cell.character, presenter->utf8);
        ASSERT_EQ(terminal.character(row, column), expected)
            << when << ": cell " << column << "," << row << " code " << int{cell.character}
            << "\nterminal row: " << ascii_row(terminal, row, terminal_columns);
        expect_colours(terminal.cell(row, column), cell.attribute, when, column, row);
      }
    }
    const harness::ScreenCursor shown = terminal.cursor();
    EXPECT_EQ(shown.column, cursor_column - left) << when;
    EXPECT_EQ(shown.row, cursor_row - top) << when;
  }

  static void expect_colours(const harness::Cell& cell, std::uint8_t attribute,
                             const std::string& when, int column, int row) {
    const int colours = attribute & 0x7F;
    if (colours == 0x07) {
      EXPECT_EQ(cell.foreground, harness::default_colour) << when << ": " << column << "," << row;
      EXPECT_EQ(cell.background, harness::default_colour) << when << ": " << column << "," << row;
      return;
    }
    EXPECT_EQ(cell.foreground, ansi_colour_of[colours & 0x0F])
        << when << ": " << column << "," << row;
    EXPECT_EQ(cell.background, ansi_colour_of[colours >> 4])
        << when << ": " << column << "," << row;
  }

  std::unique_ptr<Presenter> presenter;
  std::vector<char> buffer;
  ByteSink sink{};
  std::string written;    // drained, not yet delivered
  std::string all_bytes;  // every byte delivered
  harness::Screen terminal;
  int terminal_columns;
  int terminal_rows;

 private:
  static void drain(ByteSink& full) {
    auto* rig = static_cast<PresenterRig*>(full.context);
    rig->written.append(full.bytes, full.length);
    full.length = 0;
  }
};

inline void write_text(std::string_view text) {
  direct_write(reinterpret_cast<const std::uint8_t*>(text.data()),
               static_cast<std::uint16_t>(text.size()));
}

}  // namespace symcheck::testing
