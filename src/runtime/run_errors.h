// Run-time errors: the checks that raise them, the error place and the message line.
#pragma once

#include <cstdint>

#include "platform/dos_services.h"

namespace symcheck {

// The place of the last run-time error, relative to the first code segment; 0000:0000 for none.
extern FarPointer error_place;
extern std::uint16_t stack_floor;

// The first code segment lies this many paragraphs above the program segment prefix.
inline constexpr std::uint16_t code_segment_paragraphs = 0x10;

// The error numbers that the run-time raises itself.
inline constexpr std::uint16_t divide_fault_error = 200;
inline constexpr std::uint16_t stack_overflow_error = 202;
inline constexpr std::uint16_t interrupt_3f_error = 208;

// A place made relative to the first code segment, in 16-bit arithmetic; 0000:0000 stays as it is.
FarPointer relative_place(FarPointer place);

[[noreturn]] void run_error(std::uint16_t number, FarPointer place);

// Behind every statement: stops with io_error when it is set. A check reports the place right
// behind its own call: the given offset in the first code segment.
void check_io(std::uint16_t return_offset);

// The stack that the whole run may use, counted down from where the start sequence began, and
// the part of it that every block must leave free.
inline constexpr std::uint16_t stack_budget = 16384;
inline constexpr std::uint16_t stack_reserve = 512;
// Where the start sequence began: the frame address of runtime_start.
extern std::uintptr_t stack_top;

// The bytes of the budget not yet used at the caller's frame; 0 when the budget is spent.
std::uint16_t free_stack(std::uintptr_t frame_address);
// The guard's test: room for a block with frame_size bytes of local storage and the reserve.
bool stack_has_room(std::uint16_t free, std::uint16_t frame_size);
// On entry to a block with frame_size bytes of local storage: error 202 when the stack is short.
void stack_guard(std::uint16_t frame_size, std::uint16_t return_offset);

// The run-time error line: "Runtime error NNN at SSSS:OOOO." and CR LF.
inline constexpr int error_message_length = 33;
struct ErrorMessage {
  std::uint8_t characters[error_message_length];
};
ErrorMessage format_error_message(std::uint16_t number, FarPointer place);
// Writes the line for exit_code and error_place, one character at a time, past every buffer.
void write_error_message();

[[noreturn]] void divide_fault_handler(InterruptFrame& frame);
[[noreturn]] void interrupt_3f_handler(InterruptFrame& frame);
void critical_error_handler(InterruptFrame& frame);

}  // namespace symcheck
