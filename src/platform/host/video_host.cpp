// Placeholder until this concern is built.
#include "platform/host/video_host.h"
#include "platform/video_bios.h"
namespace symcheck {

// Zeroed at start. The accessors mask offsets with 0xFF, so offset 0x100 names byte 0 again
// instead of running past the end.
static std::uint8_t bda[256];
static std::uint8_t cells[2][0x8000];
VideoModeInfo bios_get_video_mode() {
  return {3, 80};
}
void bios_set_video_mode(std::uint8_t) {}
// Echoes the caller's value, just as a BIOS without the service leaves DL alone.
std::uint8_t bios_get_font_rows(std::uint8_t row_field) {
  return row_field;
}
CharAndAttribute bios_read_char_and_attribute() {
  return {32, 7};
}
CursorPosition bios_read_cursor() {
  return {0, 0};
}
void bios_set_cursor(CursorPosition) {}
void bios_write_char_and_attribute(std::uint8_t, std::uint8_t) {}
void bios_teletype(std::uint8_t) {}
void bios_scroll_up(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t,
                    std::uint8_t) {}
std::uint8_t bda_read_byte(std::uint16_t offset) {
  return bda[offset & 0xFF];
}
std::uint16_t bda_read_word(std::uint16_t offset) {
  // Low byte first: 0x34 followed by 0x12 reads as 0x1234. Each index is masked on its own, so a
  // word at 0xFF takes its high byte from offset 0.
  return static_cast<std::uint16_t>(bda[offset & 0xFF] | bda[(offset + 1) & 0xFF] << 8);
}
void bda_write_byte(std::uint16_t offset, std::uint8_t value) {
  bda[offset & 0xFF] = value;
}
void bda_write_word(std::uint16_t offset, std::uint16_t value) {
  bda[offset & 0xFF] = value & 0xFF;
  bda[(offset + 1) & 0xFF] = value >> 8;
}
std::uint8_t* video_memory(std::uint16_t segment) {
  // Any segment but the mono one shares the second buffer.
  return cells[segment == video_segment_mono ? 0 : 1];
}
void port_out(std::uint16_t, std::uint8_t) {}
std::uint8_t port_in(std::uint16_t) {
  return 0;
}
void io_delay() {}
void disable_interrupts() {}
void enable_interrupts() {}
void host_display_start(bool) {}
// dos_direct_console_output and dos_terminate call this before terminal_give_back.
void host_display_flush() {}
}  // namespace symcheck
