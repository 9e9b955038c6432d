// The presenter: brings a terminal up to the display model with the fewest bytes it can find,
// comparing the model with a front buffer of what the terminal shows, as a double-buffered
// screen library does. A terminal smaller than the model shows the part of it around the cursor:
// the view moves down by scrolling the terminal, so the rows it leaves behind reach the
// scrollback as they were shown; any other move draws the cells that differ. Every sequence it
// writes:
//   ESC [ ? 7 l          DECAWM off: writing the last column never wraps or scrolls (first
//                        drawing and repaints; the terminal's give-back turns it on again)
//   ESC [ ? 6 l, ESC [ 4 l, ESC [ 20 l, ESC [ ? 69 l, ESC [ r, ESC ( B, SI, ESC [ ? 25 h
//                        the rest of the known state, at the first drawing and at repaints:
//                        below, at known_state
//   ESC [ H              CUP home, and ESC [ 2 J, ED of the whole screen: the first drawing
//   ESC [ row ; col H    CUP (ESC [ row H for column 1): where a row's drawing starts, unless
//                        CR and LF reach column 1 of that row in fewer bytes
//   CR, LF               column 1 of this row, one row down (never on the bottom row, where LF
//                        would scroll, except to scroll on purpose below)
//   ESC [ K              EL to the end of the line, for a row's tail of default blanks and the
//                        columns right of the model after a resize
//   ESC [ J              ED below the cursor, for the rows below the model after a resize
//   ESC [ 0 m            SGR 0, the terminal's own colours: attribute 07h
//   ESC [ fg ; bg m      SGR colours, fg 30-37 or 90-97 (bright), bg 40-47; ESC [ 0 ; fg ; bg m
//                        when the terminal's rendition is not known
//   ESC [ top ; bot r    DECSTBM: the scroll region of a window that is not the whole screen,
//                        or of every scroll when the terminal's size is a guess
//   ESC [ r              DECSTBM reset to the whole screen
//   BEL                  one for each beep
#include "platform/terminal/presenter.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "platform/pc/cp437.h"

