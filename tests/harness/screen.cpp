// The libvterm screen.
#include "harness/screen.h"

#include <vterm.h>

namespace harness {

// Feeds a program's output into a libvterm terminal and reads the result back as UTF-8 rows,
// colours and a cursor that a test can compare with what it expects. Bytes enter through feed;
// while libvterm parses them it calls the static callbacks, which find their Screen through the
// user pointer and record scrolled-off lines, bells and cursor visibility, or pass replies on. The
// visible cells are not cached: the row functions ask libvterm at each call, so they show the
// state after the last feed or resize. Row text is built by padded_row, trimmed by row, and
// gathered by all_rows for searching and comparing.
struct Screen::Callbacks {
  // Value-initialised, so the callbacks that the constructor leaves unset are null and libvterm
  // skips them.
  VTermScreenCallbacks screen{};
};

// The lead byte carries the top bits and each following byte six more: 0xE9 gives 0xC0 | 3 and
// 0x80 | 0x29, the bytes C3 A9.
void append_utf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string joined(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

namespace {

std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Takes the first code point of each cell, so combining marks are left out. An empty cell holds 0
// and becomes a blank, which keeps the later columns in place.
std::string cells_text(const VTermScreenCell* cells, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    const std::uint32_t c = cells[i].chars[0];
    append_utf8(text, c == 0 ? ' ' : c);
  }
  return text;
}

int colour_of(const VTermColor& colour, bool foreground) {
  // The default flags are tested first because libvterm sets them beside the colour's type: a
  // default colour can also pass as indexed or RGB.
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
    return default_colour;
  }
  if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
  return direct_colour;
}

}  // namespace

Screen::Screen(int rows, int columns)
    : terminal_(vterm_new(rows, columns)), callbacks_(new Callbacks) {
  vterm_set_utf8(terminal_, 1);
  vterm_output_set_callback(terminal_, &Screen::output, this);
  screen_ = vterm_obtain_screen(terminal_);
  // The header only forward-declares libvterm's types, so the static members take int and void
  // pointers; these captureless lambdas convert from the signatures libvterm wants.
  callbacks_->screen.sb_pushline = [](int columns_pushed, const VTermScreenCell* cells,
                                      void* user) {
    return push_line(columns_pushed, cells, user);
  };
  callbacks_->screen.bell = &Screen::ring;
  callbacks_->screen.settermprop = [](VTermProp property, VTermValue* value, void* user) {
    return set_property(property, value, user);
  };
  vterm_screen_set_callbacks(screen_, &callbacks_->screen, this);
  // libvterm needs a reset before its first input. The callbacks are in place by now, so property
  // changes made by the reset reach this object.
  vterm_screen_reset(screen_, 1);
}

Screen::~Screen() {
  // The terminal goes first, since libvterm keeps the pointer to the callback struct rather than a
  // copy.
  vterm_free(terminal_);
  delete callbacks_;
}

int Screen::push_line(int columns, const void* cells, void* user) {
  // Stored at full width; scrollback() trims its copies, while scrollback_rows() shows the lines
  // as they are here.
  static_cast<Screen*>(user)->scrollback_.push_back(
      cells_text(static_cast<const VTermScreenCell*>(cells), columns));
  return 1;
}

int Screen::set_property(int property, const void* value, void* user) {
  if (property == VTERM_PROP_CURSORVISIBLE) {
    static_cast<Screen*>(user)->cursor_visible_ = static_cast<const VTermValue*>(value)->boolean != 0;
  }
  return 1;
}

std::vector<std::string> Screen::scrollback() const {
  std::vector<std::string> lines;
  for (const std::string& line : scrollback_) lines.push_back(trimmed(line));
  return lines;
}

int Screen::ring(void* user) {
  ++static_cast<Screen*>(user)->bells_;
  return 1;
}

void Screen::output(const char* bytes, std::size_t length, void* user) {
  auto* screen = static_cast<Screen*>(user);
  if (screen->reply_) screen->reply_(std::string_view(bytes, length));
}

