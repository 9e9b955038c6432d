// The host display: the display model in static storage that the video services act on. In
// console mode a presenter brings the terminal up to the model at every flush point, with one
// write(2) each; in plain mode nothing is drawn.
#include "platform/posix/video.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

#include "platform/pc/display_model.h"
#include "platform/pc/host_events.h"
#include "platform/pc/video_services.h"
#include "platform/posix/events.h"
#include "platform/posix/output.h"
#include "platform/posix/terminal.h"
#include "platform/process.h"
#include "platform/terminal/charset.h"
#include "platform/terminal/presenter.h"

namespace symcheck {
namespace {

constexpr int terminal_fd = 1;
constexpr std::uint16_t fallback_columns = 80;
constexpr std::uint16_t fallback_rows = 25;
constexpr std::uint32_t output_bytes = 64 * 1024;

// Blank in the program's image: the reset at the start leaves its cells as they are, so only the
// pages of cells that are written cost memory. It fills whole blocks of the size the kernel maps
// around a page of a file that is read, so that no other variable's page brings its cells in.
constexpr std::size_t fault_around_bytes = 64 * 1024;
struct alignas(fault_around_bytes) ImageDisplay {
  DisplayModel model;
};
constinit ImageDisplay image{display_written_out_blank()};
DisplayModel& display = image.model;
Presenter presenter;
char output[output_bytes];
ByteSink sink;
bool terminal_lost;       // the terminal failed (hung up): nothing more is drawn
bool picture_incomplete;  // output was given up: the next flush draws the whole screen again

// Every byte, however slowly the terminal takes them (output.h says what ends the wait). The
// wait for room wakes for signals too; what they ask for is dispatched at the next dispatch
// point, once the flush is over, since the dispatch may draw again itself.
void write_out(ByteSink& bytes) {
  if (!terminal_lost && bytes.length > 0) {
    const OutputWaiting waiting{posix_wake_fd(), posix_clear_wake, false};
    const OutputResult result = posix_output_write(terminal_fd, bytes.bytes, bytes.length, waiting);
    if (result.error != 0) {
      terminal_lost = true;
    } else if (result.written < bytes.length) {
      picture_incomplete = true;
    }
  }
  bytes.length = 0;
}

std::uint16_t extent_from_environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return 0;
  unsigned extent = 0;
  for (; *value >= '0' && *value <= '9' && extent <= UINT16_MAX; ++value) {
    extent = extent * 10 + static_cast<unsigned>(*value - '0');
  }
  return *value == '\0' ? static_cast<std::uint16_t>(std::min<unsigned>(extent, UINT16_MAX)) : 0;
}

std::uint16_t first_nonzero(std::uint16_t size, const char* variable, std::uint16_t fallback) {
  if (size != 0) return size;
  const std::uint16_t from_environment = extent_from_environment(variable);
  return from_environment != 0 ? from_environment : fallback;
}

struct TerminalSize {
  std::uint16_t columns;
  std::uint16_t rows;
  bool known;  // both reported by the terminal, not taken from LINES, COLUMNS or the fallback
};

TerminalSize terminal_size() {
  winsize size{};
  if (ioctl(terminal_fd, TIOCGWINSZ, &size) != 0) size = {};
  return {first_nonzero(size.ws_col, "COLUMNS", fallback_columns),
          first_nonzero(size.ws_row, "LINES", fallback_rows), size.ws_col != 0 && size.ws_row != 0};
}

std::uint8_t model_extent(std::uint16_t terminal_extent) {
  return static_cast<std::uint8_t>(std::min<std::uint16_t>(terminal_extent, display_max_extent));
}

// The font service reports the rows less one, and 0 reads as a display without the service, so
// a model of one row would be taken for 25: a terminal of one row shows a view of 25 rows.
std::uint8_t model_rows(std::uint16_t terminal_rows) {
  return terminal_rows < 2 ? fallback_rows : model_extent(terminal_rows);
}

// Only while the terminal is held: not while the program is stopped, nor in the background.
bool drawing() {
  return platform_console_mode() && !terminal_lost && posix_terminal_held();
}

// A line that the scroll would take away before the terminal has shown it is drawn first (into
// the same buffer, written at the next flush point).
void draw_before_scroll(const ScrollRequest& scroll) {
  if (drawing() && presenter_scroll_needs_drawing(presenter, display, scroll.lines, scroll.left,
                                                  scroll.top, scroll.right, scroll.bottom)) {
    presenter_draw(presenter, display, sink);
  }
}

// The end of a direct write: a flush point, after which a break that came meanwhile is
// dispatched, so that the console output's break check stops right behind it.
void end_direct_write() {
  posix_display_flush();
  dispatch_host_events();
}

constexpr VideoHooks hooks = {end_direct_write, draw_before_scroll, nullptr, nullptr, nullptr};

}  // namespace

void posix_display_start() {
  terminal_lost = false;
  picture_incomplete = false;
  video_services_start(display, hooks);
  if (!platform_console_mode()) {
    display_reset(display, DisplaySetup{});
    return;
  }
  const TerminalSize size = terminal_size();
  DisplaySetup setup;
  setup.columns = model_extent(size.columns);
  setup.rows = model_rows(size.rows);
  display_reset(display, setup);
  presenter_start(presenter, size.columns, size.rows, charset_of_environment() == Charset::utf8,
                  size.known);
  sink = {output, output_bytes, 0, write_out, nullptr, false};
}

void posix_display_flush() {
  if (!drawing()) return;
  if (posix_take_repaint_request()) {
    const TerminalSize size = terminal_size();
    presenter_resize(presenter, size.columns, size.rows, size.known);
  } else if (picture_incomplete) {
    presenter_request_repaint(presenter);
  }
  picture_incomplete = false;
  presenter_flush(presenter, display, sink);
  write_out(sink);
}

}  // namespace symcheck