namespace symcheck {
namespace {

constexpr char esc = '\x1b';
constexpr char cr = '\r';
constexpr char lf = '\n';
constexpr char bel = '\a';
constexpr std::uint8_t attribute_without_blink = 0x7F;
constexpr std::uint8_t unknown_attribute = 0xFF;  // never an attribute without its blink bit
constexpr std::int16_t sgr_unknown = -1;
constexpr std::uint8_t nul_code = 0x00;
constexpr std::uint8_t blank_255 = 0xFF;
constexpr std::uint8_t first_ascii_glyph = 0x20;
constexpr std::uint8_t last_ascii_glyph = 0x7E;
constexpr char no_glyph = '?';
constexpr std::uint8_t foreground_bits = 0x0F;
constexpr std::uint8_t colour_bits = 0x07;
constexpr std::uint8_t bright_bit = 0x08;
constexpr int background_shift = 4;
constexpr int ansi_foreground = 30;
constexpr int ansi_bright_foreground = 90;
constexpr int ansi_background = 40;
// A tail of blanks is erased with EL once it has more changed cells than EL costs bytes.
constexpr int erase_line_cost = 3;

// The ANSI colour number of each of the PC's eight colours (PC 1 is blue, ANSI 1 is red).
constexpr int ansi_of_pc_colour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// An earlier program (or one run while this one was stopped) may have left the terminal in any
// state. What the drawing relies on is put to the terminal's power-on state, which is also what a
// shell expects afterwards, so that none of it needs giving back: DECAWM off (the one mode that
// the give-back turns on again), DECOM off (CUP counts from the screen's corner), IRM off (a
// glyph replaces the cell), LNM off (LF keeps the column), DECLRMM off (no left and right
// margins), DECSTBM reset (no scroll region), the ASCII set in G0 and G0 shifted in (letters
// are letters), DECTCEM on (the cursor shows where the typing goes).
constexpr char known_state[] = "\x1b[?7l\x1b[?6l\x1b[4l\x1b[20l\x1b[?69l\x1b[r\x1b(B\x0f\x1b[?25h";

constexpr PresentedCell blank_cell = {blank_character, default_attribute};
constexpr PresentedCell unknown_cell = {0, unknown_attribute};

void put(ByteSink& sink, const char* bytes, std::uint32_t count) {
  if (sink.length + count > sink.capacity && sink.drain != nullptr) sink.drain(sink);
  if (sink.length + count > sink.capacity) {
    sink.dropped = true;
    return;
  }
  std::memcpy(sink.bytes + sink.length, bytes, count);
  sink.length += count;
}

void put_byte(ByteSink& sink, char byte) {
  put(sink, &byte, 1);
}

void put_text(ByteSink& sink, const char* text) {
  put(sink, text, static_cast<std::uint32_t>(std::strlen(text)));
}

void put_decimal(ByteSink& sink, unsigned value) {
  char digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) put_byte(sink, digits[--count]);
}

int decimal_length(unsigned value) {
  int length = 1;
  while (value >= 10) {
    value /= 10;
    ++length;
  }
  return length;
}

// A control sequence without parameters: ESC [ and the final byte.
void put_control(ByteSink& sink, char final) {
  put_byte(sink, esc);
  put_byte(sink, '[');
  put_byte(sink, final);
}

PresentedCell& front_cell(Presenter& presenter, int column, int row) {
  return presenter.front[row * presenter.columns + column];
}

const PresentedCell& front_cell(const Presenter& presenter, int column, int row) {
  return presenter.front[row * presenter.columns + column];
}

inline PresentedCell presented(const Presenter& presenter, CharAndAttribute cell) {
  std::uint8_t character = cell.character;
  if (presenter.utf8) {
    if (character == nul_code || character == blank_255) character = blank_character;
  } else if (character < first_ascii_glyph || character > last_ascii_glyph) {
    character = no_glyph;
  }
  return {character, static_cast<std::uint8_t>(cell.attribute & attribute_without_blink)};
}

// The model's cell that the terminal's cell at this column and row of the view should show.
inline PresentedCell wanted(const Presenter& presenter, const DisplayModel& display, int column,
                            int row) {
  return presented(presenter,
                   display_cell(display, static_cast<std::uint8_t>(presenter.view_left + column),
                                static_cast<std::uint8_t>(presenter.view_top + row)));
}

bool is_ascii_glyph(std::uint8_t character) {
  return character >= first_ascii_glyph && character <= last_ascii_glyph;
}

void forget_cursor(Presenter& presenter) {
  presenter.row_known = false;
  presenter.column_known = false;
}

void place_cursor(Presenter& presenter, int column, int row) {
  presenter.row_known = true;
  presenter.column_known = true;
  presenter.cursor_column = static_cast<std::uint16_t>(column);
  presenter.cursor_row = static_cast<std::uint16_t>(row);
}

bool cursor_is_at(const Presenter& presenter, int column, int row) {
  return presenter.row_known && presenter.column_known && presenter.cursor_row == row &&
         presenter.cursor_column == column;
}

int cup_length(int column, int row) {
  const int row_part = 2 + decimal_length(static_cast<unsigned>(row + 1)) + 1;
  return column == 0 ? row_part : row_part + 1 + decimal_length(static_cast<unsigned>(column + 1));
}

void put_cup(Presenter& presenter, ByteSink& sink, int column, int row) {
  put_byte(sink, esc);
  put_byte(sink, '[');
  put_decimal(sink, static_cast<unsigned>(row + 1));
  if (column != 0) {
    put_byte(sink, ';');
    put_decimal(sink, static_cast<unsigned>(column + 1));
  }
  put_byte(sink, 'H');
  place_cursor(presenter, column, row);
}

// The glyph at the cursor; the cursor moves one column, except from the terminal's last column,
// where it stays with autowrap off (and where terminals differ, so it counts as unknown).
void put_glyph(Presenter& presenter, ByteSink& sink, std::uint8_t character) {
  if (presenter.utf8) {
    const Utf8Glyph glyph = cp437_glyph(character);
    put(sink, glyph.bytes, glyph.length);
  } else {
    put_byte(sink, static_cast<char>(character));
  }
  if (presenter.cursor_column + 1 < presenter.terminal_columns) {
    ++presenter.cursor_column;
  } else {
    presenter.column_known = false;
  }
}

void set_sgr(Presenter& presenter, ByteSink& sink, std::uint8_t attribute) {
  if (presenter.sgr == attribute) return;
  put_byte(sink, esc);
  put_byte(sink, '[');
  if (attribute == default_attribute) {
    put_byte(sink, '0');
  } else {
    if (presenter.sgr == sgr_unknown) put_text(sink, "0;");
    const int foreground = attribute & foreground_bits;
    const int background = (attribute >> background_shift) & colour_bits;
    put_decimal(sink, static_cast<unsigned>(((foreground & bright_bit) != 0 ? ansi_bright_foreground
                                                                            : ansi_foreground) +
                                            ansi_of_pc_colour[foreground & colour_bits]));
    put_byte(sink, ';');
    put_decimal(sink, static_cast<unsigned>(ansi_background + ansi_of_pc_colour[background]));
  }
  put_byte(sink, 'm');
  presenter.sgr = attribute;
}

// Cells between the cursor and a target on its row that can be written again as they are, in
// fewer bytes than a CUP: ASCII glyphs in the current colours.
bool gap_is_cheap(const Presenter& presenter, int row, int from, int to) {
  if (to - from >= cup_length(to, row)) return false;
  for (int column = from; column < to; ++column) {
    const PresentedCell& cell = front_cell(presenter, column, row);
    if (cell.attribute != presenter.sgr || !is_ascii_glyph(cell.character)) return false;
  }
  return true;
}

// Moves the terminal's cursor, by the cheapest way whose result does not depend on the widths
// of the glyphs written before: written-over cells on the same row, CR and LFs to column 1 of a
// row below, or a CUP.
void move_to(Presenter& presenter, ByteSink& sink, int column, int row) {
  if (cursor_is_at(presenter, column, row)) return;
  const int cup = cup_length(column, row);
  if (presenter.row_known && presenter.column_known && presenter.cursor_row == row &&
      presenter.cursor_column < column &&
      gap_is_cheap(presenter, row, presenter.cursor_column, column)) {
    for (int gap = presenter.cursor_column; gap < column; ++gap) {
      put_glyph(presenter, sink, front_cell(presenter, gap, row).character);
    }
    return;
  }
  if (column == 0 && presenter.row_known && row >= presenter.cursor_row) {
    const bool at_column_1 = presenter.column_known && presenter.cursor_column == 0;
    const int line_feeds = row - presenter.cursor_row;
    if (line_feeds + (at_column_1 ? 0 : 1) < cup) {
      if (!at_column_1) put_byte(sink, cr);
      for (int feed = 0; feed < line_feeds; ++feed) put_byte(sink, lf);
      place_cursor(presenter, 0, row);
      return;
    }
  }
  put_cup(presenter, sink, column, row);
}

void forget_drawn_rows(Presenter& presenter, int top, int bottom) {
  for (int row = top; row <= bottom; ++row) presenter.drawn_row_kept[row] = false;
}

// Only the shown part: nothing outside it is read before a change of the part fills it anew.
void fill_front(Presenter& presenter, PresentedCell cell) {
  forget_drawn_rows(presenter, 0, display_max_extent - 1);
  for (int row = 0; row < presenter.rows; ++row) {
    PresentedCell* const first = &front_cell(presenter, 0, row);
    std::fill(first, first + presenter.columns, cell);
  }
}

void first_drawing(Presenter& presenter, ByteSink& sink) {
  put_text(sink, known_state);
  set_sgr(presenter, sink, default_attribute);
  put_control(sink, 'H');
  put_text(sink, "\x1b[2J");
  fill_front(presenter, blank_cell);
  place_cursor(presenter, 0, 0);
  presenter.drawn = true;
}

void start_repaint(Presenter& presenter, ByteSink& sink) {
  put_text(sink, known_state);
  fill_front(presenter, unknown_cell);
  presenter.sgr = sgr_unknown;
  forget_cursor(presenter);
}

void shift_front_up(Presenter& presenter, int top, int bottom, int lines) {
  forget_drawn_rows(presenter, top, bottom);
  for (int row = top; row <= bottom; ++row) {
    for (int column = 0; column < presenter.columns; ++column) {
      front_cell(presenter, column, row) =
          row + lines <= bottom ? front_cell(presenter, column, row + lines) : blank_cell;
    }
  }
}

// A full-width scroll is made by the terminal itself: LFs on the bottom row of the terminal's
// rows top to bottom, with the scroll region set to them unless they are the whole screen, so
// the lines that leave the screen's top reach the scrollback once. The lines that come in are
// blank in the default colours whether or not the terminal erases in the current ones.
void scroll_terminal(Presenter& presenter, ByteSink& sink, int top, int bottom, int lines) {
  lines = std::min(lines, bottom - top + 1);
  const bool whole_screen =
      presenter.size_known && top == 0 && bottom == presenter.terminal_rows - 1;
  set_sgr(presenter, sink, default_attribute);
  if (whole_screen) {
    // LF scrolls from any column of the bottom row.
    if (!(presenter.row_known && presenter.cursor_row == bottom)) {
      move_to(presenter, sink, 0, bottom);
    }
    for (int feed = 0; feed < lines; ++feed) put_byte(sink, lf);
  } else if (top == bottom) {
    // A region of one row is none to a terminal: the row is erased instead.
    put_cup(presenter, sink, 0, top);
    put_control(sink, 'K');
  } else {
    put_byte(sink, esc);
    put_byte(sink, '[');
    put_decimal(sink, static_cast<unsigned>(top + 1));
    put_byte(sink, ';');
    put_decimal(sink, static_cast<unsigned>(bottom + 1));
    put_byte(sink, 'r');
    // DECSTBM has homed the cursor.
    put_cup(presenter, sink, 0, bottom);
    for (int feed = 0; feed < lines; ++feed) put_byte(sink, lf);
    put_control(sink, 'r');
    forget_cursor(presenter);
  }
  shift_front_up(presenter, top, bottom, lines);
}

bool is_full_width(const DisplayModel& display, const DisplayScroll& scroll) {
  return scroll.left == 0 && scroll.right + 1 >= display_columns(display);
}

// The model's rows top to bottom as the view's rows; first > last when the view shows none.
struct ViewRows {
  int first;
  int last;
};

ViewRows rows_in_view(const Presenter& presenter, int top, int bottom) {
  return {std::max(top, int{presenter.view_top}) - presenter.view_top,
          std::min(bottom, presenter.view_top + presenter.rows - 1) - presenter.view_top};
}

// Other scrolls and blanked windows need nothing here: the cells that changed are drawn below.
void apply_scrolls(Presenter& presenter, const DisplayModel& display, ByteSink& sink) {
  for (std::uint8_t index = 0; index < display.scroll_count; ++index) {
    const DisplayScroll& scroll = display.scrolls[index];
    if (scroll.lines == 0 || !is_full_width(display, scroll)) continue;
    const ViewRows shown = rows_in_view(presenter, scroll.top, scroll.bottom);
    if (shown.first <= shown.last) {
      scroll_terminal(presenter, sink, shown.first, shown.last, scroll.lines);
    }
  }
}

// The first column from which the row's wanted cells are all default blanks.
int blank_tail_start(const Presenter& presenter, const DisplayModel& display, int row) {
  int column = presenter.columns;
  while (column > 0 && wanted(presenter, display, column - 1, row) == blank_cell) --column;
  return column;
}

int changed_cells(const Presenter& presenter, const DisplayModel& display, int row, int from) {
  int changed = 0;
  for (int column = from; column < presenter.columns; ++column) {
    if (!(front_cell(presenter, column, row) == wanted(presenter, display, column, row))) {
      ++changed;
    }
  }
  return changed;
}

void erase_line_from(Presenter& presenter, ByteSink& sink, int column, int row) {
  move_to(presenter, sink, column, row);
  set_sgr(presenter, sink, default_attribute);
  put_control(sink, 'K');
  for (int erased = column; erased < presenter.columns; ++erased) {
    front_cell(presenter, erased, row) = blank_cell;
  }
}

// The first column of the row whose wanted cell is not the shown one; columns when none is.
int first_difference(const Presenter& presenter, const DisplayModel& display, int row) {
  int column = 0;
  while (column < presenter.columns &&
         front_cell(presenter, column, row) == wanted(presenter, display, column, row)) {
    ++column;
  }
  return column;
}

// Draws the cells of a row that differ from the front buffer. Gives whether the row's end was
// erased with EL, which also clears the terminal's columns right of the model. Most rows are
// unchanged at a flush, so a row is first looked over once for a difference.
bool draw_row(Presenter& presenter, const DisplayModel& display, ByteSink& sink, int row) {
  const int first = first_difference(presenter, display, row);
  if (first == presenter.columns) return false;
  const int tail = blank_tail_start(presenter, display, row);
  for (int column = first; column < presenter.columns; ++column) {
    const PresentedCell cell = wanted(presenter, display, column, row);
    if (front_cell(presenter, column, row) == cell) continue;
    if (column >= tail && changed_cells(presenter, display, row, column) > erase_line_cost) {
      erase_line_from(presenter, sink, column, row);
      return true;
    }
    move_to(presenter, sink, column, row);
    set_sgr(presenter, sink, cell.attribute);
    put_glyph(presenter, sink, cell.character);
    front_cell(presenter, column, row) = cell;
  }
  return false;
}

std::uint8_t* drawn_row(Presenter& presenter, int row) {
  return presenter.drawn_rows + 2 * row * presenter.columns;
}

bool unchanged_since_drawn(Presenter& presenter, const std::uint8_t* cells, int row) {
  return cells != nullptr && presenter.drawn_row_kept[row] &&
         std::memcmp(drawn_row(presenter, row), cells, 2u * presenter.columns) == 0;
}

// After draw_row the row's front cells are the model's: the bytes they came from are kept.
void keep_drawn_row(Presenter& presenter, const std::uint8_t* cells, int row) {
  presenter.drawn_row_kept[row] = cells != nullptr;
  if (cells != nullptr) std::memcpy(drawn_row(presenter, row), cells, 2u * presenter.columns);
}

// The model's bytes of the view's row, or null when they are not all written out.
const std::uint8_t* view_row_cells(const Presenter& presenter, const DisplayModel& display,
                                   int row) {
  const std::uint8_t* const cells =
      display_row_cells(display, static_cast<std::uint8_t>(presenter.view_top + row),
                        static_cast<std::uint8_t>(presenter.view_left + presenter.columns));
  return cells == nullptr ? nullptr : cells + 2 * presenter.view_left;
}

void draw_cells(Presenter& presenter, const DisplayModel& display, ByteSink& sink,
                bool clear_margins) {
  const bool terminal_wider = presenter.terminal_columns > presenter.columns;
  for (int row = 0; row < presenter.rows; ++row) {
    const std::uint8_t* const cells = view_row_cells(presenter, display, row);
    if (!clear_margins && unchanged_since_drawn(presenter, cells, row)) continue;
    const bool line_erased = draw_row(presenter, display, sink, row);
    keep_drawn_row(presenter, cells, row);
    if (clear_margins && terminal_wider && !line_erased) {
      move_to(presenter, sink, presenter.columns, row);
      set_sgr(presenter, sink, default_attribute);
      put_control(sink, 'K');
    }
  }
  if (clear_margins && presenter.terminal_rows > presenter.rows) {
    move_to(presenter, sink, 0, presenter.rows);
    set_sgr(presenter, sink, default_attribute);
    put_control(sink, 'J');
  }
}

void place_terminal_cursor(Presenter& presenter, const DisplayModel& display, ByteSink& sink) {
  const CursorPosition cursor = display_cursor(display);
  move_to(presenter, sink,
          std::clamp(cursor.column - presenter.view_left, 0, presenter.columns - 1),
          std::clamp(cursor.row - presenter.view_top, 0, presenter.rows - 1));
}

void sound_beeps(Presenter& presenter, const DisplayModel& display, ByteSink& sink) {
  for (; presenter.beeps_presented != display.beeps; ++presenter.beeps_presented) {
    put_byte(sink, bel);
  }
}

// The view's first column or row when its extent changes. A view that grows takes in what lies
// before it, as a terminal made taller brings back the lines above, so the rows and columns that
// a smaller terminal hid come back as soon as there is room for them; one that shrinks keeps its
// origin, and the cursor moves it from there.
std::uint8_t refitted_origin(std::uint8_t origin, int extent, int new_extent) {
  return static_cast<std::uint8_t>(
      new_extent > extent ? std::max(0, int{origin} - (new_extent - extent)) : origin);
}

// The part of the model that the terminal shows; when it changes, every cell is drawn anew.
void fit_to_terminal(Presenter& presenter, const DisplayModel& display) {
  const std::uint8_t columns = static_cast<std::uint8_t>(
      std::min<int>(display_columns(display), presenter.terminal_columns));
  const std::uint8_t rows =
      static_cast<std::uint8_t>(std::min<int>(display.rows, presenter.terminal_rows));
  if (columns == presenter.columns && rows == presenter.rows) return;
  presenter.view_left = refitted_origin(presenter.view_left, presenter.columns, columns);
  presenter.view_top = refitted_origin(presenter.view_top, presenter.rows, rows);
  presenter.columns = columns;
  presenter.rows = rows;
  presenter.repaint = true;
}

// The view's first column or row along one extent: as it was if the cursor is in it. A cursor
// past its far end brings it on just far enough; one before its start brings it back so that the
// cursor is at its far end, with all it can show of what lies before (a line erased back to its
// start is seen whole again). Never past the model's end.
int view_origin(int origin, int cursor, int extent, int model_extent) {
  cursor = std::min(cursor, model_extent - 1);
  if (cursor < origin || cursor >= origin + extent) origin = cursor - extent + 1;
  return std::clamp(origin, 0, model_extent - extent);
}

// Down a screen at most at a time: the rows that leave are drawn first, then scrolled away.
void scroll_view_down(Presenter& presenter, const DisplayModel& display, ByteSink& sink, int top) {
  while (presenter.view_top < top) {
    const int step = std::min(top - presenter.view_top, int{presenter.rows});
    for (int row = 0; row < step; ++row) draw_row(presenter, display, sink, row);
    scroll_terminal(presenter, sink, 0, presenter.rows - 1, step);
    presenter.view_top = static_cast<std::uint8_t>(presenter.view_top + step);
  }
}

// Brings the cursor's cell into the view. The front buffer stays what the terminal shows, so
// a move other than down draws only the cells that differ at the new place.
void follow_cursor(Presenter& presenter, const DisplayModel& display, ByteSink& sink,
                   bool repainting) {
  const CursorPosition cursor = display_cursor(display);
  const int left =
      view_origin(presenter.view_left, cursor.column, presenter.columns, display_columns(display));
  const int top = view_origin(presenter.view_top, cursor.row, presenter.rows, display.rows);
  if (left == presenter.view_left && top == presenter.view_top) return;
  forget_drawn_rows(presenter, 0, presenter.rows - 1);
  if (!repainting && left == presenter.view_left && top > presenter.view_top) {
    scroll_view_down(presenter, display, sink, top);
    return;
  }
  presenter.view_left = static_cast<std::uint8_t>(left);
  presenter.view_top = static_cast<std::uint8_t>(top);
}

}  // namespace

