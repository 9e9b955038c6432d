// The standard-handle device: a stream on the operating system's standard input or output.
#pragma once

#include <cstdint>

#include "streams/text_stream.h"

namespace symcheck {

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
