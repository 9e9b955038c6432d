// The display on a PC: the BIOS video services, the BIOS data area and the text video memory
// reached through a segment register, the CRT controller's ports.
//
// In plain mode the screen belongs to DOS, as a terminal belongs to the shell on the host: the
// run's output reaches it through DOS behind whatever it held, so the services that would change
// it (the window cleared, the cursor set) do nothing.
#include "platform/dos/real_mode.h"
#include "platform/process.h"
#include "platform/video_bios.h"

namespace symcheck {

namespace {

using real_mode::high;
using real_mode::low;
using real_mode::Registers;
using real_mode::word_of;

constexpr std::uint16_t bda_segment = 0x0040;
constexpr std::uint8_t page_zero = 0;

// Interrupt 10h functions.
constexpr std::uint8_t set_video_mode = 0x00;
constexpr std::uint8_t set_cursor = 0x02;
constexpr std::uint8_t read_cursor = 0x03;
constexpr std::uint8_t scroll_up = 0x06;
constexpr std::uint8_t read_char_and_attribute = 0x08;
constexpr std::uint8_t write_char_and_attribute = 0x09;
constexpr std::uint8_t teletype = 0x0E;
constexpr std::uint8_t get_video_mode = 0x0F;
constexpr std::uint16_t font_information = 0x1130;  // function 11h, subfunction 30h

// The port that a write to waits out a bus cycle, as the PC's own start-up code does.
constexpr std::uint16_t delay_port = 0x80;

Registers video_call(Registers registers) {
  return real_mode::interrupt_10h(registers);
}

bool screen_is_ours() {
  return platform_console_mode();
}

}  // namespace

VideoModeInfo bios_get_video_mode() {
  const Registers out = video_call({.ax = word_of(get_video_mode, 0)});
  return {low(out.ax), high(out.ax)};
}

void bios_set_video_mode(std::uint8_t mode) {
  if (!screen_is_ours()) return;
  video_call({.ax = word_of(set_video_mode, mode)});
}

// The service leaves the row count less one in DL; a BIOS without it leaves DL alone.
std::uint8_t bios_get_font_rows(std::uint8_t row_field) {
  const Registers out = video_call({.ax = font_information, .bx = 0, .dx = row_field});
  return low(out.dx);
}

CharAndAttribute bios_read_char_and_attribute() {
  const Registers out =
      video_call({.ax = word_of(read_char_and_attribute, 0), .bx = word_of(page_zero, 0)});
  return {low(out.ax), high(out.ax)};
}

CursorPosition bios_read_cursor() {
  const Registers out = video_call({.ax = word_of(read_cursor, 0), .bx = word_of(page_zero, 0)});
  return {low(out.dx), high(out.dx)};
}

void bios_set_cursor(CursorPosition position) {
  if (!screen_is_ours()) return;
  video_call({.ax = word_of(set_cursor, 0),
              .bx = word_of(page_zero, 0),
              .dx = word_of(position.row, position.column)});
}

void bios_write_char_and_attribute(std::uint8_t character, std::uint8_t attribute) {
  if (!screen_is_ours()) return;
  video_call({.ax = word_of(write_char_and_attribute, character),
              .bx = word_of(page_zero, attribute),
              .cx = 1});
}

void bios_teletype(std::uint8_t character) {
  if (!screen_is_ours()) return;
  video_call({.ax = word_of(teletype, character), .bx = word_of(page_zero, 0)});
}

void bios_scroll_up(std::uint8_t lines, std::uint8_t attribute, std::uint8_t left, std::uint8_t top,
                    std::uint8_t right, std::uint8_t bottom) {
  if (!screen_is_ours()) return;
  video_call({.ax = word_of(scroll_up, lines),
              .bx = word_of(attribute, 0),
              .cx = word_of(top, left),
              .dx = word_of(bottom, right)});
}

std::uint8_t bda_read_byte(std::uint16_t offset) {
  return real_mode::far_read_byte(bda_segment, offset);
}

std::uint16_t bda_read_word(std::uint16_t offset) {
  return real_mode::far_read_word(bda_segment, offset);
}

void bda_write_byte(std::uint16_t offset, std::uint8_t value) {
  real_mode::far_write_byte(bda_segment, offset, value);
}

void bda_write_word(std::uint16_t offset, std::uint16_t value) {
  real_mode::far_write_word(bda_segment, offset, value);
}

// A PC's text screen lies within the segment's first 64 KB, so the offset's low 16 bits are all
// of it.
void video_store_cell(std::uint16_t segment, std::uint32_t offset, std::uint8_t character,
                      std::uint8_t attribute) {
  if (!screen_is_ours()) return;
  real_mode::far_write_word(segment, static_cast<std::uint16_t>(offset),
                            word_of(attribute, character));
}

void port_out(std::uint16_t port, std::uint8_t value) {
  asm volatile("outb %0, %1" : : "a"(value), "Nd"(port));
}

std::uint8_t port_in(std::uint16_t port) {
  std::uint8_t value;
  asm volatile("inb %1, %0" : "=a"(value) : "Nd"(port));
  return value;
}

void io_delay() {
  port_out(delay_port, 0);
}

void disable_interrupts() {
  asm volatile("cli" : : : "memory");
}

void enable_interrupts() {
  asm volatile("sti" : : : "memory");
}

}  // namespace symcheck
