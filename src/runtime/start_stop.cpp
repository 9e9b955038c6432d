// Placeholder until this concern is built.
#include "runtime/start_stop.h"
#include "runtime/io_error.h"
namespace symcheck {
std::uint16_t io_error;
const std::uint8_t vector_numbers[saved_vector_count] = {};
InterruptHandler saved_vectors[saved_vector_count];
std::uint16_t psp_segment;
std::uint16_t exit_code;
void runtime_start() {}
void install_stream_closer(StreamCloser) {}
void stop_program(std::uint16_t code) { dos_terminate(static_cast<std::uint8_t>(code)); }
void stop_sequence(std::uint16_t code, FarPointer) { dos_terminate(static_cast<std::uint8_t>(code)); }
void ctrl_c_handler(InterruptFrame&) {}
}  // namespace symcheck
