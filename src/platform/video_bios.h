// The PC's text display as the screen writer sees it: the BIOS video services (interrupt 10h),
// the BIOS data area at segment 0040h, the text video memory and the CRT controller's ports.
// Everything here acts on display page 0.
#pragma once

#include <cstdint>

namespace symcheck {

struct VideoModeInfo {
  std::uint8_t mode;
  std::uint8_t columns;
};

struct CursorPosition {
  std::uint8_t column;
  std::uint8_t row;
};

struct CharAndAttribute {
  std::uint8_t character;
  std::uint8_t attribute;
};

// Function 0Fh: the current video mode and the number of columns.
VideoModeInfo bios_get_video_mode();
// Function 00h.
void bios_set_video_mode(std::uint8_t mode);
// Function 11h subfunction 30h with font selector 0: gives the row field, which a display with
// the service sets to the row count less one and a display without it leaves as it was given.
std::uint8_t bios_get_font_rows(std::uint8_t row_field);
// Function 08h: the cell under the cursor.
CharAndAttribute bios_read_char_and_attribute();
// Functions 03h and 02h.
CursorPosition bios_read_cursor();
void bios_set_cursor(CursorPosition position);
// Function 09h with count 1: the cursor does not move.
void bios_write_char_and_attribute(std::uint8_t character, std::uint8_t attribute);
// Function 0Eh: teletype output; the screen writer uses it only for the beep, code 7.
void bios_teletype(std::uint8_t character);
// Function 06h: scrolls the rectangle up by lines, blanking in attribute; 0 lines blanks it all.
void bios_scroll_up(std::uint8_t lines, std::uint8_t attribute, std::uint8_t left, std::uint8_t top,
                    std::uint8_t right, std::uint8_t bottom);

// The BIOS data area, segment 0040h.
inline constexpr std::uint16_t bda_video_mode = 0x49;      // byte
inline constexpr std::uint16_t bda_columns = 0x4A;         // word
inline constexpr std::uint16_t bda_cursor_page0 = 0x50;    // word: low byte column, high byte row
inline constexpr std::uint16_t bda_crt_index_port = 0x63;  // word
inline constexpr std::uint16_t bda_video_options = 0x87;   // byte
std::uint8_t bda_read_byte(std::uint16_t offset);
std::uint16_t bda_read_word(std::uint16_t offset);
void bda_write_byte(std::uint16_t offset, std::uint8_t value);
void bda_write_word(std::uint16_t offset, std::uint16_t value);

// The text video memory at segment:0000, two bytes a cell (character, then attribute). Only the
// segment of the current mode (B000h in mode 7, B800h otherwise) is what the display shows.
inline constexpr std::uint16_t video_segment_mono = 0xB000;
inline constexpr std::uint16_t video_segment_colour = 0xB800;
// Stores one cell: the character at segment:offset and the attribute at offset + 1. On a PC the
// memory is reached through a segment register, so the store takes the segment, not a pointer;
// the offset is wider than a PC's 16 bits for the models' displays of up to 255 x 255 cells.
void video_store_cell(std::uint16_t segment, std::uint32_t offset, std::uint8_t character,
                      std::uint8_t attribute);

// The CRT controller: index port at the BIOS data area's word, data port at index + 1, status
// register at index + 6 (bit 0 is 1 during a retrace).
inline constexpr std::uint8_t crt_cursor_location_high = 0x0E;
inline constexpr std::uint8_t crt_cursor_location_low = 0x0F;
inline constexpr std::uint16_t crt_status_offset = 6;
inline constexpr std::uint8_t crt_status_retrace = 0x01;
void port_out(std::uint16_t port, std::uint8_t value);
std::uint8_t port_in(std::uint16_t port);
void io_delay();
void disable_interrupts();
void enable_interrupts();

}  // namespace symcheck