void presenter_start(Presenter& presenter, std::uint16_t terminal_columns,
                     std::uint16_t terminal_rows, bool utf8, bool size_known) {
  // All but the front buffer and the drawn rows, which come first: they are filled as far as
  // the terminal shows them, so a screen's worth of them is all the memory they take.
  constexpr std::size_t buffers = sizeof(Presenter::front) + sizeof(Presenter::drawn_rows);
  static_assert(offsetof(Presenter, drawn_row_kept) == buffers);
  auto* const bytes = reinterpret_cast<unsigned char*>(&presenter);
  std::memset(bytes + buffers, 0, sizeof presenter - buffers);
  presenter.terminal_columns = terminal_columns;
  presenter.terminal_rows = terminal_rows;
  presenter.size_known = size_known;
  presenter.utf8 = utf8;
  presenter.sgr = sgr_unknown;
}

void presenter_resize(Presenter& presenter, std::uint16_t terminal_columns,
                      std::uint16_t terminal_rows, bool size_known) {
  presenter.terminal_columns = terminal_columns;
  presenter.terminal_rows = terminal_rows;
  presenter.size_known = size_known;
  presenter_request_repaint(presenter);
}

void presenter_request_repaint(Presenter& presenter) {
  presenter.repaint = true;
  presenter.sgr = sgr_unknown;
  forget_cursor(presenter);
}

