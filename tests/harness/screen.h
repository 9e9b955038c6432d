// A terminal's screen, drawn by libvterm from the bytes a program writes: rows of text in UTF-8,
// cells with their colours, the cursor, the lines scrolled off the top, the bells; and the
// comparison of what it shows with an expected screen.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace harness {

struct ScreenCursor {
  int row = 0;
  int column = 0;
  bool operator==(const ScreenCursor&) const = default;
};

// A colour as the terminal holds it: its own default, or an index of its palette.
inline constexpr int default_colour = -1;
inline constexpr int direct_colour = -2;  // given as red, green and blue

struct Cell {
  std::uint32_t character = ' ';  // a blank for an empty cell
  int foreground = default_colour;
  int background = default_colour;
};

// What a screen should show: its rows from the top (trailing blanks left out; rows not listed
// are blank) and, when given, the cursor.
struct ExpectedScreen {
  std::vector<std::string> rows = {};
  std::optional<ScreenCursor> cursor = {};
};

class Screen {
 public:
  Screen(int rows, int columns);
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  void feed(std::string_view bytes);
  void resize(int rows, int columns);
  // The bytes the terminal sends back (answers to queries), as a terminal writes them to its
  // input; nothing is sent when unset.
  void on_reply(std::function<void(std::string_view)> reply) { reply_ = std::move(reply); }

  int rows() const;
  int columns() const;
  std::string row(int r) const;  // the row's text in UTF-8, trailing blanks removed
  std::string text() const;      // all rows, each followed by '\n'
  std::vector<std::string> all_rows() const;
  Cell cell(int row, int column) const;
  ScreenCursor cursor() const;
  int count(const std::string& text) const;  // how often the text stands on the rows
  std::uint32_t character(int row, int column) const { return cell(row, column).character; }
  // The lines pushed off the top, trailing blanks removed; or each at the width it had.
  std::vector<std::string> scrollback() const;
  const std::vector<std::string>& scrollback_rows() const { return scrollback_; }
  int bells() const { return bells_; }
  bool cursor_visible() const { return cursor_visible_; }

  // The rows and cursor that differ from the expected ones, one line each; "" when none does.
  std::string differences(const ExpectedScreen& expected) const;

 private:
  std::string padded_row(int r) const;
  static int push_line(int columns, const void* cells, void* user);
  static int ring(void* user);
  static int set_property(int property, const void* value, void* user);
  static void output(const char* bytes, std::size_t length, void* user);

  VTerm* terminal_;
  VTermScreen* screen_;
  std::vector<std::string> scrollback_;
  int bells_ = 0;
  bool cursor_visible_ = true;
  std::function<void(std::string_view)> reply_;
  struct Callbacks;
  Callbacks* callbacks_;
};

// Code points as UTF-8.
void append_utf8(std::string& out, std::uint32_t code_point);

// The rows that differ from the expected ones (rows beyond those listed are blank), one line
// each; "" when none does.
std::string rows_differences(const std::vector<std::string>& shown,
                             const std::vector<std::string>& expected);

// Rows with a line end after each, for a failure message.
std::string joined(const std::vector<std::string>& rows);

}  // namespace harness
