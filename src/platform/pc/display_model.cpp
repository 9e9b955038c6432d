// The PC's text display as data, and the interrupt-10h services as operations on it.
#include "platform/pc/display_model.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace symcheck {
namespace {

constexpr std::uint8_t bel = 7;
constexpr std::uint8_t bs = 8;
constexpr std::uint8_t lf = 10;
constexpr std::uint8_t cr = 13;
constexpr std::uint8_t rows_after_mode_set = 25;
constexpr std::uint8_t crt_register_mask = crt_register_count - 1;
constexpr std::uint16_t crt_data_offset = 1;
constexpr std::uint8_t floating_bus = 0xFF;

std::uint8_t text_columns_of_mode(std::uint8_t mode, std::uint8_t columns) {
  switch (mode) {
    case 0x00:
    case 0x01:
    case 0x04:
    case 0x05:
    case 0x0D:
    case 0x13: return 40;
    case 0x02:
    case 0x03:
    case 0x06:
    case 0x07:
    case 0x0E:
    case 0x0F:
    case 0x10:
    case 0x11:
    case 0x12: return 80;
    default: return columns;
  }
}

bool is_mono_mode(std::uint8_t mode) {
  return mode == video_mode_mono_text;
}

std::uint16_t segment_of_mode(std::uint8_t mode) {
  return is_mono_mode(mode) ? video_segment_mono : video_segment_colour;
}

int segment_index(std::uint16_t segment) {
  return segment == video_segment_mono ? display_mono : display_colour;
}

std::uint32_t cell_offset(const DisplayModel& display, std::uint8_t column, std::uint8_t row) {
  return 2u * (static_cast<std::uint32_t>(row) * display_columns(display) + column);
}

// Writes out the blanks that the cells before `end` stand for: one cell, then copies of what is
// written, doubling, since a whole segment is filled when its memory is first handed out.
void fill_blanks(DisplayModel& display, int which, std::uint32_t end) {
  DisplaySegment& segment = display.segments[which];
  if (segment.stored >= end) return;
  std::uint8_t* const first = display.memory[which] + segment.stored;
  const std::uint32_t length = end - segment.stored;
  first[0] = blank_character;
  first[1] = segment.blank_attribute;
  for (std::uint32_t filled = 2; filled < length;) {
    const std::uint32_t copied = std::min(filled, length - filled);
    std::memcpy(first + filled, first, copied);
    filled += copied;
  }
  segment.stored = end;
}

void blank_segment(DisplayModel& display, int which, std::uint8_t attribute) {
  DisplaySegment& segment = display.segments[which];
  if (segment.holds_blanks && segment.blank_attribute == attribute) return;
  segment.holds_blanks = false;
  segment.stored = 0;
  segment.blank_attribute = attribute;
  if (segment.handed_out) fill_blanks(display, which, display_segment_bytes);
}

void store_cell(DisplayModel& display, std::uint8_t column, std::uint8_t row,
                CharAndAttribute cell) {
  const std::uint32_t offset = cell_offset(display, column, row);
  if (offset + 1 >= display_segment_bytes) return;
  const int which = display_current_segment(display);
  DisplaySegment& segment = display.segments[which];
  segment.holds_blanks = false;
  fill_blanks(display, which, offset);
  display.memory[which][offset] = cell.character;
  display.memory[which][offset + 1] = cell.attribute;
  segment.stored = std::max(segment.stored, offset + 2);
}

void set_crt_cursor(DisplayModel& display, std::uint16_t cell) {
  display.crt_registers[crt_cursor_location_high] = static_cast<std::uint8_t>(cell >> 8);
  display.crt_registers[crt_cursor_location_low] = static_cast<std::uint8_t>(cell);
}

void record_scroll(DisplayModel& display, const DisplayScroll& scroll) {
  if (display.scroll_count > 0) {
    DisplayScroll& last = display.scrolls[display.scroll_count - 1];
    const bool same_rectangle = last.left == scroll.left && last.top == scroll.top &&
                                last.right == scroll.right && last.bottom == scroll.bottom &&
                                last.attribute == scroll.attribute;
    if (same_rectangle && (last.lines == 0) == (scroll.lines == 0)) {
      last.lines = static_cast<std::uint16_t>(std::min(last.lines + scroll.lines, 0xFFFF));
      return;
    }
  }
  if (display.scroll_count == display_scroll_log_size) {
    display.scrolls_lost = true;
    return;
  }
  display.scrolls[display.scroll_count++] = scroll;
}

// The teletype's line feed: one row down, or the whole screen up one line at the bottom, the
// new line blank in the attribute of the cell the cursor stands on. As in the PC BIOS, the cursor
// is set first and the attribute read there, so after a wrap it is column 0's, not that of the
// cell just written.
void teletype_line_feed(DisplayModel& display, CursorPosition& at) {
  if (at.row + 1 < display.rows) {
    ++at.row;
    return;
  }
  display_set_cursor(display, at);
  const std::uint8_t attribute = display_read_at_cursor(display).attribute;
  display_scroll_up(display, 1, attribute, 0, 0, display_columns(display) - 1, display.rows - 1);
}

// The rectangle's rows, each moved as one run of memory: a row's source lies below it and is
// moved before it is overwritten, as cell by cell from the top.
void move_rows_up(DisplayModel& display, int shift, std::uint8_t attribute, std::uint8_t left,
                  std::uint8_t top, std::uint8_t right, std::uint8_t bottom) {
  const int which = display_current_segment(display);
  const std::uint32_t end = cell_offset(display, right, bottom) + 2;
  DisplaySegment& segment = display.segments[which];
  segment.holds_blanks = false;
  fill_blanks(display, which, end);
  std::uint8_t* const memory = display.memory[which];
  const std::uint32_t width = 2u * (right - left + 1);
  for (int row = top; row <= bottom; ++row) {
    std::uint8_t* const to = memory + cell_offset(display, left, static_cast<std::uint8_t>(row));
    const int source = row + shift;
    if (source <= bottom) {
      std::memmove(to, memory + cell_offset(display, left, static_cast<std::uint8_t>(source)),
                   width);
      continue;
    }
    for (std::uint32_t offset = 0; offset < width; offset += 2) {
      to[offset] = blank_character;
      to[offset + 1] = attribute;
    }
  }
}

}  // namespace