void presenter_flush(Presenter& presenter, DisplayModel& display, ByteSink& sink) {
  presenter_draw(presenter, display, sink);
  place_terminal_cursor(presenter, display, sink);
  sound_beeps(presenter, display, sink);
}

void presenter_draw(Presenter& presenter, DisplayModel& display, ByteSink& sink) {
  fit_to_terminal(presenter, display);
  bool clear_margins = false;
  if (!presenter.drawn) {
    first_drawing(presenter, sink);
  } else if (presenter.repaint || display.scrolls_lost) {
    start_repaint(presenter, sink);
    clear_margins = true;
  } else {
    apply_scrolls(presenter, display, sink);
  }
  presenter.repaint = false;
  display_forget_scrolls(display);
  follow_cursor(presenter, display, sink, clear_margins);
  draw_cells(presenter, display, sink, clear_margins);
}

bool presenter_scroll_needs_drawing(const Presenter& presenter, const DisplayModel& display,
                                    std::uint8_t lines, std::uint8_t left, std::uint8_t top,
                                    std::uint8_t right, std::uint8_t bottom) {
  const DisplayScroll coming = {left, top, right, bottom, 0, lines};
  if (lines == 0 || !is_full_width(display, coming)) return false;
  if (!presenter.drawn || presenter.repaint || display.scrolls_lost ||
      display.scroll_count == display_scroll_log_size) {
    return true;
  }
  int pending = 0;
  for (std::uint8_t index = 0; index < display.scroll_count; ++index) {
    const DisplayScroll& scroll = display.scrolls[index];
    const bool same_window = scroll.top == top && scroll.bottom == bottom;
    if (scroll.lines == 0 || !is_full_width(display, scroll) || !same_window) return true;
    pending += scroll.lines;
  }
  // The lines that leave the view's top, as the terminal shows them before the pending scrolls.
  const ViewRows shown = rows_in_view(presenter, top, bottom);
  if (shown.first > shown.last) return false;
  if (shown.first + pending + lines - 1 > shown.last) return true;
  for (int lost = 0; lost < lines; ++lost) {
    for (int column = 0; column < presenter.columns; ++column) {
      if (!(front_cell(presenter, column, shown.first + pending + lost) ==
            wanted(presenter, display, column, shown.first + lost))) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace symcheck