// libvterm hands no line of a one-row screen to its scrollback, where a terminal scrolls the row
// away at every LF: the line is taken here before the LF reaches libvterm.
void Screen::feed(std::string_view bytes) {
  if (rows() == 1) {
    // For "ab\ncd" this writes "ab", saves the row, writes the LF and leaves "cd" to the write
    // after the loop.
    for (std::size_t at = bytes.find('\n'); at != std::string_view::npos; at = bytes.find('\n')) {
      vterm_input_write(terminal_, bytes.data(), at);
      // Padded, to match the lines that push_line stores.
      scrollback_.push_back(padded_row(0));
      vterm_input_write(terminal_, "\n", 1);
      bytes.remove_prefix(at + 1);
    }
  }
  vterm_input_write(terminal_, bytes.data(), bytes.size());
}

void Screen::resize(int rows, int columns) {
  vterm_set_size(terminal_, rows, columns);
}

int Screen::rows() const {
  int rows = 0;
  int columns = 0;
  vterm_get_size(terminal_, &rows, &columns);
  return rows;
}

int Screen::columns() const {
  int rows = 0;
  int columns = 0;
  vterm_get_size(terminal_, &rows, &columns);
  return columns;
}

std::string Screen::padded_row(int r) const {
  const int width = columns();
  std::vector<VTermScreenCell> cells(static_cast<std::size_t>(width));
  for (int c = 0; c < width; ++c) {
    vterm_screen_get_cell(screen_, VTermPos{r, c}, &cells[static_cast<std::size_t>(c)]);
  }
  return cells_text(cells.data(), width);
}

std::string Screen::row(int r) const {
  return trimmed(padded_row(r));
}

std::vector<std::string> Screen::all_rows() const {
  std::vector<std::string> shown;
  for (int r = 0; r < rows(); ++r) shown.push_back(row(r));
  return shown;
}

std::string Screen::text() const {
  return joined(all_rows());
}

Cell Screen::cell(int row, int column) const {
  VTermScreenCell content{};
  vterm_screen_get_cell(screen_, VTermPos{row, column}, &content);
  Cell cell;
  if (content.chars[0] != 0) cell.character = content.chars[0];
  cell.foreground = colour_of(content.fg, true);
  cell.background = colour_of(content.bg, false);
  return cell;
}

ScreenCursor Screen::cursor() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &position);
  return {position.row, position.col};
}

int Screen::count(const std::string& text) const {
  int found = 0;
  // The search moves on by one byte, so overlapping matches count: "aa" stands twice in "aaa".
  // Text that runs across two rows is not found.
  for (const std::string& shown : all_rows())
    for (std::size_t at = shown.find(text); at != std::string::npos; at = shown.find(text, at + 1))
      ++found;
  return found;
}

std::string rows_differences(const std::vector<std::string>& shown,
                             const std::vector<std::string>& expected) {
  std::string found;
  // Runs to the end of the longer list: a surplus shown row must be empty, and a missing one is
  // reported as "(no such row)".
  for (std::size_t r = 0; r < shown.size() || r < expected.size(); ++r) {
    const std::string want = r < expected.size() ? expected[r] : "";
    const std::string got = r < shown.size() ? shown[r] : "(no such row)";
    if (got != want) {
      found += "row " + std::to_string(r) + ": \"" + got + "\", expected \"" + want + "\"\n";
    }
  }
  return found;
}

std::string Screen::differences(const ExpectedScreen& expected) const {
  // The shown rows come trimmed, so an expected row that ends in blanks can't match.
  std::string found = rows_differences(all_rows(), expected.rows);
  if (expected.cursor && cursor() != *expected.cursor) {
    found += "cursor " + std::to_string(cursor().row) + "," + std::to_string(cursor().column) +
             ", expected " + std::to_string(expected.cursor->row) + "," +
             std::to_string(expected.cursor->column) + "\n";
  }
  return found;
}

}  // namespace harness