void display_reset(DisplayModel& display, const DisplaySetup& setup) {
  std::memset(&display, 0, offsetof(DisplayModel, segments));
  display.rows = setup.rows;
  display.font_service = setup.font_service;
  display_bda_write_byte(display, bda_video_mode, setup.mode);
  display_bda_write_word(display, bda_columns, setup.columns);
  display_bda_write_word(display, bda_crt_index_port,
                         is_mono_mode(setup.mode) ? crt_index_port_mono : crt_index_port_colour);
  display_bda_write_byte(display, bda_video_options, setup.video_options);
  blank_segment(display, display_mono, setup.attribute);
  blank_segment(display, display_colour, setup.attribute);
  display_set_cursor(display, setup.cursor);
}

void display_store_segment_cell(DisplayModel& display, std::uint16_t segment, std::uint32_t offset,
                                CharAndAttribute cell) {
  if (offset + 1u >= display_segment_bytes) return;
  const int which = segment_index(segment);
  DisplaySegment& stored_segment = display.segments[which];
  stored_segment.holds_blanks = false;
  fill_blanks(display, which, offset);
  display.memory[which][offset] = cell.character;
  display.memory[which][offset + 1] = cell.attribute;
  stored_segment.stored = std::max(stored_segment.stored, offset + 2u);
}

std::uint8_t* display_segment_memory(DisplayModel& display, std::uint16_t segment) {
  const int which = segment_index(segment);
  fill_blanks(display, which, display_segment_bytes);
  display.segments[which].handed_out = true;
  // Whatever the holder of the memory writes is not seen here.
  display.segments[which].holds_blanks = false;
  return display.memory[which];
}

CursorPosition display_cursor(const DisplayModel& display) {
  const std::uint16_t word = display_bda_read_word(display, bda_cursor_page0);
  return {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8)};
}

void display_set_cursor(DisplayModel& display, CursorPosition position) {
  display_bda_write_word(display, bda_cursor_page0,
                         static_cast<std::uint16_t>(position.row << 8 | position.column));
  set_crt_cursor(display, static_cast<std::uint16_t>(position.row * display_columns(display) +
                                                     position.column));
}

std::uint16_t display_crt_cursor(const DisplayModel& display) {
  return static_cast<std::uint16_t>(display.crt_registers[crt_cursor_location_high] << 8 |
                                    display.crt_registers[crt_cursor_location_low]);
}

void display_set_mode(DisplayModel& display, std::uint8_t mode) {
  const std::uint8_t columns = text_columns_of_mode(mode, display_columns(display));
  display_bda_write_byte(display, bda_video_mode, mode);
  display_bda_write_word(display, bda_columns, columns);
  display_bda_write_word(display, bda_crt_index_port,
                         is_mono_mode(mode) ? crt_index_port_mono : crt_index_port_colour);
  display.rows = rows_after_mode_set;
  blank_segment(display, segment_index(segment_of_mode(mode)), default_attribute);
  display_set_cursor(display, {0, 0});
  ++display.mode_sets;
}

