// The console's screen buffer as the Windows form draws the display model into it. The screen
// keeps what the buffer shows of the display (the front), row by row known or not, and at each
// flush point writes the rectangle around the cells that differ, through the console's
// operations: the Win32 calls in the Windows form, a console of the tests' own on the host. A
// call that fails or is clipped leaves its rows unknown, so they are drawn again at the next
// flush. A scroll of the whole display is made by the console itself, with line ends on its
// bottom row, so the lines that leave reach the console's scrollback once each, as they were
// shown, as the terminal form gives them to a terminal's.
#pragma once

#include <cstdint>

#include "platform/pc/display_model.h"

namespace symcheck {

// A cell as the console holds it: a UTF-16 glyph and the console's attribute.
struct ConsoleCell {
  std::uint16_t glyph;
  std::uint16_t attribute;
  bool operator==(const ConsoleCell&) const = default;
};

// Cells from left to right and top to bottom, both ends included, in the display's coordinates.
struct ConsoleArea {
  int left;
  int top;
  int right;
  int bottom;
};

struct ConsoleOps {
  // Writes the area of the cells (a row of `stride` cells per display row) to the display's place
  // in the buffer; on success `written` is the part the console took, which may be less.
  bool (*write_cells)(void* context, const ConsoleCell* cells, int stride, const ConsoleArea& area,
                      ConsoleArea& written);
  // Places the console's cursor on a cell of the display.
  bool (*set_cursor)(void* context, int column, int row);
  // Writes `lines` line ends on the display's bottom row, which scroll the buffer's content (or
  // move the window down it) by as many rows; the display then lies where the window moved.
  bool (*feed_lines)(void* context, int lines);
  void (*beep)(void* context);
  void* context;
};

struct ConsoleScreen {
  ConsoleCell front[display_max_extent * display_max_extent];  // a stride of `columns`
  bool row_known[display_max_extent];  // the buffer holds what front says of the row
  std::uint16_t glyphs[256];           // the UTF-16 glyph of each code page 437 code
  std::uint8_t columns;
  std::uint8_t rows;
  CursorPosition cursor_shown;
  bool cursor_known;
  std::uint32_t beeps_presented;
};

// A screen of this size over a buffer whose cells are not known yet.
void console_screen_start(ConsoleScreen& screen, std::uint8_t columns, std::uint8_t rows);
// The buffer may have changed behind the screen's back: the next flush draws every cell.
void console_screen_forget(ConsoleScreen& screen);
// Brings the buffer up to the model: the cells, the cursor, the beeps.
void console_screen_flush(ConsoleScreen& screen, DisplayModel& display, const ConsoleOps& ops);
// Called before the display scrolls a window up (function 06h): a scroll of the whole display
// is drawn and made by the console here, and the model's own record of it is passed over.
void console_screen_before_scroll(ConsoleScreen& screen, const DisplayModel& display,
                                  const ConsoleOps& ops, std::uint8_t lines, std::uint8_t left,
                                  std::uint8_t top, std::uint8_t right, std::uint8_t bottom);

}  // namespace symcheck
