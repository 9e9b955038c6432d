// Run-time errors: the checks that raise them, the error place and the message line.
#pragma once

#include <cstdint>

#include "platform/dos.h"

namespace symcheck {

// The place of the last run-time error, relative to the first code segment; 0000:0000 for none.
extern FarPointer error_place;
extern std::uint16_t stack_floor;

// The first code segment lies this many paragraphs above the program segment prefix.
inline constexpr std::uint16_t code_segment_paragraphs = 0x10;

[[noreturn]] void run_error(std::uint16_t number, FarPointer place);

// Behind every statement: stops with io_error when it is set. A check reports the place right
// behind its own call: the given offset in the first code segment.
void check_io(std::uint16_t return_offset);

// On entry to a block with frame_size bytes of local storage: error 202 when the stack is short.
void stack_guard(std::uint16_t frame_size, std::uint16_t return_offset);

void write_error_message();

void divide_fault_handler(InterruptFrame& frame);
void interrupt_3f_handler(InterruptFrame& frame);
void critical_error_handler(InterruptFrame& frame);

}  // namespace symcheck
