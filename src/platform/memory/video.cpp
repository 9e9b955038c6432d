// The in-memory display: the display model that the video services act on, which tests set up
// and inspect, and a record of what the services did.
#include "platform/memory/video_controls.h"

#include <memory>

#include "platform/pc/display_model.h"
#include "platform/pc/video_services.h"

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

MemoryDisplay& memory_display();

void present() {
  MemoryDisplay& display = memory_display();
  if (display.presenter != nullptr)
    presenter_flush(*display.presenter, display.model, *display.sink);
}

void present_before_scroll(const ScrollRequest& scroll) {
  MemoryDisplay& display = memory_display();
  if (display.presenter != nullptr &&
      presenter_scroll_needs_drawing(*display.presenter, display.model, scroll.lines, scroll.left,
                                     scroll.top, scroll.right, scroll.bottom)) {
    presenter_draw(*display.presenter, display.model, *display.sink);
  }
}

void count_bios_call() {
  ++memory_display().bios_calls;
}

void record_mode_set(std::uint8_t mode) {
  memory_display().mode_sets.push_back(mode);
}

void record_hardware_event(const HardwareEvent& event) {
  MemoryDisplay& display = memory_display();
  display.events.push_back(event);
  if (event.kind == HardwareEventKind::interrupts_off) display.interrupts_enabled = false;
  if (event.kind == HardwareEventKind::interrupts_on) display.interrupts_enabled = true;
}

constexpr VideoHooks hooks = {present, present_before_scroll, count_bios_call, record_mode_set,
                              record_hardware_event};

std::unique_ptr<MemoryDisplay>& display_slot() {
  static std::unique_ptr<MemoryDisplay> display;
  return display;
}

MemoryDisplay& memory_display() {
  std::unique_ptr<MemoryDisplay>& display = display_slot();
  if (!display) memory_display_reset();
  return *display;
}

DisplayModel& model() {
  return memory_display().model;
}

// Before main, so that a test's first service call finds the display in place.
[[maybe_unused]] const bool started = (memory_display(), true);

}  // namespace

void memory_display_reset(const DisplaySetup& setup) {
  display_slot() = std::make_unique<MemoryDisplay>();
  display_reset(display_slot()->model, setup);
  video_services_start(display_slot()->model, hooks);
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

}  // namespace symcheck
