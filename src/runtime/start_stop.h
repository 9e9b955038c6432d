// Program start and the one stop sequence through which every run ends.
#pragma once

#include <cstdint>

#include "platform/dos_services.h"

namespace symcheck {

inline constexpr int saved_vector_count = 19;
extern const std::uint8_t vector_numbers[saved_vector_count];
extern InterruptHandler saved_vectors[saved_vector_count];

extern std::uint16_t psp_segment;
extern std::uint16_t exit_code;

// Start steps 1 to 4: the program segment, the zeroed variables, the saved vectors and the
// run-time's four handlers. The caller's stack from here on is what the stack guard measures.
void runtime_start();

// The stop sequence closes the standard streams through this hook, which the streams layer
// installs when it opens them: the run-time sits below the streams and cannot name them.
using StreamCloser = void (*)();
void install_stream_closer(StreamCloser closer);

[[noreturn]] void stop_program(std::uint16_t code);
[[noreturn]] void stop_sequence(std::uint16_t code, FarPointer place);
[[noreturn]] void ctrl_c_handler(InterruptFrame& frame);

}  // namespace symcheck
