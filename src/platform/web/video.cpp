// The page's display: the video services on a display model in static storage. At each flush
// point in console mode the model is copied into a frame of glyphs and attributes that the page
// draws; in plain mode nothing is drawn.
#include <cstdint>

#include "platform/pc/cp437.h"
#include "platform/pc/display_model.h"
#include "platform/video_bios.h"
#include "platform/web/host.h"
#include "platform/web/imports.h"

namespace symcheck {

namespace {

constexpr std::uint32_t cell_count = display_max_extent * display_max_extent;

// What the page reads of the screen, laid out as page/symcheck.js reads it: five 32-bit words
// (columns, rows, cursor column, cursor row, beeps so far), then a UTF-16 glyph per cell, then
// an attribute byte per cell, row by row.
struct PageFrame {
  std::uint32_t columns;
  std::uint32_t rows;
  std::uint32_t cursor_column;
  std::uint32_t cursor_row;
  std::uint32_t beeps;
  std::uint16_t glyphs[cell_count];
  std::uint8_t attributes[cell_count];
};

DisplayModel display;
PageFrame frame;
std::uint16_t glyph_of_code[256];
bool presenting = false;

void make_glyphs() {
  for (int code = 0; code < 256; ++code) {
    glyph_of_code[code] = static_cast<std::uint16_t>(cp437_code_point(static_cast<std::uint8_t>(code)));
  }
}

void fill_frame() {
  frame.columns = display_columns(display);
  frame.rows = display.rows;
  const CursorPosition cursor = display_cursor(display);
  frame.cursor_column = cursor.column;
  frame.cursor_row = cursor.row;
  frame.beeps = display.beeps;
  std::uint32_t cell = 0;
  for (std::uint8_t row = 0; row < frame.rows; ++row) {
    for (std::uint8_t column = 0; column < frame.columns; ++column, ++cell) {
      const CharAndAttribute shown = display_cell(display, column, row);
      frame.glyphs[cell] = glyph_of_code[shown.character];
      frame.attributes[cell] = shown.attribute;
    }
  }
}

}  // namespace

void web_display_start(bool console_mode) {
  presenting = console_mode;
  display_reset(display, DisplaySetup{});
  if (console_mode) make_glyphs();
}

void web_display_flush() {
  if (!presenting) return;
  fill_frame();
  page_present(&frame);
}

void web_display_teletype(std::uint8_t character) {
  display_teletype(display, character);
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

void bios_scroll_up(std::uint8_t lines, std::uint8_t attribute, std::uint8_t left, std::uint8_t top,
                    std::uint8_t right, std::uint8_t bottom) {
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
  web_display_flush();
  web_dispatch_pending_events();
}

std::uint8_t port_in(std::uint16_t port) {
  return display_port_in(display, port);
}

// One thread, and the page's events reach the program only while it waits for input: nothing
// touches the display model while a cell is stored.
void io_delay() {}
void disable_interrupts() {}
void enable_interrupts() {}

}  // namespace symcheck
