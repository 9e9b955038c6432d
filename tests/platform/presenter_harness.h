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
#include "platform/cp437.h"
#include "platform/display_model.h"
#include "platform/memory/memory_display.h"
#include "platform/presenter.h"

namespace symcheck::testing {

// Feeds a presenter's output to libvterm and checks that the resulting screen matches the
// in-memory display model. Bytes go from the presenter into the rig's sink, are drained into a
// string, and are delivered to the terminal, whose cells, colours and cursor are then compared
// with the model. The free functions work out what a terminal ought to show for a character code
// or colour. A test draws, calls flush or deliver, and only then compares, since until delivery
// the terminal still has the old screen.
inline std::uint32_t decode_utf8(const char* bytes, int length) {
  const auto first = static_cast<unsigned char>(bytes[0]);
  if (length == 1) return first;
  // A three-byte lead carries four payload bits and a two-byte lead five; each later byte adds
  // six. C3 A9 gives 3, then 3 << 6 | 29h = E9h. Four-byte sequences are not handled.
  std::uint32_t code_point = first & (length == 3 ? 0x0F : 0x1F);
  for (int index = 1; index < length; ++index) {
    code_point = code_point << 6 | (static_cast<unsigned char>(bytes[index]) & 0x3F);
  }
  return code_point;
}

// The character a terminal should show for a code.
inline std::uint32_t shown_character(std::uint8_t code, bool utf8) {
  // Without UTF-8 only printable ASCII passes unchanged; control codes, 7Fh and the upper half are
  // all expected as "?".
  if (!utf8) return code >= 0x20 && code <= 0x7E ? code : '?';
  const Utf8Glyph glyph = cp437_glyph(code);
  return decode_utf8(glyph.bytes, glyph.length);
}

// The PC's colour order to the ANSI one.
inline int ansi_index(int pc_colour) {
  // The two orders swap the red and blue bits, so blue is 1 on the PC and 4 in ANSI. The intensity
  // bit is carried over: 9 becomes 12.
  static constexpr int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return ansi[pc_colour & 7] + (pc_colour & 8);
}

// Owns one libvterm instance and collects what its screen does not keep: scrolled-off lines and
// bells. libvterm holds pointers to this object and its callback table, so the object must stay at
// one address; the deleted copy operations also prevent a double free.
class VTermTerminal {
 public:
  VTermTerminal(int rows, int columns) : terminal_(vterm_new(rows, columns)) {
    vterm_set_utf8(terminal_, 1);
    screen_ = vterm_obtain_screen(terminal_);
    callbacks_.sb_pushline = &VTermTerminal::push_line;
    callbacks_.bell = &VTermTerminal::ring;
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    // A hard reset, done before the first feed, so that the screen starts out blank.
    vterm_screen_reset(screen_, 1);
  }
  // The screen belongs to the terminal and is released with it.
  ~VTermTerminal() { vterm_free(terminal_); }
  VTermTerminal(const VTermTerminal&) = delete;
  VTermTerminal& operator=(const VTermTerminal&) = delete;

  void feed(std::string_view bytes) { vterm_input_write(terminal_, bytes.data(), bytes.size()); }
  void resize(int rows, int columns) { vterm_set_size(terminal_, rows, columns); }

  VTermScreenCell cell(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
    return cell;
  }
  std::uint32_t character(int row, int column) const {
    const std::uint32_t character = cell(row, column).chars[0];
    // libvterm reports a cell that was never written or was erased as 0; reading it as a space
    // makes it equal to a written blank.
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

 private:
  // libvterm passes back the pointer registered in the constructor, through which this static
  // function reaches the object. Returning 1 reports the line as handled.
  static int push_line(int columns, const VTermScreenCell* cells, void* user) {
    std::string text;
    for (int column = 0; column < columns; ++column) {
      const std::uint32_t shown = cells[column].chars[0];
      text += shown == 0 ? ' ' : shown < 0x80 ? static_cast<char>(shown) : '#';
    }
    static_cast<VTermTerminal*>(user)->scrollback.push_back(text);
    return 1;
  }
  static int ring(void* user) {
    ++static_cast<VTermTerminal*>(user)->bells;
    return 1;
  }

  VTerm* terminal_;
  VTermScreen* screen_;
  VTermScreenCallbacks callbacks_{};
};

// Joins display, presenter, sink and terminal for one test. The sink's context is the rig's own
// address, so a rig cannot be moved once built; its terminal member already rules out copying.
struct PresenterRig {
  explicit PresenterRig(const DisplaySetup& setup, bool utf8 = true)
      : presenter(std::make_unique<Presenter>()),
        buffer(4096),
        terminal(setup.rows, setup.columns),
        terminal_columns(setup.columns),
        terminal_rows(setup.rows) {
    // The model is reset to the setup first, then the presenter is started at the same size, and
    // only then are the two attached.
    memory_display_reset(setup);
    presenter_start(*presenter, setup.columns, setup.rows, utf8);
    sink = {buffer.data(), static_cast<std::uint32_t>(buffer.size()), 0, &PresenterRig::drain, this,
            false};
    memory_display_attach(*presenter, sink);
  }

