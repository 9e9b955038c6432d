// The console's screen buffer kept up to the display model.
#include "platform/windows/screen.h"

#include <algorithm>

#include "platform/pc/cp437.h"

namespace symcheck {

namespace {

// The console shows the blink bit as a bright background; the PC's blink is not shown.
constexpr std::uint8_t shown_attribute_bits = 0x7F;

ConsoleCell& front_cell(ConsoleScreen& screen, int column, int row) {
  return screen.front[row * screen.columns + column];
}

ConsoleCell wanted_cell(const ConsoleScreen& screen, const DisplayModel& display, int column,
                        int row) {
  const CharAndAttribute cell =
      display_cell(display, static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row));
  return {screen.glyphs[cell.character],
          static_cast<std::uint16_t>(cell.attribute & shown_attribute_bits)};
}

// The rectangle around the cells that differ from what the buffer shows, taken into front.
struct ChangedCells {
  ConsoleArea area{display_max_extent, display_max_extent, -1, -1};
  bool any() const { return area.right >= 0; }
  void add(int column, int row) {
    area.left = std::min(area.left, column);
    area.right = std::max(area.right, column);
    area.top = std::min(area.top, row);
    area.bottom = std::max(area.bottom, row);
  }
};

ChangedCells take_changes(ConsoleScreen& screen, const DisplayModel& display) {
  ChangedCells changed;
  for (int row = 0; row < screen.rows; ++row) {
    const bool known = screen.row_known[row];
    for (int column = 0; column < screen.columns; ++column) {
      const ConsoleCell wanted = wanted_cell(screen, display, column, row);
      ConsoleCell& shown = front_cell(screen, column, row);
      if (known && shown == wanted) continue;
      shown = wanted;
      changed.add(column, row);
    }
  }
  return changed;
}

void note_written(ConsoleScreen& screen, const ConsoleArea& asked, bool succeeded,
                  const ConsoleArea& written) {
  for (int row = asked.top; row <= asked.bottom; ++row) {
    const bool whole_row_written = succeeded && row >= written.top && row <= written.bottom &&
                                   written.left <= asked.left && written.right >= asked.right;
    screen.row_known[row] = whole_row_written;
  }
}

void draw_cells(ConsoleScreen& screen, const DisplayModel& display, const ConsoleOps& ops) {
  const ChangedCells changed = take_changes(screen, display);
  if (!changed.any()) return;
  ConsoleArea written{};
  const bool succeeded =
      ops.write_cells(ops.context, screen.front, screen.columns, changed.area, written);
  note_written(screen, changed.area, succeeded, written);
}

void place_cursor(ConsoleScreen& screen, const DisplayModel& display, const ConsoleOps& ops) {
  const CursorPosition cursor = display_cursor(display);
  if (screen.cursor_known && cursor.column == screen.cursor_shown.column &&
      cursor.row == screen.cursor_shown.row) {
    return;
  }
  const int column = std::min<int>(cursor.column, screen.columns - 1);
  const int row = std::min<int>(cursor.row, screen.rows - 1);
  screen.cursor_known = ops.set_cursor(ops.context, column, row);
  screen.cursor_shown = cursor;
}

void sound_beeps(ConsoleScreen& screen, const DisplayModel& display, const ConsoleOps& ops) {
  for (; screen.beeps_presented < display.beeps; ++screen.beeps_presented) ops.beep(ops.context);
}

bool is_whole_display(const ConsoleScreen& screen, std::uint8_t left, std::uint8_t top,
                      std::uint8_t right, std::uint8_t bottom) {
  return left == 0 && top == 0 && right + 1 >= screen.columns && bottom + 1 >= screen.rows;
}

// The rows that stay move up with the buffer's content; the rows that come in show whatever
// the buffer had there, so they are drawn at the next flush.
void shift_front_up(ConsoleScreen& screen, int lines) {
  const int kept = screen.rows - lines;
  std::copy_n(screen.front + lines * screen.columns, kept * screen.columns, screen.front);
  std::copy_n(screen.row_known + lines, kept, screen.row_known);
  std::fill_n(screen.row_known + kept, lines, false);
}

}  // namespace

void console_screen_start(ConsoleScreen& screen, std::uint8_t columns, std::uint8_t rows) {
  for (int code = 0; code < 256; ++code) {
    // Every glyph of code page 437 lies in the basic plane: one UTF-16 unit each.
    const std::uint32_t code_point = cp437_code_point(static_cast<std::uint8_t>(code));
    screen.glyphs[code] = static_cast<std::uint16_t>(code_point);
  }
  screen.columns = columns;
  screen.rows = rows;
  screen.beeps_presented = 0;
  console_screen_forget(screen);
}

void console_screen_forget(ConsoleScreen& screen) {
  std::fill_n(screen.row_known, display_max_extent, false);
  screen.cursor_known = false;
}

void console_screen_flush(ConsoleScreen& screen, DisplayModel& display, const ConsoleOps& ops) {
  // The scrolls were made before the model made them; what is left differs cell by cell.
  display_forget_scrolls(display);
  draw_cells(screen, display, ops);
  place_cursor(screen, display, ops);
  sound_beeps(screen, display, ops);
}

void console_screen_before_scroll(ConsoleScreen& screen, const DisplayModel& display,
                                  const ConsoleOps& ops, std::uint8_t lines, std::uint8_t left,
                                  std::uint8_t top, std::uint8_t right, std::uint8_t bottom) {
  if (lines == 0 || !is_whole_display(screen, left, top, right, bottom)) return;
  // The lines that leave go to the scrollback as the model has them now.
  draw_cells(screen, display, ops);
  const int feeds = std::min<int>(lines, screen.rows);
  screen.cursor_known = false;
  if (!ops.feed_lines(ops.context, feeds)) {
    console_screen_forget(screen);
    return;
  }
  shift_front_up(screen, feeds);
}

}  // namespace symcheck
