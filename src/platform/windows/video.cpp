// The console in console mode: its modes while the program runs (modes.cpp), given back on every
// way out, and the display model drawn into the screen buffer (screen.cpp) with the Win32 calls
// here; in plain mode nothing is drawn. The cells go to the buffer as they are, not as escape
// sequences for the console's virtual-terminal mode: every Windows console takes them, the PC's
// attribute is the console's own, and there is no sequence for the console to parse back into
// the same cells. The output code page is left as it is: nothing the console shows passes
// through it.
#include <windows.h>

#include <algorithm>
#include <atomic>

#include "platform/pc/display_model.h"
#include "platform/pc/video_services.h"
#include "platform/process.h"
#include "platform/windows/host.h"
#include "platform/windows/modes.h"
#include "platform/windows/screen.h"

namespace symcheck {

static_assert(console_processed_input == ENABLE_PROCESSED_INPUT);
static_assert(console_line_input == ENABLE_LINE_INPUT);
static_assert(console_echo_input == ENABLE_ECHO_INPUT);
static_assert(console_window_input == ENABLE_WINDOW_INPUT);
static_assert(console_mouse_input == ENABLE_MOUSE_INPUT);
static_assert(console_virtual_terminal_input == ENABLE_VIRTUAL_TERMINAL_INPUT);
static_assert(console_processed_output == ENABLE_PROCESSED_OUTPUT);
static_assert(console_wrap_at_eol_output == ENABLE_WRAP_AT_EOL_OUTPUT);

namespace {

constexpr std::uint16_t standard_input = 0;
constexpr std::uint16_t standard_output = 1;

// --- The console's modes ---

ConsoleModes modes_found;
std::atomic<bool> held{false};

// --- The display ---

constexpr std::uint16_t cell_count = display_max_extent * display_max_extent;

constinit DisplayModel display = display_written_out_blank();
ConsoleScreen screen;
// The cells of a write as WriteConsoleOutputW takes them.
CHAR_INFO staged[cell_count];
bool buffer_found;  // in console mode, at the start: the display is drawn into it
COORD origin;  // the display's top left corner in the screen buffer

HANDLE output_handle() {
  return windows_handle(standard_output);
}

std::uint8_t model_extent(SHORT low, SHORT high) {
  const int extent = high - low + 1;
  return static_cast<std::uint8_t>(std::clamp(extent, 1, static_cast<int>(display_max_extent)));
}

SHORT buffer_column(int column) {
  return static_cast<SHORT>(origin.X + column);
}

SHORT buffer_row(int row) {
  return static_cast<SHORT>(origin.Y + row);
}

bool write_cells(void*, const ConsoleCell* cells, int stride, const ConsoleArea& area,
                 ConsoleArea& written) {
  const int width = area.right - area.left + 1;
  const int height = area.bottom - area.top + 1;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const ConsoleCell& cell = cells[(area.top + row) * stride + area.left + column];
      CHAR_INFO& out = staged[row * width + column];
      out.Char.UnicodeChar = static_cast<wchar_t>(cell.glyph);
      out.Attributes = cell.attribute;
    }
  }
  SMALL_RECT region{buffer_column(area.left), buffer_row(area.top), buffer_column(area.right),
                    buffer_row(area.bottom)};
  if (!WriteConsoleOutputW(output_handle(), staged,
                           COORD{static_cast<SHORT>(width), static_cast<SHORT>(height)},
                           COORD{0, 0}, &region)) {
    return false;
  }
  written = {region.Left - origin.X, region.Top - origin.Y, region.Right - origin.X,
             region.Bottom - origin.Y};
  return true;
}

bool set_cursor(void*, int column, int row) {
  return SetConsoleCursorPosition(output_handle(), COORD{buffer_column(column), buffer_row(row)});
}

// A console moves its window to follow the cursor of written text; where one does not, the window
// is moved here, so that it shows the display again.
void show_display_bottom(HANDLE output, const SMALL_RECT& window) {
  const SHORT bottom = buffer_row(screen.rows - 1);
  if (window.Top <= bottom && bottom <= window.Bottom) return;
  const SHORT height = static_cast<SHORT>(window.Bottom - window.Top);
  const SMALL_RECT moved{window.Left, static_cast<SHORT>(bottom - height), window.Right, bottom};
  SetConsoleWindowInfo(output, TRUE, &moved);
}

// Line ends written on the bottom row move the window down the buffer while it has rows below,
// then scroll the buffer's content; either way the cursor ends on the display's new bottom row.
bool feed_lines(void*, int lines) {
  static wchar_t feeds[display_max_extent];
  std::fill_n(feeds, lines, L'\n');
  const HANDLE output = output_handle();
  DWORD written = 0;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!SetConsoleCursorPosition(output, COORD{origin.X, buffer_row(screen.rows - 1)}) ||
      !WriteConsoleW(output, feeds, static_cast<DWORD>(lines), &written, nullptr) ||
      !GetConsoleScreenBufferInfo(output, &info)) {
    return false;
  }
  origin.Y = static_cast<SHORT>(std::max(0, info.dwCursorPosition.Y - (screen.rows - 1)));
  show_display_bottom(output, info.srWindow);
  return true;
}

void beep(void*) {
  static constexpr wchar_t bell[] = L"\a";
  DWORD written = 0;
  WriteConsoleW(output_handle(), bell, 1, &written, nullptr);
}

constexpr ConsoleOps console_ops{write_cells, set_cursor, feed_lines, beep, nullptr};

void before_scroll(const ScrollRequest& scroll) {
  if (!buffer_found) return;
  console_screen_before_scroll(screen, display, console_ops, scroll.lines, scroll.left, scroll.top,
                               scroll.right, scroll.bottom);
}

// Setting the cursor's low byte ends a direct write: a flush point.
constexpr VideoHooks hooks = {windows_display_flush, before_scroll, nullptr, nullptr, nullptr};

}  // namespace

void windows_console_take() {
  const HANDLE input = windows_handle(standard_input);
  const HANDLE output = output_handle();
  DWORD input_modes = 0;
  DWORD output_modes = 0;
  GetConsoleMode(input, &input_modes);
  GetConsoleMode(output, &output_modes);
  modes_found = {input_modes, output_modes};
  const ConsoleModes run = console_modes_for_run(modes_found);
  // Held before the change: a control event that gives the console back meanwhile restores it.
  held = true;
  SetConsoleMode(input, run.input);
  SetConsoleMode(output, run.output);
}

void windows_console_give_back() {
  if (!held.exchange(false)) return;
  SetConsoleMode(windows_handle(standard_input), modes_found.input);
  SetConsoleMode(output_handle(), modes_found.output);
}

void windows_display_start() {
  video_services_start(display, hooks);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  buffer_found = platform_console_mode() && GetConsoleScreenBufferInfo(output_handle(), &info);
  if (!buffer_found) {
    display_reset(display, DisplaySetup{});
    return;
  }
  origin = {info.srWindow.Left, info.srWindow.Top};
  DisplaySetup setup;
  setup.columns = model_extent(info.srWindow.Left, info.srWindow.Right);
  setup.rows = model_extent(info.srWindow.Top, info.srWindow.Bottom);
  display_reset(display, setup);
  console_screen_start(screen, setup.columns, setup.rows);
}

void windows_display_flush() {
  if (!buffer_found) return;
  if (windows_take_repaint_request()) console_screen_forget(screen);
  console_screen_flush(screen, display, console_ops);
}

}  // namespace symcheck
