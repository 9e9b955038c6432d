// The page's display: the display model in static storage that the video services act on. Before
// the program waits and at its end, in console mode, the model is copied into a frame of glyphs
// and attributes that the page draws; in plain mode nothing is drawn.
#include <cstddef>
#include <cstdint>

#include "platform/pc/cp437.h"
#include "platform/pc/display_model.h"
#include "platform/pc/host_events.h"
#include "platform/pc/video_services.h"
#include "platform/process.h"
#include "platform/web/host.h"
#include "platform/web/imports.h"

namespace symcheck {

namespace {

constexpr std::uint32_t cell_count = display_max_extent * display_max_extent;
constexpr std::int32_t size_byte = 0xFF;

// What the page reads of the screen, as page/symcheck.js reads it: seven 32-bit words (columns,
// rows, cursor column, cursor row, beeps so far, and where the glyphs and the attributes lie from
// the frame's start), then a UTF-16 glyph per cell and an attribute byte per cell, row by row.
struct PageFrame {
  std::uint32_t columns;
  std::uint32_t rows;
  std::uint32_t cursor_column;
  std::uint32_t cursor_row;
  std::uint32_t beeps;
  std::uint32_t glyphs_offset;
  std::uint32_t attributes_offset;
  std::uint16_t glyphs[cell_count];
  std::uint8_t attributes[cell_count];
};

DisplayModel display;
PageFrame frame;
std::uint16_t glyph_of_code[256];

void make_glyphs() {
  for (int code = 0; code < 256; ++code) {
    const auto character = cp437_code_point(static_cast<std::uint8_t>(code));
    glyph_of_code[code] = static_cast<std::uint16_t>(character);
  }
}

void fill_frame() {
  frame.columns = display_columns(display);
  frame.rows = display.rows;
  const CursorPosition cursor = display_cursor(display);
  frame.cursor_column = cursor.column;
  frame.cursor_row = cursor.row;
  frame.beeps = display.beeps;
  frame.glyphs_offset = offsetof(PageFrame, glyphs);
  frame.attributes_offset = offsetof(PageFrame, attributes);
  std::uint32_t cell = 0;
  for (std::uint8_t row = 0; row < frame.rows; ++row) {
    for (std::uint8_t column = 0; column < frame.columns; ++column, ++cell) {
      const CharAndAttribute shown = display_cell(display, column, row);
      frame.glyphs[cell] = glyph_of_code[shown.character];
      frame.attributes[cell] = shown.attribute;
    }
  }
}

// The end of a direct write: a break that came meanwhile is dispatched, so that the console
// output's break check stops right behind it. The page draws only once the program waits or
// ends, so the frame is filled then, not here.
void end_direct_write() {
  dispatch_host_events();
}

constexpr VideoHooks hooks = {end_direct_write, nullptr, nullptr, nullptr, nullptr};

}  // namespace

void web_display_start() {
  video_services_start(display, hooks);
  DisplaySetup setup;
  if (platform_console_mode()) {
    make_glyphs();
    const std::int32_t size = page_screen_size();
    if (size != 0) setup.columns = static_cast<std::uint8_t>(size & size_byte);
    if (size != 0) setup.rows = static_cast<std::uint8_t>((size >> 8) & size_byte);
  }
  display_reset(display, setup);
}

void web_display_flush() {
  if (!platform_console_mode()) return;
  fill_frame();
  page_present(&frame);
}

void web_display_teletype(std::uint8_t character) {
  display_teletype(display, character);
}

}  // namespace symcheck
