// The console device: an input stream takes its lines from the line editor, an output stream
// hands its characters to the screen writer and then looks for a pending Ctrl-Break.
#include "console/console_device.h"

#include "console/keyboard_reader.h"
#include "console/screen_writer.h"
#include "platform/dos_services.h"

namespace symcheck {
void console_start() {
  screen_start();
  pending_scan = 0;
  break_seen = 0;
  // The vector replaced here was saved by the run-time start, and the stop sequence puts it back.
  dos_set_vector(ctrl_break_interrupt, on_ctrl_break);
  bind_console(std_input);
  open_for_input(std_input);
  bind_console(std_output);
  open_for_output(std_output);
}

void bind_console(TextStream& stream) {
  stream.open_state = stream_closed;
  stream.capacity = stream_capacity;
  stream.buffer_location = stream.inline_buffer;
  stream.open_hook = console_open;
  stream.device_name[0] = '\0';
}

std::uint16_t console_open(TextStream& stream) {
  if (stream.open_state == stream_input) {
    stream.transfer_hook = edit_line;
    stream.flush_hook = console_no_op;
  } else {
    stream.open_state = stream_output;
    stream.transfer_hook = console_output;
    stream.flush_hook = console_output;
  }
  stream.close_hook = console_no_op;
  return 0;
}

std::uint16_t console_output(TextStream& stream) {
  const std::uint16_t waiting = stream.next_byte;
  // Cleared before the hand-over: a break_check that stops the program closes this stream from
  // inside this hook, and that close must find nothing left to hand on.
  stream.next_byte = 0;
  if (waiting > 0) direct_write(stream.buffer_location, waiting);
  break_check();
  return 0;
}

std::uint16_t console_no_op(TextStream&) {
  return 0;
}

}  // namespace symcheck
