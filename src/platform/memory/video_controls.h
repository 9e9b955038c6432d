// Test controls of the in-memory display: the display a test starts from, and what the video
// services did to it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc/display_model.h"
#include "platform/pc/video_services.h"
#include "platform/terminal/presenter.h"
#include "platform/video_bios.h"

namespace symcheck {

// Sets the display a run starts from; without a call it is 80 x 25 in mode 3, blank in 07h, with
// the font service answering.
void memory_display_reset(const DisplaySetup& setup = {});

// The model itself, for the presenter's tests and benchmarks.
DisplayModel& memory_display_model();

// A terminal behind the display, as the host has one in console mode: the write of CRT register
// 0Fh and memory_display_flush() are flush points that bring the presenter's bytes into the
// sink, and a scroll that would take away a line not shown yet is presented first. A reset
// takes it away again.
void memory_display_attach(Presenter& presenter, ByteSink& sink);
void memory_display_flush();

CharAndAttribute memory_display_cell(std::uint8_t column, std::uint8_t row);
// The cell as stored in the given segment, whatever the mode.
CharAndAttribute memory_display_cell_in(std::uint16_t segment, std::uint8_t column,
                                        std::uint8_t row);
// The characters of a row of the current mode's segment, every column.
std::string memory_display_row_text(std::uint8_t row);
// The cursor word of the BIOS data area, and the CRT controller's cursor location.
CursorPosition memory_display_cursor();
std::uint16_t memory_display_crt_cursor();
std::uint8_t memory_display_mode();
std::uint8_t memory_display_video_options();
unsigned memory_display_beeps();
// The mode of every call of function 00h, in order.
std::vector<std::uint8_t> memory_display_mode_sets();

// The port accesses, I/O delays and changes of the interrupt flag, in order.
std::vector<HardwareEvent> memory_display_hardware_events();
bool memory_display_interrupts_enabled();
// The number of BIOS service calls (functions 00h to 11h) made so far.
unsigned memory_display_bios_calls();

}  // namespace symcheck
