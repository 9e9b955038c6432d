// The presenter's test rig: the in-memory display with a presenter attached, and libvterm as the
// terminal that receives its bytes. After a flush the rig compares libvterm's screen (text
// through the code page 437 glyphs, colours, cursor) with the model.
#pragma once

#include <gtest/gtest.h>
#include <vterm.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen_writer.h"
#include "platform/pc/cp437.h"
#include "platform/pc/display_model.h"
#include "platform/memory/video.h"
#include "platform/terminal/presenter.h"

namespace symcheck::testing {

inline std::uint32_t decode_utf8(const char* bytes, int length) {
  const auto first = static_cast<unsigned char>(bytes[0]);
  if (length == 1) return first;
  std::uint32_t code_point = first & (length == 3 ? 0x0F : 0x1F);
  for (int index = 1; index < length; ++index) {
    code_point = code_point << 6 | (static_cast<unsigned char>(bytes[index]) & 0x3F);
  }
  return code_point;
}

// The character a terminal should show for a code.
inline std::uint32_t shown_character(std::uint8_t code, bool utf8) {
  if (!utf8) return code >= 0x20 && code <= 0x7E ? code : '?';
  const Utf8Glyph glyph = cp437_glyph(code);
  return decode_utf8(glyph.bytes, glyph.length);
}

// The PC's colour order to the ANSI one.
inline int ansi_index(int pc_colour) {
  static constexpr int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return ansi[pc_colour & 7] + (pc_colour & 8);
}

class VTermTerminal {
 public:
  VTermTerminal(int rows, int columns) : terminal_(vterm_new(rows, columns)), rows_(rows) {
    vterm_set_utf8(terminal_, 1);
    screen_ = vterm_obtain_screen(terminal_);
    callbacks_.sb_pushline = &VTermTerminal::push_line;
    callbacks_.bell = &VTermTerminal::ring;
    callbacks_.settermprop = &VTermTerminal::set_property;
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_reset(screen_, 1);
  }
  ~VTermTerminal() { vterm_free(terminal_); }
  VTermTerminal(const VTermTerminal&) = delete;
  VTermTerminal& operator=(const VTermTerminal&) = delete;

  // libvterm hands no line of a one-row screen to its scrollback, where a terminal scrolls the
  // row away at every LF: the line is taken here before the LF reaches libvterm.
  void feed(std::string_view bytes) {
    if (rows_ == 1) {
      for (std::size_t feed = bytes.find('\n'); feed != std::string_view::npos;
           feed = bytes.find('\n')) {
        vterm_input_write(terminal_, bytes.data(), feed);
        int shown_rows = 0;
        int columns = 0;
        vterm_get_size(terminal_, &shown_rows, &columns);
        scrollback.push_back(ascii_row(0, columns));
        vterm_input_write(terminal_, "\n", 1);
        bytes.remove_prefix(feed + 1);
      }
    }
    vterm_input_write(terminal_, bytes.data(), bytes.size());
  }
  void resize(int rows, int columns) {
    rows_ = rows;
    vterm_set_size(terminal_, rows, columns);
  }

  VTermScreenCell cell(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
    return cell;
  }
  std::uint32_t character(int row, int column) const {
    const std::uint32_t character = cell(row, column).chars[0];
    return character == 0 ? ' ' : character;
  }
  std::string ascii_row(int row, int columns) const {
    std::string text;
    for (int column = 0; column < columns; ++column) {
      const std::uint32_t shown = character(row, column);
      text += shown < 0x80 ? static_cast<char>(shown) : '#';
    }
    return text;
  }
  VTermPos cursor() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &position);
    return position;
  }

  std::vector<std::string> scrollback;  // lines pushed off the top, as ASCII
  int bells = 0;
  bool cursor_visible = true;

 private:
  static int push_line(int columns, const VTermScreenCell* cells, void* user) {
    std::string text;
    for (int column = 0; column < columns; ++column) {
      const std::uint32_t shown = cells[column].chars[0];
      text += shown == 0 ? ' ' : shown < 0x80 ? static_cast<char>(shown) : '#';
    }
    static_cast<VTermTerminal*>(user)->scrollback.push_back(text);
    return 1;
  }
  static int set_property(VTermProp property, VTermValue* value, void* user) {
    if (property == VTERM_PROP_CURSORVISIBLE) {
      static_cast<VTermTerminal*>(user)->cursor_visible = value->boolean != 0;
    }
    return 1;
  }
  static int ring(void* user) {
    ++static_cast<VTermTerminal*>(user)->bells;
    return 1;
  }

  VTerm* terminal_;
  int rows_;
  VTermScreen* screen_;
  VTermScreenCallbacks callbacks_{};
};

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
            << "\nterminal row: " << terminal.ascii_row(row, terminal_columns);
        expect_colours(terminal.cell(row, column), cell.attribute, when, column, row);
      }
    }
    const VTermPos shown = terminal.cursor();
    EXPECT_EQ(shown.col, cursor_column - left) << when;
    EXPECT_EQ(shown.row, cursor_row - top) << when;
  }

  static void expect_colours(const VTermScreenCell& cell, std::uint8_t attribute,
                             const std::string& when, int column, int row) {
    const int colours = attribute & 0x7F;
    if (colours == 0x07) {
      EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_FG(&cell.fg)) << when << ": " << column << "," << row;
      EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_BG(&cell.bg)) << when << ": " << column << "," << row;
      return;
    }
    ASSERT_TRUE(VTERM_COLOR_IS_INDEXED(&cell.fg)) << when << ": " << column << "," << row;
    ASSERT_TRUE(VTERM_COLOR_IS_INDEXED(&cell.bg)) << when << ": " << column << "," << row;
    EXPECT_EQ(cell.fg.indexed.idx, ansi_index(colours & 0x0F))
        << when << ": " << column << "," << row;
    EXPECT_EQ(cell.bg.indexed.idx, ansi_index(colours >> 4))
        << when << ": " << column << "," << row;
  }

  std::unique_ptr<Presenter> presenter;
  std::vector<char> buffer;
  ByteSink sink{};
  std::string written;    // drained, not yet delivered
  std::string all_bytes;  // every byte delivered
  VTermTerminal terminal;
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