std::uint8_t display_font_rows(const DisplayModel& display, std::uint8_t row_field) {
  return display.font_service ? static_cast<std::uint8_t>(display.rows - 1) : row_field;
}

CharAndAttribute display_read_at_cursor(const DisplayModel& display) {
  const CursorPosition at = display_cursor(display);
  return display_cell(display, at.column, at.row);
}

void display_write_at_cursor(DisplayModel& display, std::uint8_t character,
                             std::uint8_t attribute) {
  const CursorPosition at = display_cursor(display);
  store_cell(display, at.column, at.row, {character, attribute});
}

void display_teletype(DisplayModel& display, std::uint8_t character) {
  CursorPosition at = display_cursor(display);
  switch (character) {
    case bel: ++display.beeps; return;
    case bs:
      if (at.column > 0) --at.column;
      break;
    case cr: at.column = 0; break;
    case lf: teletype_line_feed(display, at); break;
    default:
      store_cell(display, at.column, at.row,
                 {character, display_read_at_cursor(display).attribute});
      if (at.column + 1 < display_columns(display)) {
        ++at.column;
      } else {
        at.column = 0;
        teletype_line_feed(display, at);
      }
      break;
  }
  display_set_cursor(display, at);
}

void display_scroll_up(DisplayModel& display, std::uint8_t lines, std::uint8_t attribute,
                       std::uint8_t left, std::uint8_t top, std::uint8_t right,
                       std::uint8_t bottom) {
  right = std::min<std::uint8_t>(right, display_columns(display) - 1);
  bottom = std::min<std::uint8_t>(bottom, display.rows - 1);
  if (left > right || top > bottom) return;
  const int height = bottom - top + 1;
  const int shift = (lines == 0 || lines > height) ? height : lines;
  const std::uint32_t end = cell_offset(display, right, bottom) + 2;
  if (end <= display_segment_bytes) {
    move_rows_up(display, shift, attribute, left, top, right, bottom);
    record_scroll(display, {left, top, right, bottom, attribute, lines});
    return;
  }
  // Only a display without rows or columns reaches past its segment: cell by cell, as far as
  // there is room.
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      const int source = row + shift;
      const CharAndAttribute cell = source <= bottom
                                        ? display_cell(display, static_cast<std::uint8_t>(column),
                                                       static_cast<std::uint8_t>(source))
                                        : CharAndAttribute{blank_character, attribute};
      store_cell(display, static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row), cell);
    }
  }
  record_scroll(display, {left, top, right, bottom, attribute, lines});
}

void display_forget_scrolls(DisplayModel& display) {
  display.scroll_count = 0;
  display.scrolls_lost = false;
}

bool display_port_out(DisplayModel& display, std::uint16_t port, std::uint8_t value) {
  const std::uint16_t index_port = display_bda_read_word(display, bda_crt_index_port);
  if (port == index_port) {
    display.crt_selected = value & crt_register_mask;
  } else if (port == index_port + crt_data_offset) {
    display.crt_registers[display.crt_selected] = value;
    return display.crt_selected == crt_cursor_location_low;
  }
  return false;
}

std::uint8_t display_port_in(DisplayModel& display, std::uint16_t port) {
  const std::uint16_t index_port = display_bda_read_word(display, bda_crt_index_port);
  if (port == index_port + crt_status_offset) {
    display.retrace = !display.retrace;
    return display.retrace ? crt_status_retrace : 0;
  }
  if (port == index_port + crt_data_offset) return display.crt_registers[display.crt_selected];
  return floating_bus;
}

std::uint8_t display_bda_read_byte(const DisplayModel& display, std::uint16_t offset) {
  return display.bios_data[offset % bios_data_bytes];
}

std::uint16_t display_bda_read_word(const DisplayModel& display, std::uint16_t offset) {
  return static_cast<std::uint16_t>(display_bda_read_byte(display, offset) |
                                    display_bda_read_byte(display, offset + 1) << 8);
}

void display_bda_write_byte(DisplayModel& display, std::uint16_t offset, std::uint8_t value) {
  display.bios_data[offset % bios_data_bytes] = value;
}

void display_bda_write_word(DisplayModel& display, std::uint16_t offset, std::uint16_t value) {
  display_bda_write_byte(display, offset, static_cast<std::uint8_t>(value));
  display_bda_write_byte(display, offset + 1, static_cast<std::uint8_t>(value >> 8));
}

}  // namespace symcheck