  // Everything the presenter wrote since the last call, passed on to the terminal.
  std::string deliver() {
    // Takes what still sits in the sink's buffer; earlier bytes may already be in written from
    // drains during drawing.
    drain(sink);
    std::string bytes;
    // Leaves written empty, so that the next call returns only newer bytes.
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
    // The terminal changes size before the presenter is told, as a real one does. The model keeps
    // its size, so the two may differ from here on.
    terminal.resize(rows, columns);
    presenter_resize(*presenter, columns, rows);
  }

  // libvterm's screen equals the model where the terminal shows it, and is blank beyond it.
  void expect_terminal_shows_model(const std::string& when) const {
    const DisplayModel& display = memory_display_model();
    const int columns = display_columns(display);
    for (int row = 0; row < terminal_rows; ++row) {
      for (int column = 0; column < terminal_columns; ++column) {
        // After a resize the terminal can be larger than the model; cells outside the model must
        // be blank in the default colours.
        const bool in_model = row < display.rows && column < columns;
        const CharAndAttribute cell = in_model
                                          ? display_cell(display, static_cast<std::uint8_t>(column),
                                                         static_cast<std::uint8_t>(row))
                                          : CharAndAttribute{' ', 0x07};
        const std::uint32_t expected = shown_character(cell.character, presenter->utf8);
        ASSERT_EQ(terminal.character(row, column), expected)
            << when << ": cell " << column << "," << row << " code " << int{cell.character}
            << "\nterminal row: " << terminal.ascii_row(row, terminal_columns);
        expect_colours(terminal.cell(row, column), cell.attribute, when, column, row);
      }
    }
    const CursorPosition cursor = display_cursor(display);
    const VTermPos shown = terminal.cursor();
    // The expected cursor is held inside both model and terminal: column 50 of an 80-column model
    // on a 40-column terminal is expected at 39.
    EXPECT_EQ(shown.col, std::min<int>(cursor.column, std::min<int>(columns, terminal_columns) - 1))
        << when;
    EXPECT_EQ(shown.row, std::min<int>(cursor.row, std::min<int>(display.rows, terminal_rows) - 1))
        << when;
  }

  static void expect_colours(const VTermScreenCell& cell, std::uint8_t attribute,
                             const std::string& when, int column, int row) {
    // Drops bit 7, so an attribute is checked for its colours only, and 87h counts as 07h.
    const int colours = attribute & 0x7F;
    // Light grey on black must come out as the terminal's own default colours, not as indices 7
    // and 0.
    if (colours == 0x07) {
      EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_FG(&cell.fg)) << when << ": " << column << "," << row;
      EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_BG(&cell.bg)) << when << ": " << column << "," << row;
      return;
    }
    // The index may only be read once the colour is known to be an indexed one, so these stop the
    // check on failure.
    ASSERT_TRUE(VTERM_COLOR_IS_INDEXED(&cell.fg)) << when << ": " << column << "," << row;
    ASSERT_TRUE(VTERM_COLOR_IS_INDEXED(&cell.bg)) << when << ": " << column << "," << row;
    // Attribute 1Eh expects foreground 11 (PC 14) and background 4 (PC 1).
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
  // Serves both as the sink's callback and as deliver's last step. Setting the length to 0 hands
  // the buffer back for reuse; without it the same bytes would be appended again.
  static void drain(ByteSink& full) {
    auto* rig = static_cast<PresenterRig*>(full.context);
    rig->written.append(full.bytes, full.length);
    full.length = 0;
  }
};

// The length is passed as 16 bits, so text must be shorter than 65536 bytes.
inline void write_text(std::string_view text) {
  direct_write(reinterpret_cast<const std::uint8_t*>(text.data()),
               static_cast<std::uint16_t>(text.size()));
}

}  // namespace symcheck::testing
