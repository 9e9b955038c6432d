// Buffered text streams: opening, closing, the output runs, the input scan and the statement end.
#include "streams/text_stream.h"

#include <cstring>

#include "runtime/io_error.h"
#include "runtime/static_state.h"

namespace symcheck {

SYMCHECK_ZEROED_AT_START TextStream std_input;
SYMCHECK_ZEROED_AT_START TextStream std_output;

namespace {

constexpr std::uint8_t blank = 32;

bool is_open(const TextStream& stream) {
  return stream.open_state == stream_input || stream.open_state == stream_output;
}

void open_as(TextStream& stream, std::uint16_t requested) {
  if (is_open(stream)) {
    close_stream(stream);
  } else if (stream.open_state != stream_closed) {
    io_error = io_never_bound;
    return;
  }
  stream.open_state = requested;
  stream.next_byte = 0;
  stream.filled = 0;
  if (call_hook(stream, stream.open_hook) != 0) stream.open_state = stream_closed;
}

bool ready_for_output(const TextStream& stream) {
  if (io_error != 0) return false;
  if (stream.open_state != stream_output) {
    io_error = io_not_open_for_output;
    return false;
  }
  return true;
}

// Moves count bytes into the buffer in runs as large as the room left, handing the buffer to the
// device each time it is full. A failed hand-over does not stop the runs that follow.
template <typename CopyRun>
void buffer_runs(TextStream& stream, std::uint16_t count, CopyRun copy_run) {
  do {
    const std::uint16_t room = stream.capacity - stream.next_byte;
    const std::uint16_t n = count < room ? count : room;
    copy_run(stream.buffer_location + stream.next_byte, n);
    stream.next_byte += n;
    count -= n;
    if (stream.next_byte == stream.capacity) call_hook(stream, stream.transfer_hook);
  } while (count != 0);
}

// Asks the device for more input; false at end of input, which a failed refill also counts as.
bool refilled(TextStream& stream) {
  call_hook(stream, stream.transfer_hook);
  return stream.next_byte != stream.filled;
}

}  // namespace

std::uint16_t call_hook(TextStream& stream, StreamHook hook) {
  const std::uint16_t result = hook(stream);
  if (result != 0) io_error = result;
  return result;
}

void open_for_input(TextStream& stream) {
  open_as(stream, stream_input);
}

void open_for_output(TextStream& stream) {
  open_as(stream, stream_output);
}

void close_stream(TextStream& stream) {
  if (stream.open_state == stream_output) {
    call_hook(stream, stream.transfer_hook);
  } else if (stream.open_state != stream_input) {
    io_error = io_not_open;
    return;
  }
  call_hook(stream, stream.close_hook);
  stream.open_state = stream_closed;
}

bool put_bytes(TextStream& stream, const std::uint8_t* source, std::uint16_t count) {
  if (!ready_for_output(stream)) return false;
  buffer_runs(stream, count, [&source](std::uint8_t* destination, std::uint16_t n) {
    if (n == 0) return;
    std::memcpy(destination, source, n);
    source += n;
  });
  return true;
}

void put_blanks(TextStream& stream, std::uint16_t count) {
  if (!ready_for_output(stream)) return;
  buffer_runs(stream, count, [](std::uint8_t* destination, std::uint16_t n) {
    std::memset(destination, blank, n);
  });
}

void scan_input(TextStream& stream, ScannerStep step) {
  if (io_error != 0) return;
  if (stream.open_state != stream_input) {
    io_error = io_not_open_for_input;
    return;
  }
  if (stream.next_byte == stream.filled && !refilled(stream)) return;
  for (;;) {
    std::uint16_t consumed = 0;
    const ScanAnswer answer = step.run(step.state, stream.buffer_location + stream.next_byte,
                                       stream.filled - stream.next_byte, consumed);
    if (answer == ScanAnswer::done) {
      stream.next_byte += consumed;
      return;
    }
    stream.next_byte = stream.filled;
    if (!refilled(stream)) return;
  }
}

void end_statement(TextStream& stream) {
  if (stream.flush_hook != nullptr && io_error == 0) call_hook(stream, stream.flush_hook);
}

}  // namespace symcheck
