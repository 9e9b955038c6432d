// The screen writer: the screen state settled at start, and the two writers, put_char through the
// display services and direct_write into the text video memory, with one visible behaviour.
#include "console/screen_writer.h"

#include "platform/video_bios.h"
#include "runtime/static_state.h"

namespace symcheck {

SYMCHECK_ZEROED_AT_START std::uint8_t text_attr;
SYMCHECK_ZEROED_AT_START Window window;
SYMCHECK_ZEROED_AT_START std::uint8_t retrace_wait;

namespace {

enum ActingCode : std::uint8_t {
  bel = 7,  // beep
  bs = 8,   // one column left, erasing nothing
  lf = 10,  // one row down, keeping the column
  cr = 13,  // to the window's left column
};

constexpr std::uint8_t last_colour_text_mode = 3;
constexpr std::uint8_t mono_text_mode = 7;
constexpr std::uint8_t replacement_mode = 3;
constexpr std::uint8_t video_option_bit0 = 0x01;
constexpr std::uint8_t rows_without_font_service = 25;
constexpr std::uint8_t attribute_without_blink = 0x7F;
constexpr std::uint8_t blank_all_lines = 0;
constexpr std::uint8_t one_line = 1;

bool is_colour_text_mode(std::uint8_t mode) {
  return mode <= last_colour_text_mode;
}

bool is_acting_code(std::uint8_t character) {
  return character == bel || character == bs || character == lf || character == cr;
}

// Step 1 of the start: a mode that is not text is replaced by mode 3.
void settle_video_mode() {
  const std::uint8_t mode = bios_get_video_mode().mode;
  if (mode == mono_text_mode || is_colour_text_mode(mode)) return;
  bda_write_byte(bda_video_options, bda_read_byte(bda_video_options) & ~video_option_bit0);
  bios_set_video_mode(replacement_mode);
}

// One row down, or the window up one line when the row is its bottom one.
void next_line(std::uint8_t& row) {
  if (row + 1 <= window.bottom) {
    ++row;
    return;
  }
  bios_scroll_up(one_line, text_attr, window.left, window.top, window.right, window.bottom);
}

// x + 1, and at the right column's end back to the left column of the next line.
void advance(CursorPosition& at) {
  if (at.column + 1 > window.right) {
    at.column = window.left;
    next_line(at.row);
  } else {
    ++at.column;
  }
}

// What BEL, BS, CR and LF do to the cursor (x, y), the same for both writers.
void act_on(std::uint8_t code, CursorPosition& at) {
  switch (code) {
    case bel: bios_teletype(bel); break;
    case bs:
      if (at.column != window.left) --at.column;
      break;
    case cr: at.column = window.left; break;
    case lf: next_line(at.row); break;
    default: break;
  }
}

// Characters bound for consecutive cells of one row, from a start cell.
struct Run {
  const std::uint8_t* characters;
  std::uint16_t length;
  CursorPosition start;
};

std::uint16_t crt_index_port() {
  return bda_read_word(bda_crt_index_port);
}

// Waits for the start of a horizontal retrace and leaves interrupts disabled, so the store that
// follows falls into the retrace.
void wait_for_retrace() {
  const std::uint16_t status_port = crt_index_port() + crt_status_offset;
  while ((port_in(status_port) & crt_status_retrace) != 0) {
  }
  disable_interrupts();
  while ((port_in(status_port) & crt_status_retrace) == 0) {
  }
}

void store_run(const Run& run) {
  if (run.length == 0) return;
  const std::uint8_t columns = bda_read_byte(bda_columns);
  const std::uint16_t segment =
      bda_read_byte(bda_video_mode) == mono_text_mode ? video_segment_mono : video_segment_colour;
  std::uint32_t offset =
      2u * (static_cast<std::uint32_t>(run.start.row) * columns + run.start.column);
  for (std::uint16_t index = 0; index < run.length; ++index, offset += 2) {
    if (retrace_wait != 0) wait_for_retrace();
    video_store_cell(segment, offset, run.characters[index], text_attr);
    if (retrace_wait != 0) enable_interrupts();
  }
}

CursorPosition cursor_from_bda() {
  const std::uint16_t word = bda_read_word(bda_cursor_page0);
  return {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8)};
}

void write_crt_register(std::uint16_t index_port, std::uint8_t number, std::uint8_t value) {
  port_out(index_port, number);
  io_delay();
  port_out(index_port + 1, value);
}

// The cursor word, then the CRT controller's cursor location, high byte first.
void move_cursor_directly(CursorPosition at) {
  bda_write_word(bda_cursor_page0, static_cast<std::uint16_t>(at.row << 8 | at.column));
  const std::uint16_t cell =
      static_cast<std::uint16_t>(at.row * bda_read_byte(bda_columns) + at.column);
  const std::uint16_t index_port = crt_index_port();
  write_crt_register(index_port, crt_cursor_location_high, static_cast<std::uint8_t>(cell >> 8));
  io_delay();
  write_crt_register(index_port, crt_cursor_location_low, static_cast<std::uint8_t>(cell));
}

}  // namespace

void screen_start() {
  settle_video_mode();
  const VideoModeInfo video = bios_get_video_mode();
  const std::uint8_t row_field = bios_get_font_rows(0);
  std::uint8_t bottom_row;
  if (row_field == 0) {
    bottom_row = rows_without_font_service - 1;
    retrace_wait = is_colour_text_mode(video.mode) ? 1 : 0;
  } else {
    bottom_row = row_field;
    retrace_wait = 0;
  }
  window = {0, 0, static_cast<std::uint8_t>(video.columns - 1), bottom_row};
  text_attr = bios_read_char_and_attribute().attribute & attribute_without_blink;
}

void clear_window() {
  bios_scroll_up(blank_all_lines, text_attr, window.left, window.top, window.right, window.bottom);
  bios_set_cursor({window.left, window.top});
}

void put_char(std::uint8_t character) {
  CursorPosition at = bios_read_cursor();
  if (is_acting_code(character)) {
    act_on(character, at);
  } else {
    bios_write_char_and_attribute(character, text_attr);
    advance(at);
  }
  bios_set_cursor(at);
}

void put_crlf() {
  put_char(cr);
  put_char(lf);
}

void direct_write(const std::uint8_t* characters, std::uint16_t count) {
  CursorPosition at = cursor_from_bda();
  Run run{characters, 0, at};
  for (std::uint16_t index = 0; index < count; ++index) {
    const std::uint8_t character = characters[index];
    if (is_acting_code(character)) {
      store_run(run);
      act_on(character, at);
      run = {characters + index + 1, 0, at};
      continue;
    }
    ++run.length;
    if (at.column + 1 > window.right) {
      store_run(run);
      next_line(at.row);
      at.column = window.left;
      run = {characters + index + 1, 0, at};
    } else {
      ++at.column;
    }
  }
  store_run(run);
  move_cursor_directly(at);
}

}  // namespace symcheck
