// The standard-handle device: a stream on the operating system's standard input or output.
#pragma once

#include <cstdint>

#include "streams/text_stream.h"

namespace symcheck {

inline constexpr std::uint16_t standard_input_handle = 0;
inline constexpr std::uint16_t standard_output_handle = 1;
// Handles 0 to 4 are the process's standard handles, which a close leaves open.
inline constexpr std::uint16_t last_standard_handle = 4;

// Binds the stream to this device, resetting every field; the state becomes stream_closed.
void bind_stream(TextStream& stream, CountedString name);

std::uint16_t handle_open(TextStream& stream);
std::uint16_t handle_read(TextStream& stream);
std::uint16_t handle_write_device(TextStream& stream);
std::uint16_t handle_write_file(TextStream& stream);
std::uint16_t handle_close(TextStream& stream);

// Start: both standard streams bound with the empty name and opened, std_input first; the stop
// sequence's closer is installed with them.
void open_standard_streams();
// Stop: std_input closed, then std_output.
void close_standard_streams();

}  // namespace symcheck
