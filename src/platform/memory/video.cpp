// The in-memory display: the video services on a display model that tests set up and inspect.
#include <memory>

#include "platform/pc/display_model.h"
#include "platform/memory/video.h"
#include "platform/video_bios.h"

namespace symcheck {
namespace {

struct MemoryDisplay {
  DisplayModel model;
  std::vector<std::uint8_t> mode_sets;
  std::vector<HardwareEvent> events;
  bool interrupts_enabled = true;
  unsigned bios_calls = 0;
  Presenter* presenter = nullptr;
  ByteSink* sink = nullptr;
};

std::unique_ptr<MemoryDisplay>& display_slot() {
  static std::unique_ptr<MemoryDisplay> display;
  return display;
}

MemoryDisplay& memory_display() {
  std::unique_ptr<MemoryDisplay>& display = display_slot();
  if (!display) {
    display = std::make_unique<MemoryDisplay>();
    display_reset(display->model, DisplaySetup{});
  }
  return *display;
}

DisplayModel& model() {
  return memory_display().model;
}

DisplayModel& bios_call() {
  ++memory_display().bios_calls;
  return model();
}

void present() {
  MemoryDisplay& display = memory_display();
  if (display.presenter != nullptr)
    presenter_flush(*display.presenter, display.model, *display.sink);
}

}  // namespace

void memory_display_reset(const DisplaySetup& setup) {
  display_slot() = std::make_unique<MemoryDisplay>();
  display_reset(display_slot()->model, setup);
}

DisplayModel& memory_display_model() {
  return model();
}

void memory_display_attach(Presenter& presenter, ByteSink& sink) {
  memory_display().presenter = &presenter;
  memory_display().sink = &sink;
}

void memory_display_flush() {
  present();
}

CharAndAttribute memory_display_cell(std::uint8_t column, std::uint8_t row) {
  return display_cell(model(), column, row);
}

CharAndAttribute memory_display_cell_in(std::uint16_t segment, std::uint8_t column,
                                        std::uint8_t row) {
  const std::uint8_t* memory = display_segment_memory(model(), segment);
  const std::uint32_t offset = 2u * (row * display_columns(model()) + column);
  return {memory[offset], memory[offset + 1]};
}

std::string memory_display_row_text(std::uint8_t row) {
  std::string text;
  for (int column = 0; column < display_columns(model()); ++column) {
    text +=
        static_cast<char>(display_cell(model(), static_cast<std::uint8_t>(column), row).character);
  }
  return text;
}

CursorPosition memory_display_cursor() {
  return display_cursor(model());
}

std::uint16_t memory_display_crt_cursor() {
  return display_crt_cursor(model());
}

std::uint8_t memory_display_mode() {
  return display_mode(model());
}

std::uint8_t memory_display_video_options() {
  return display_bda_read_byte(model(), bda_video_options);
}

unsigned memory_display_beeps() {
  return model().beeps;
}

std::vector<std::uint8_t> memory_display_mode_sets() {
  return memory_display().mode_sets;
}

std::vector<HardwareEvent> memory_display_hardware_events() {
  return memory_display().events;
}

bool memory_display_interrupts_enabled() {
  return memory_display().interrupts_enabled;
}

unsigned memory_display_bios_calls() {
  return memory_display().bios_calls;
}

VideoModeInfo bios_get_video_mode() {
  DisplayModel& display = bios_call();
  return {display_mode(display), display_columns(display)};
}

void bios_set_video_mode(std::uint8_t mode) {
  display_set_mode(bios_call(), mode);
  memory_display().mode_sets.push_back(mode);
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
  DisplayModel& display = bios_call();
  const Presenter* presenter = memory_display().presenter;
  if (presenter != nullptr &&
      presenter_scroll_needs_drawing(*presenter, display, lines, left, top, right, bottom)) {
    presenter_draw(*memory_display().presenter, display, *memory_display().sink);
  }
  display_scroll_up(display, lines, attribute, left, top, right, bottom);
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

void port_out(std::uint16_t port, std::uint8_t value) {
  memory_display().events.push_back({HardwareEventKind::out, port, value});
  if (display_port_out(model(), port, value)) present();
}

std::uint8_t port_in(std::uint16_t port) {
  const std::uint8_t value = display_port_in(model(), port);
  memory_display().events.push_back({HardwareEventKind::in, port, value});
  return value;
}

void io_delay() {
  memory_display().events.push_back({HardwareEventKind::delay, 0, 0});
}

void disable_interrupts() {
  memory_display().events.push_back({HardwareEventKind::interrupts_off, 0, 0});
  memory_display().interrupts_enabled = false;
}

void enable_interrupts() {
  memory_display().events.push_back({HardwareEventKind::interrupts_on, 0, 0});
  memory_display().interrupts_enabled = true;
}

}  // namespace symcheck
