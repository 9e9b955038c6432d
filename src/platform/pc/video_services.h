// The BIOS video services, the BIOS data area, the video memory and the CRT controller's ports
// (video_bios.h) over a display model, for the hosted forms. A form hands over its model and
// the hooks for what its machine does beyond the model: show what a direct write stored, show
// lines before a scroll takes them away, record what a test looks at.
#pragma once

#include <cstdint>

#include "platform/pc/display_model.h"

namespace symcheck {

// A scroll of function 06h as it was asked for, before the corners are clipped.
struct ScrollRequest {
  std::uint8_t lines;
  std::uint8_t left;
  std::uint8_t top;
  std::uint8_t right;
  std::uint8_t bottom;
};

// A port access, an I/O delay or a change of the interrupt flag.
enum class HardwareEventKind : std::uint8_t { out, in, delay, interrupts_off, interrupts_on };
struct HardwareEvent {
  HardwareEventKind kind;
  std::uint16_t port;  // of a port access
  std::uint8_t value;  // written, or read
  bool operator==(const HardwareEvent&) const = default;
};

// Each hook may be null: the form has nothing to do there. The hosted forms set the first two;
// the last three are there for the in-memory form, whose records of every service call, mode
// set and port access are what the screen writer's tests look at. They stay in this struct
// because the services are the one place that sees each of those moments.
struct VideoHooks {
  // A write of CRT register 0Fh, the last step of a direct write, has just been made to the
  // model: what the direct write stored may be shown now.
  void (*direct_write_ended)();
  // A scroll is about to be made: the lines it takes away are still in the model.
  void (*before_scroll)(const ScrollRequest& scroll);
  // A call of one of the services of interrupt 10h (functions 00h to 11h), before it acts.
  void (*bios_call)();
  // Function 00h has set the mode.
  void (*mode_set)(std::uint8_t mode);
  // Made, or read, in program order.
  void (*hardware_event)(const HardwareEvent& event);
};

// From now on the services act on the display with the hooks; again whenever either changes.
void video_services_start(DisplayModel& display, const VideoHooks& hooks);

}  // namespace symcheck
