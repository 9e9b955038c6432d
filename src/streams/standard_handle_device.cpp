// Placeholder until this concern is built.
#include "streams/standard_handle_device.h"
namespace symcheck {
void bind_stream(TextStream&, CountedString) {}
std::uint16_t handle_open(TextStream&) { return 0; }
std::uint16_t handle_read(TextStream&) { return 0; }
std::uint16_t handle_write_device(TextStream&) { return 0; }
std::uint16_t handle_write_file(TextStream&) { return 0; }
std::uint16_t handle_close(TextStream&) { return 0; }
void open_standard_streams() {}
void close_standard_streams() {}
}  // namespace symcheck
