// The console in console mode: its modes while the program runs, given back on every way out,
// and the display model drawn into the screen buffer. At each flush point the cells that differ
// from what the buffer shows go out in one WriteConsoleOutputW of the rectangle around them, the
// cursor with SetConsoleCursorPosition when it moved; in plain mode nothing is drawn. The cells
// go to the buffer as they are, not as escape sequences for the console's virtual-terminal mode:
// every Windows console takes them, the PC's attribute is the console's own, and there is no
// sequence for the console to parse back into the same cells.
#include <windows.h>

#include <algorithm>
#include <atomic>

#include "platform/pc/cp437.h"
#include "platform/pc/display_model.h"
#include "platform/pc/video_services.h"
#include "platform/process.h"
#include "platform/windows/host.h"

namespace symcheck {

namespace {

constexpr std::uint16_t standard_input = 0;
constexpr std::uint16_t standard_output = 1;
constexpr UINT pc_code_page = 437;
// The console shows the blink bit as a bright background; the PC's blink is not shown.
constexpr std::uint8_t shown_attribute_bits = 0x7F;
constexpr DWORD input_modes_cleared =
    ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_MOUSE_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT;
// Ctrl-C stays the control event for the break key; a change of size comes as an input record.
constexpr DWORD input_modes_set = ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT;
// What the run-time error line, written after the modes are given back, relies on as well.
constexpr DWORD output_modes = ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT;

// --- The console's modes ---

DWORD input_modes_found;
DWORD output_modes_found;
UINT code_page_found;
std::atomic<bool> held{false};

// --- The display ---

constexpr std::uint16_t cell_count = display_max_extent * display_max_extent;

constinit DisplayModel display = display_written_out_blank();
// What the screen buffer shows of the display, row by row with a stride of `columns`.
CHAR_INFO front[cell_count];
wchar_t glyphs[256];
bool buffer_found;  // in console mode, at the start: the display is drawn into it
bool front_known;  // the screen buffer holds what front says; a repaint forgets it
COORD origin;      // the display's top left corner in the screen buffer
std::uint8_t columns;
std::uint8_t rows;
CursorPosition cursor_shown;
bool cursor_known;
std::uint32_t beeps_presented;

HANDLE output_handle() {
  return host_handle(standard_output);
}

// Every glyph of code page 437 lies in the basic plane: one UTF-16 unit each.
void make_glyphs() {
  for (int code = 0; code < 256; ++code) {
    glyphs[code] = static_cast<wchar_t>(cp437_code_point(static_cast<std::uint8_t>(code)));
  }
}

std::uint8_t model_extent(SHORT low, SHORT high) {
  const int extent = high - low + 1;
  return static_cast<std::uint8_t>(std::clamp(extent, 1, static_cast<int>(display_max_extent)));
}

bool same(const CHAR_INFO& a, const CHAR_INFO& b) {
  return a.Char.UnicodeChar == b.Char.UnicodeChar && a.Attributes == b.Attributes;
}

// The rectangle of cells that differ from what the screen buffer shows, taken into front.
struct ChangedCells {
  int left = display_max_extent;
  int top = display_max_extent;
  int right = -1;
  int bottom = -1;
  bool any() const { return right >= 0; }
  void add(int column, int row) {
    left = std::min(left, column);
    right = std::max(right, column);
    top = std::min(top, row);
    bottom = std::max(bottom, row);
  }
};

ChangedCells take_changes() {
  ChangedCells changed;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const CharAndAttribute cell =
          display_cell(display, static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row));
      CHAR_INFO shown{};
      shown.Char.UnicodeChar = glyphs[cell.character];
      shown.Attributes = static_cast<WORD>(cell.attribute & shown_attribute_bits);
      CHAR_INFO& held_cell = front[row * columns + column];
      if (front_known && same(held_cell, shown)) continue;
      held_cell = shown;
      changed.add(column, row);
    }
  }
  return changed;
}

void draw_cells() {
  const ChangedCells changed = take_changes();
  front_known = true;
  if (!changed.any()) return;
  SMALL_RECT region{
      static_cast<SHORT>(origin.X + changed.left), static_cast<SHORT>(origin.Y + changed.top),
      static_cast<SHORT>(origin.X + changed.right), static_cast<SHORT>(origin.Y + changed.bottom)};
  WriteConsoleOutputW(output_handle(), front, COORD{columns, rows},
                      COORD{static_cast<SHORT>(changed.left), static_cast<SHORT>(changed.top)},
                      &region);
}

void place_cursor() {
  const CursorPosition cursor = display_cursor(display);
  if (cursor_known && cursor.column == cursor_shown.column && cursor.row == cursor_shown.row) {
    return;
  }
  const auto column = std::min<int>(cursor.column, columns - 1);
  const auto row = std::min<int>(cursor.row, rows - 1);
  SetConsoleCursorPosition(output_handle(), COORD{static_cast<SHORT>(origin.X + column),
                                                  static_cast<SHORT>(origin.Y + row)});
  cursor_shown = cursor;
  cursor_known = true;
}

void sound_beeps() {
  static constexpr wchar_t bell[] = L"\a";
  for (; beeps_presented < display.beeps; ++beeps_presented) {
    DWORD written = 0;
    WriteConsoleW(output_handle(), bell, 1, &written, nullptr);
  }
}

// Setting the cursor's low byte ends a direct write: a flush point.
constexpr VideoHooks hooks = {host_display_flush, nullptr, nullptr, nullptr, nullptr};

}  // namespace

void console_take() {
  const HANDLE input = host_handle(standard_input);
  const HANDLE output = output_handle();
  GetConsoleMode(input, &input_modes_found);
  GetConsoleMode(output, &output_modes_found);
  code_page_found = GetConsoleOutputCP();
  // Held before the change: a control event that gives the console back meanwhile restores it.
  held = true;
  SetConsoleMode(input, (input_modes_found & ~input_modes_cleared) | input_modes_set);
  SetConsoleMode(output, output_modes);
  SetConsoleOutputCP(pc_code_page);
}

void console_give_back() {
  if (!held.exchange(false)) return;
  SetConsoleMode(host_handle(standard_input), input_modes_found);
  SetConsoleMode(output_handle(), output_modes_found);
  SetConsoleOutputCP(code_page_found);
}

void host_display_start() {
  video_services_start(display, hooks);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  buffer_found = platform_console_mode() && GetConsoleScreenBufferInfo(output_handle(), &info);
  if (!buffer_found) {
    display_reset(display, DisplaySetup{});
    return;
  }
  make_glyphs();
  origin = {info.srWindow.Left, info.srWindow.Top};
  columns = model_extent(info.srWindow.Left, info.srWindow.Right);
  rows = model_extent(info.srWindow.Top, info.srWindow.Bottom);
  DisplaySetup setup;
  setup.columns = columns;
  setup.rows = rows;
  display_reset(display, setup);
  front_known = false;
  cursor_known = false;
  beeps_presented = 0;
}

void host_display_flush() {
  if (!buffer_found) return;
  if (host_take_repaint_request()) {
    front_known = false;
    cursor_known = false;
  }
  display_forget_scrolls(display);
  draw_cells();
  place_cursor();
  sound_beeps();
}

}  // namespace symcheck
