// The host display: the video services on a display model in static storage. In console mode a
// presenter brings the terminal up to the model at every flush point, with one write(2) each;
// in plain mode nothing is drawn.
#include "platform/posix/video.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

#include "platform/pc/display_model.h"
#include "platform/posix/events.h"
#include "platform/terminal/presenter.h"
#include "platform/video_bios.h"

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
bool presenting;
bool terminal_lost;  // a write failed: nothing more is drawn

// Every byte, through EINTR and short writes; a terminal that takes none stops the drawing.
void write_out(ByteSink& bytes) {
  std::uint32_t done = 0;
  while (done < bytes.length && !terminal_lost) {
    const ssize_t written = write(terminal_fd, bytes.bytes + done, bytes.length - done);
    if (written > 0) {
      done += static_cast<std::uint32_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else {
      terminal_lost = true;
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

bool contains_ignoring_case(const char* text, const char* part) {
  for (; *text != '\0'; ++text) {
    const char* a = text;
    const char* b = part;
    while (*a != '\0' && *b != '\0' && (*a | 0x20) == (*b | 0x20)) {
      ++a;
      ++b;
    }
    if (*b == '\0') return true;
  }
  return false;
}

// The locale that decides the character set: the first of these that is set.
bool locale_is_utf8() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') {
      return contains_ignoring_case(value, "utf-8") || contains_ignoring_case(value, "utf8");
    }
  }
  return false;
}

bool drawing() {
  return presenting && !terminal_lost;
}

}  // namespace

void host_display_start(bool console_mode) {
  presenting = console_mode;
  terminal_lost = false;
  if (!console_mode) {
    display_reset(display, DisplaySetup{});
    return;
  }
  const TerminalSize size = terminal_size();
  DisplaySetup setup;
  setup.columns = model_extent(size.columns);
  setup.rows = model_rows(size.rows);
  display_reset(display, setup);
  presenter_start(presenter, size.columns, size.rows, locale_is_utf8(), size.known);
  sink = {output, output_bytes, 0, write_out, nullptr, false};
}

void host_display_flush() {
  if (!drawing()) return;
  if (host_take_repaint_request()) {
    const TerminalSize size = terminal_size();
    presenter_resize(presenter, size.columns, size.rows, size.known);
  }
  presenter_flush(presenter, display, sink);
  write_out(sink);
}

VideoModeInfo bios_get_video_mode() {
  return {display_mode(display), display_columns(display)};
}

void bios_set_video_mode(std::uint8_t mode) {
  display_set_mode(display, mode);
}

std::uint8_t bios_get_font_rows(std::uint8_t row_field) {
  return display_font_rows(display, row_field);
}

CharAndAttribute bios_read_char_and_attribute() {
  return display_read_at_cursor(display);
}

CursorPosition bios_read_cursor() {
  return display_cursor(display);
}

void bios_set_cursor(CursorPosition position) {
  display_set_cursor(display, position);
}

void bios_write_char_and_attribute(std::uint8_t character, std::uint8_t attribute) {
  display_write_at_cursor(display, character, attribute);
}

void bios_teletype(std::uint8_t character) {
  display_teletype(display, character);
}

// A line that the scroll would take away before the terminal has shown it is drawn first (into
// the same buffer, written at the next flush point).
void bios_scroll_up(std::uint8_t lines, std::uint8_t attribute, std::uint8_t left, std::uint8_t top,
                    std::uint8_t right, std::uint8_t bottom) {
  if (drawing() &&
      presenter_scroll_needs_drawing(presenter, display, lines, left, top, right, bottom)) {
    presenter_draw(presenter, display, sink);
  }
  display_scroll_up(display, lines, attribute, left, top, right, bottom);
}

std::uint8_t bda_read_byte(std::uint16_t offset) {
  return display_bda_read_byte(display, offset);
}

std::uint16_t bda_read_word(std::uint16_t offset) {
  return display_bda_read_word(display, offset);
}

void bda_write_byte(std::uint16_t offset, std::uint8_t value) {
  display_bda_write_byte(display, offset, value);
}

void bda_write_word(std::uint16_t offset, std::uint16_t value) {
  display_bda_write_word(display, offset, value);
}

void video_store_cell(std::uint16_t segment, std::uint32_t offset, std::uint8_t character,
                      std::uint8_t attribute) {
  display_store_segment_cell(display, segment, offset, {character, attribute});
}

// Setting the cursor's low byte ends a direct write: a flush point, after which a break that came
// meanwhile is dispatched, so that the console output's break check stops right behind it.
void port_out(std::uint16_t port, std::uint8_t value) {
  if (!display_port_out(display, port, value)) return;
  host_display_flush();
  host_dispatch_pending_events();
}

std::uint8_t port_in(std::uint16_t port) {
  return display_port_in(display, port);
}

// No bus to wait for, and no handler of a signal from outside touches the display model (they
// record events, or give the terminal back and end or stop the process), so there is nothing to
// hold off while a cell is stored.
void io_delay() {}
void disable_interrupts() {}
void enable_interrupts() {}

}  // namespace symcheck
