// Buffered text streams: the record, its states, the hook protocol and the buffer primitives.
#pragma once

#include <cstdint>

namespace symcheck {

struct TextStream;

// A hook takes the stream and gives 0 for success or an error code, which its caller stores in
// io_error before it goes on with its own steps.
using StreamHook = std::uint16_t (*)(TextStream& stream);

inline constexpr std::uint16_t stream_closed = 0xD7B0;
inline constexpr std::uint16_t stream_input = 0xD7B1;
inline constexpr std::uint16_t stream_output = 0xD7B2;

inline constexpr std::uint16_t stream_capacity = 128;
inline constexpr int device_name_size = 80;

// The io_error codes that the streams record themselves.
inline constexpr std::uint16_t io_short_write = 101;
inline constexpr std::uint16_t io_never_bound = 102;
inline constexpr std::uint16_t io_not_open = 103;
inline constexpr std::uint16_t io_not_open_for_input = 104;
inline constexpr std::uint16_t io_not_open_for_output = 105;

struct TextStream {
  std::uint16_t os_handle;
  std::uint16_t open_state;
  std::uint16_t capacity;
  std::uint16_t next_byte;  // reading: the next unread byte; writing: the bytes buffered so far
  std::uint16_t filled;     // reading: the valid bytes in the buffer
  std::uint8_t* buffer_location;
  StreamHook open_hook;
  StreamHook transfer_hook;
  StreamHook flush_hook;  // the only hook that may be absent
  StreamHook close_hook;
  char device_name[device_name_size];
  std::uint8_t inline_buffer[stream_capacity];
};

extern TextStream std_input;
extern TextStream std_output;

// A text of 0 to 255 characters, the system's form for all texts.
struct CountedString {
  const std::uint8_t* characters;
  std::uint8_t length;
};

// A scanner step runs over the unread bytes of an input stream and consumes from the front. It
// keeps its own state across runs, so a token may straddle two fillings of the buffer.
enum class ScanAnswer { done, more };
struct ScannerStep {
  // Consumes from bytes[0..count): `done` with consumed set to the number of bytes it took, or
  // `more` when it has taken them all and needs further input.
  ScanAnswer (*run)(void* state, const std::uint8_t* bytes, std::uint16_t count,
                    std::uint16_t& consumed);
  void* state;
};

// Calls a hook the way every caller must: a non-zero result goes into io_error, and the caller
// carries on. The result is handed back for the few callers whose next step depends on it.
std::uint16_t call_hook(TextStream& stream, StreamHook hook);

void open_for_input(TextStream& stream);
void open_for_output(TextStream& stream);
void close_stream(TextStream& stream);
bool put_bytes(TextStream& stream, const std::uint8_t* source, std::uint16_t count);
void put_blanks(TextStream& stream, std::uint16_t count);
void scan_input(TextStream& stream, ScannerStep step);
void end_statement(TextStream& stream);

}  // namespace symcheck
