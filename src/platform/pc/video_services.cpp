// The video services of the hosted forms: each is its operation on the display model, with the
// form's hooks at the points where its machine does more.
#include "platform/pc/video_services.h"

#include "platform/video_bios.h"

namespace symcheck {
namespace {

DisplayModel* display;
VideoHooks hooks;

DisplayModel& model() {
  return *display;
}

DisplayModel& bios_call() {
  if (hooks.bios_call != nullptr) hooks.bios_call();
  return model();
}

void record(const HardwareEvent& event) {
  if (hooks.hardware_event != nullptr) hooks.hardware_event(event);
}

}  // namespace

void video_services_start(DisplayModel& form_display, const VideoHooks& form_hooks) {
  display = &form_display;
  hooks = form_hooks;
}

VideoModeInfo bios_get_video_mode() {
  const DisplayModel& called = bios_call();
  return {display_mode(called), display_columns(called)};
}

void bios_set_video_mode(std::uint8_t mode) {
  display_set_mode(bios_call(), mode);
  if (hooks.mode_set != nullptr) hooks.mode_set(mode);
}

std::uint8_t bios_get_font_rows(std::uint8_t row_field) {
  return display_font_rows(bios_call(), row_field);
}

CharAndAttribute bios_read_char_and_attribute() {
  return display_read_at_cursor(bios_call());
}

CursorPosition bios_read_cursor() {
  return display_cursor(bios_call());
}

void bios_set_cursor(CursorPosition position) {
  display_set_cursor(bios_call(), position);
}

void bios_write_char_and_attribute(std::uint8_t character, std::uint8_t attribute) {
  display_write_at_cursor(bios_call(), character, attribute);
}

void bios_teletype(std::uint8_t character) {
  display_teletype(bios_call(), character);
}

void bios_scroll_up(std::uint8_t lines, std::uint8_t attribute, std::uint8_t left, std::uint8_t top,
                    std::uint8_t right, std::uint8_t bottom) {
  DisplayModel& called = bios_call();
  if (hooks.before_scroll != nullptr) hooks.before_scroll({lines, left, top, right, bottom});
  display_scroll_up(called, lines, attribute, left, top, right, bottom);
}

std::uint8_t bda_read_byte(std::uint16_t offset) {
  return display_bda_read_byte(model(), offset);
}

std::uint16_t bda_read_word(std::uint16_t offset) {
  return display_bda_read_word(model(), offset);
}

void bda_write_byte(std::uint16_t offset, std::uint8_t value) {
  display_bda_write_byte(model(), offset, value);
}

void bda_write_word(std::uint16_t offset, std::uint16_t value) {
  display_bda_write_word(model(), offset, value);
}

void video_store_cell(std::uint16_t segment, std::uint32_t offset, std::uint8_t character,
                      std::uint8_t attribute) {
  display_store_segment_cell(model(), segment, offset, {character, attribute});
}

// Setting the cursor's low byte ends a direct write.
void port_out(std::uint16_t port, std::uint8_t value) {
  record({HardwareEventKind::out, port, value});
  if (display_port_out(model(), port, value) && hooks.direct_write_ended != nullptr) {
    hooks.direct_write_ended();
  }
}

std::uint8_t port_in(std::uint16_t port) {
  const std::uint8_t value = display_port_in(model(), port);
  record({HardwareEventKind::in, port, value});
  return value;
}

// No bus to wait for, and what an outside event runs (a signal's handler, a console's control
// handler) records the event and stores nothing into the display model, so there is nothing to
// hold off while a cell is stored.
void io_delay() {
  record({HardwareEventKind::delay, 0, 0});
}

void disable_interrupts() {
  record({HardwareEventKind::interrupts_off, 0, 0});
}

void enable_interrupts() {
  record({HardwareEventKind::interrupts_on, 0, 0});
}

}  // namespace symcheck
