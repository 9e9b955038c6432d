// The presenter: keeps what the terminal shows (the front buffer) and, at a flush, writes the
// bytes that bring the terminal up to the display model into a caller's buffer. It does no I/O.
// A terminal smaller than the model shows a view of it that follows the cursor.
#pragma once

#include <cstdint>

#include "platform/pc/display_model.h"

namespace symcheck {

// The caller's buffer. When it is full the presenter calls drain, which must empty it (the host
// writes it out); without a drain the bytes that do not fit are dropped and dropped is set.
struct ByteSink {
  char* bytes;
  std::uint32_t capacity;
  std::uint32_t length;
  void (*drain)(ByteSink& sink);
  void* context;
  bool dropped;
};

// A cell as the terminal shows it: the glyph's code as drawn (codes of the same look merged) and
// the attribute without its blink bit.
struct PresentedCell {
  std::uint8_t character;
  std::uint8_t attribute;
  bool operator==(const PresentedCell&) const = default;
};

struct Presenter {
  // The shown part, row by row with a stride of `columns` (a change of the part fills it anew).
  PresentedCell front[display_max_extent * display_max_extent];
  // The model's bytes of each shown row as it was last drawn, laid out as the front buffer: a
  // row whose bytes are the same at the next flush, and whose front cells nothing else has
  // changed meanwhile (drawn_row_kept), needs no look at its cells.
  std::uint8_t drawn_rows[2 * display_max_extent * display_max_extent];
  bool drawn_row_kept[display_max_extent];
  std::uint16_t terminal_columns;
  std::uint16_t terminal_rows;
  // Whether the terminal reported its size; a size taken from elsewhere may be smaller than the
  // real one, so the terminal's own bottom row is never relied on then.
  bool size_known;
  std::uint8_t columns;  // the part of the model the terminal shows: its extent
  std::uint8_t rows;
  std::uint8_t view_left;  // and the model's cell at the terminal's top-left
  std::uint8_t view_top;
  bool utf8;         // glyphs in UTF-8; otherwise ASCII and '?'
  bool drawn;        // the first drawing, which clears the terminal, has been made
  bool repaint;      // the next flush redraws every cell
  std::int16_t sgr;  // the attribute the terminal's colours stand for; -1 when not known
  bool row_known;    // where the terminal's cursor is, as far as the presenter knows it
  bool column_known;
  std::uint16_t cursor_column;
  std::uint16_t cursor_row;
  std::uint32_t beeps_presented;
};

void presenter_start(Presenter& presenter, std::uint16_t terminal_columns,
                     std::uint16_t terminal_rows, bool utf8, bool size_known = true);
// The terminal now has this size (it may have lost what it showed): the next flush repaints.
void presenter_resize(Presenter& presenter, std::uint16_t terminal_columns,
                      std::uint16_t terminal_rows, bool size_known = true);
// The terminal may have been changed behind the presenter's back (a return from suspension).
void presenter_request_repaint(Presenter& presenter);
// Brings the terminal up to the model: the first drawing or a repaint, the model's scrolls,
// the cells that differ, the cursor, the beeps. The model's record of scrolls is used up.
void presenter_flush(Presenter& presenter, DisplayModel& display, ByteSink& sink);
// The same without the cursor and the beeps: what is drawn before a scroll that needs it.
void presenter_draw(Presenter& presenter, DisplayModel& display, ByteSink& sink);
// Whether the scroll the display is about to make would push a line off the terminal that it
// has not shown yet (or break the order of what is pending, or come before the first drawing);
// the caller then draws first, so every line that scrolls away reaches the terminal's
// scrollback as it was.
bool presenter_scroll_needs_drawing(const Presenter& presenter, const DisplayModel& display,
                                    std::uint8_t lines, std::uint8_t left, std::uint8_t top,
                                    std::uint8_t right, std::uint8_t bottom);

}  // namespace symcheck
