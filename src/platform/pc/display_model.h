// The PC's text display as data: the video mode and the screen's size, the cell memory of both
// video segments, the BIOS data area bytes the video services keep, the CRT controller's
// registers and status bit, and what the display did that a terminal has to show (beeps,
// scrolls). The interrupt-10h services are operations on it. Each hosted form holds one, which
// video_services.h serves the contract on.
#pragma once

#include <cstdint>

#include "platform/video_bios.h"

namespace symcheck {

inline constexpr std::uint8_t display_max_extent = 255;
// Room for the largest screen: the model is not bound to the PC's 64 KiB segments.
inline constexpr std::uint32_t display_segment_bytes = 2u * display_max_extent * display_max_extent;
inline constexpr std::uint16_t bios_data_bytes = 256;
inline constexpr std::uint8_t crt_register_count = 32;

inline constexpr std::uint8_t video_mode_colour_text = 3;
inline constexpr std::uint8_t video_mode_mono_text = 7;
inline constexpr std::uint16_t crt_index_port_mono = 0x3B4;
inline constexpr std::uint16_t crt_index_port_colour = 0x3D4;
inline constexpr std::uint8_t blank_character = 0x20;
inline constexpr std::uint8_t default_attribute = 0x07;

// One scroll-up of a rectangle; consecutive scrolls of the same rectangle in the same attribute
// are counted as one record. lines 0 means the rectangle was blanked.
struct DisplayScroll {
  std::uint8_t left;
  std::uint8_t top;
  std::uint8_t right;
  std::uint8_t bottom;
  std::uint8_t attribute;
  std::uint16_t lines;
};
inline constexpr std::uint8_t display_scroll_log_size = 16;

// What is known of one video segment's cell memory. The cells from `stored` on have not been
// written since the segment was blanked: they read as blanks in `blank_attribute` and are filled
// in only when a cell beyond them is stored or the memory is handed out, so a blank screen costs
// no memory until it is used.
struct DisplaySegment {
  std::uint32_t stored;
  std::uint8_t blank_attribute;
  bool handed_out;  // a pointer to the memory was given out: from then on it is always filled
  // Every cell of the memory is a blank in blank_attribute and nothing has been stored since, so
  // blanking it again in that attribute writes nothing.
  bool holds_blanks;
};

inline constexpr int display_segment_count = 2;
inline constexpr int display_mono = 0;    // segment B000h
inline constexpr int display_colour = 1;  // segment B800h

struct DisplayModel {
  std::uint8_t bios_data[bios_data_bytes];  // 0040:0000 to 0040:00FF
  std::uint8_t rows;
  bool font_service;          // whether function 11h/30h answers with the row count
  std::uint8_t crt_selected;  // the register the last write to the index port chose
  std::uint8_t crt_registers[crt_register_count];
  bool retrace;  // status bit 0; it toggles on every read, so a wait for it ends at once
  std::uint32_t beeps;
  std::uint32_t mode_sets;
  // The scrolls since the presenter last looked; lost when more arrived than the log holds.
  DisplayScroll scrolls[display_scroll_log_size];
  std::uint8_t scroll_count;
  bool scrolls_lost;
  // Not cleared by a reset, which clears everything before them at once.
  DisplaySegment segments[display_segment_count];
  // Last and apart from what is known of them, so that the rest is reset and read without
  // touching a page of them.
  std::uint8_t memory[display_segment_count][display_segment_bytes];
};

// The display as a program's image can hold it: every cell of both segments a blank in the
// default attribute, written out. A display in static storage that starts so (constinit) is
// blanked at its reset without touching its cell memory, which then costs nothing until used.
constexpr DisplayModel display_written_out_blank() {
  DisplayModel display{};
  for (int which = 0; which < display_segment_count; ++which) {
    for (std::uint32_t offset = 0; offset < display_segment_bytes; offset += 2) {
      display.memory[which][offset] = blank_character;
      display.memory[which][offset + 1] = default_attribute;
    }
    display.segments[which] = {display_segment_bytes, default_attribute, false, true};
  }
  return display;
}

struct DisplaySetup {
  std::uint8_t mode = video_mode_colour_text;
  std::uint8_t columns = 80;
  std::uint8_t rows = 25;
  bool font_service = true;
  std::uint8_t attribute = default_attribute;  // of every cell at the start
  CursorPosition cursor = {0, 0};
  std::uint8_t video_options = 0x60;  // 0040:0087 as a VGA's BIOS leaves it
};

// The display as it is found at power-on: every cell of both segments blank in the attribute.
void display_reset(DisplayModel& display, const DisplaySetup& setup);

// Inline, with the cell below: the presenter looks at every cell of the screen at each flush.
inline std::uint8_t display_mode(const DisplayModel& display) {
  return display.bios_data[bda_video_mode];
}

inline std::uint8_t display_columns(const DisplayModel& display) {
  return display.bios_data[bda_columns];
}

inline int display_current_segment(const DisplayModel& display) {
  return display_mode(display) == video_mode_mono_text ? display_mono : display_colour;
}

// A cell stored into a segment's memory at a byte offset, as the video services' callers store
// them; an offset past the segment stores nothing.
void display_store_segment_cell(DisplayModel& display, std::uint16_t segment, std::uint32_t offset,
                                CharAndAttribute cell);
// The whole of a segment's cell memory, filled; it stays valid and filled across resets.
std::uint8_t* display_segment_memory(DisplayModel& display, std::uint16_t segment);
// The cell in the segment of the current mode.
inline CharAndAttribute display_cell(const DisplayModel& display, std::uint8_t column,
                                     std::uint8_t row) {
  const std::uint32_t offset =
      2u * (static_cast<std::uint32_t>(row) * display_columns(display) + column);
  if (offset + 1 >= display_segment_bytes) return {blank_character, default_attribute};
  const int which = display_current_segment(display);
  const DisplaySegment& segment = display.segments[which];
  if (offset >= segment.stored) return {blank_character, segment.blank_attribute};
  return {display.memory[which][offset], display.memory[which][offset + 1]};
}

// The first `columns` cells of a row of the current segment as they lie in its memory; null
// when some of them are not written out yet (blanks only the model knows of).
inline const std::uint8_t* display_row_cells(const DisplayModel& display, std::uint8_t row,
                                             std::uint8_t columns) {
  const std::uint32_t start = 2u * static_cast<std::uint32_t>(row) * display_columns(display);
  const int which = display_current_segment(display);
  return start + 2u * columns <= display.segments[which].stored ? display.memory[which] + start
                                                                : nullptr;
}

CursorPosition display_cursor(const DisplayModel& display);
// Function 02h: the cursor word and the CRT controller's cursor location.
void display_set_cursor(DisplayModel& display, CursorPosition position);
// The cell number in CRT registers 0Eh and 0Fh.
std::uint16_t display_crt_cursor(const DisplayModel& display);

// Function 00h: a text mode's columns, 25 rows, a blank screen and the cursor at home.
void display_set_mode(DisplayModel& display, std::uint8_t mode);
// Function 11h/30h: the row count less one, or the field unchanged without the service.
std::uint8_t display_font_rows(const DisplayModel& display, std::uint8_t row_field);
CharAndAttribute display_read_at_cursor(const DisplayModel& display);
void display_write_at_cursor(DisplayModel& display, std::uint8_t character, std::uint8_t attribute);
// Function 0Eh: BEL beeps, CR, LF and BS move, any other code is written in the cell's
// attribute and the cursor moves on, wrapping and scrolling on the whole screen.
void display_teletype(DisplayModel& display, std::uint8_t character);
// Function 06h, with the corners clipped to the screen.
void display_scroll_up(DisplayModel& display, std::uint8_t lines, std::uint8_t attribute,
                       std::uint8_t left, std::uint8_t top, std::uint8_t right,
                       std::uint8_t bottom);
void display_forget_scrolls(DisplayModel& display);

// The CRT controller's ports at the index port the BIOS data area names. A write gives true
// when it set cursor register 0Fh, the last step of a direct cursor move.
bool display_port_out(DisplayModel& display, std::uint16_t port, std::uint8_t value);
std::uint8_t display_port_in(DisplayModel& display, std::uint16_t port);

std::uint8_t display_bda_read_byte(const DisplayModel& display, std::uint16_t offset);
std::uint16_t display_bda_read_word(const DisplayModel& display, std::uint16_t offset);
void display_bda_write_byte(DisplayModel& display, std::uint16_t offset, std::uint8_t value);
void display_bda_write_word(DisplayModel& display, std::uint16_t offset, std::uint16_t value);

}  // namespace symcheck
