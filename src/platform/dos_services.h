// The DOS services (interrupt 21h) that the system calls, and the interrupt vector table.
//
// Each service takes the inputs and gives the results of its DOS function: a call that fails
// comes back with carry set and the error code in place of its result. The DOS form makes the
// real calls; the hosted forms (POSIX, Windows, the web page) serve them on their host's calls,
// and the in-memory form backs the handles with byte buffers for the tests.
#pragma once

#include <cstdint>

namespace symcheck {

struct DosResult {
  bool carry;           // set when the call failed
  std::uint16_t value;  // AX: the call's result, or its error code when carry is set
};

// The DOS functions (AH) behind the services below, and the subfunction (AL) of 44h: the one
// place that numbers them. The DOS form calls them by these; a hosted form names by them the
// function whose host call failed.
inline constexpr std::uint8_t dos_function_direct_console = 0x06;
inline constexpr std::uint8_t dos_function_get_vector = 0x35;
inline constexpr std::uint8_t dos_function_close = 0x3E;
inline constexpr std::uint8_t dos_function_read = 0x3F;
inline constexpr std::uint8_t dos_function_write = 0x40;
inline constexpr std::uint8_t dos_function_ioctl = 0x44;
inline constexpr std::uint8_t dos_ioctl_device_information = 0x00;
inline constexpr std::uint8_t dos_function_terminate = 0x4C;
inline constexpr std::uint8_t dos_function_get_verify = 0x54;

// Function 3Fh: reads up to count bytes; value is the number read, 0 at end of input.
DosResult dos_read(std::uint16_t handle, std::uint8_t* buffer, std::uint16_t count);
// Function 40h: value is the number of bytes written; a count of 0 writes nothing.
DosResult dos_write(std::uint16_t handle, const std::uint8_t* bytes, std::uint16_t count);
// Function 3Eh.
DosResult dos_close(std::uint16_t handle);
// Function 44h subfunction 00h: value is the device-information word.
DosResult dos_device_information(std::uint16_t handle);
inline constexpr std::uint16_t device_info_character_device = 0x0080;

// Function 06h with a character other than 0FFh: written to the standard output, unbuffered.
void dos_direct_console_output(std::uint8_t character);
// Function 54h: the verify switch, 0 or 1.
std::uint8_t dos_get_verify_setting();
// Function 4Ch: ends the process with the return code.
[[noreturn]] void dos_terminate(std::uint8_t return_code);

// A code location, as a check or a fault reports it.
struct FarPointer {
  std::uint16_t offset;
  std::uint16_t segment;
};

// What an interrupt handler is given of the interrupted code. Each handler uses only the fields
// of its own interrupt:
//   00h, divide fault: return_place is the location of the fault;
//   3Fh: return_place is the far return location below the interrupt's own frame;
//   24h, critical error: ax is the failing call's AX (AH = the DOS function), the low byte of di
//        is DOS's critical-error code; the handler leaves the call's result in ax and sets carry.
struct InterruptFrame {
  FarPointer return_place;
  std::uint16_t ax;
  std::uint16_t di;
  bool carry;
};

using InterruptHandler = void (*)(InterruptFrame& frame);

// The interrupts whose vectors the system installs handlers in, or that a form raises: the one
// place that numbers them. 3Fh has no other name: the system meets it only as run-time error 208.
inline constexpr std::uint8_t divide_fault_interrupt = 0x00;
inline constexpr std::uint8_t ctrl_break_interrupt = 0x1B;
inline constexpr std::uint8_t ctrl_c_interrupt = 0x23;
inline constexpr std::uint8_t critical_error_interrupt = 0x24;
inline constexpr std::uint8_t interrupt_3f = 0x3F;

// The exit code of a run that Ctrl-C or Ctrl-Break ends: the run-time's stop gives it, and so does
// DOS's own end through vector 23h.
inline constexpr std::uint8_t ctrl_c_exit_code = 255;

// Functions 35h and 25h. The host dispatches its events through this table, so a vector that is
// put back really takes the program's handler away.
InterruptHandler dos_get_vector(std::uint8_t number);
void dos_set_vector(std::uint8_t number, InterruptHandler handler);

}  // namespace symcheck
