// Test controls of the in-memory DOS: handle 0 backed by scripted input bytes, handle 1 by a
// byte record, failures that a test injects as the errno of a host call (mapped exactly as the
// hosted forms map them), the vector table, and an exit that a test observes. Also the in-memory
// process facts: the program segment and the mode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_services.h"
#include "platform/pc/process_facts.h"

namespace symcheck {

// Thrown by dos_terminate in the in-memory platform.
struct ProcessExit {
  std::uint8_t code;
};

// Back to the start state: no input, handle 1 a character device with nothing written, no
// failures, every vector the platform's default, no exit, psp 0FF0h, plain mode.
void memory_dos_reset();

// Handle 0: the bytes that reads give, then end of input. A chunk of N > 0 makes every read give
// at most N bytes, as a pipe or a terminal does; 0 means as many as asked.
void memory_set_input(std::string_view bytes, std::size_t chunk = 0);
// The input bytes not read yet.
std::string memory_unread_input();

// Handle 1 as a regular (disk) file, or as a character device (the start state).
void memory_set_output_regular_file(bool regular);

// How a byte reached handle 1: by function 40h or by function 06h.
enum class OutputPath : std::uint8_t { write_call, direct_console };
struct OutputRun {
  OutputPath path;
  std::string bytes;  // consecutive bytes that came the same way
  bool operator==(const OutputRun&) const = default;
};
// Every byte written to handle 1, in order, whichever way it came.
std::string memory_output();
// Only the bytes that came the given way.
std::string memory_output_by(OutputPath path);
// The output as runs of bytes that came the same way, in order.
std::vector<OutputRun> memory_output_runs();
// The count of every 40h call, in order, on any handle and whatever its outcome.
std::vector<std::uint16_t> memory_write_sizes();
// The number of 3Fh calls, on any handle.
unsigned memory_read_calls();

// Failures: the k-th call (counting from 1 after the reset) of 3Fh or 40h meets the errno as its
// host call's failure. A write may first place bytes_done bytes (so ENOSPC on a regular file is
// a short write of that many bytes). With every_later the call and all calls after it fail.
void memory_fail_read(unsigned call, int error_number, bool every_later = false);
void memory_fail_write(unsigned call, int error_number, std::uint16_t bytes_done = 0,
                       bool every_later = false);
// The k-th 40h call takes only `accepted` bytes and reports that count, as write(2) may.
void memory_short_write(unsigned call, std::uint16_t accepted);
// Every later 44h/00h query fails with the errno.
void memory_fail_device_information(int error_number);

// The handles of every 3Eh call, in order. A closed handle gives EBADF afterwards.
std::vector<std::uint16_t> memory_closed_handles();

// Every 25h call, in order.
struct VectorChange {
  std::uint8_t number;
  InterruptHandler handler;
};
std::vector<VectorChange> memory_vector_changes();
// The vector writes (25h) and the characters of function 06h, together in the order they came,
// so that a test sees which went first.
enum class VectorOrConsole : std::uint8_t { vector_write, console_character };
struct VectorOrConsoleEvent {
  VectorOrConsole kind;
  std::uint8_t value;  // the vector's number, or the character
  bool operator==(const VectorOrConsoleEvent&) const = default;
};
std::vector<VectorOrConsoleEvent> memory_vector_and_console_events();
// The vector table's entry now (a read that is not a program's 35h call).
InterruptHandler memory_vector(std::uint8_t number);
// Whether the entry is still, or again, the platform's default handler.
bool memory_vector_is_default(std::uint8_t number);
// Raises an interrupt in software: calls the handler in the vector table with the frame.
void memory_raise_interrupt(std::uint8_t number, InterruptFrame& frame);

// The code given to dos_terminate, if it was called.
std::optional<std::uint8_t> memory_exit_code();
// The number of 54h calls.
unsigned memory_verify_calls();

// The program segment that dos_psp_segment hands over.
inline constexpr std::uint16_t memory_default_psp_segment = hosted_psp_segment;
void memory_set_psp_segment(std::uint16_t segment);
// What platform_console_mode answers (plain mode at start).
void memory_set_console_mode(bool console);

}  // namespace symcheck
