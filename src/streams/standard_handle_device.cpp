// The standard-handle device: binding, its hooks on the DOS handle services, and the two
// standard streams' opening at start and closing at the stop.
#include "streams/standard_handle_device.h"

#include "platform/dos_services.h"
#include "runtime/start_stop.h"

namespace symcheck {

namespace {

constexpr int longest_device_name = device_name_size - 1;

// A failed DOS call gives its error code as the hook's result.
std::uint16_t error_code(DosResult result) {
  return result.carry ? result.value : 0;
}

void copy_device_name(TextStream& stream, CountedString name) {
  int copied = 0;
  while (copied < name.length && copied < longest_device_name && name.characters[copied] != 0) {
    stream.device_name[copied] = static_cast<char>(name.characters[copied]);
    ++copied;
  }
  stream.device_name[copied] = '\0';
}

// Empties the buffer onto the handle; `handed` receives the number of bytes it held.
DosResult write_buffered(TextStream& stream, std::uint16_t& handed) {
  handed = stream.next_byte;
  stream.next_byte = 0;
  return dos_write(stream.os_handle, stream.buffer_location, handed);
}

}  // namespace

void bind_stream(TextStream& stream, CountedString name) {
  stream.os_handle = 0;
  stream.open_state = stream_closed;
  stream.capacity = stream_capacity;
  stream.next_byte = 0;
  stream.filled = 0;
  stream.buffer_location = stream.inline_buffer;
  stream.open_hook = handle_open;
  stream.transfer_hook = nullptr;
  stream.flush_hook = nullptr;
  stream.close_hook = nullptr;
  copy_device_name(stream, name);
}

std::uint16_t handle_open(TextStream& stream) {
  if (stream.open_state == stream_input) {
    stream.os_handle = standard_input_handle;
    stream.transfer_hook = handle_read;
    stream.flush_hook = nullptr;
    stream.close_hook = handle_close;
    return 0;
  }
  stream.os_handle = standard_output_handle;
  // A failed query is not examined: its word is tested like any other.
  const DosResult information = dos_device_information(stream.os_handle);
  if ((information.value & device_info_character_device) != 0) {
    stream.transfer_hook = handle_write_device;
    stream.flush_hook = handle_write_device;
  } else {
    stream.transfer_hook = handle_write_file;
    stream.flush_hook = nullptr;
  }
  stream.close_hook = handle_close;
  stream.open_state = stream_output;
  return 0;
}

std::uint16_t handle_read(TextStream& stream) {
  const DosResult result = dos_read(stream.os_handle, stream.buffer_location, stream.capacity);
  stream.next_byte = 0;
  stream.filled = result.carry ? 0 : result.value;
  return error_code(result);
}

std::uint16_t handle_write_device(TextStream& stream) {
  std::uint16_t handed = 0;
  return error_code(write_buffered(stream, handed));
}

std::uint16_t handle_write_file(TextStream& stream) {
  std::uint16_t handed = 0;
  const DosResult result = write_buffered(stream, handed);
  if (result.carry) return result.value;
  return result.value < handed ? io_short_write : 0;
}

std::uint16_t handle_close(TextStream& stream) {
  if (stream.os_handle <= last_standard_handle) return 0;
  return error_code(dos_close(stream.os_handle));
}

void open_standard_streams() {
  constexpr CountedString empty_name{nullptr, 0};
  bind_stream(std_input, empty_name);
  open_for_input(std_input);
  bind_stream(std_output, empty_name);
  open_for_output(std_output);
  install_stream_closer(close_standard_streams);
}

void close_standard_streams() {
  close_stream(std_input);
  close_stream(std_output);
}

}  // namespace symcheck
