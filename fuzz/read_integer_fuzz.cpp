// Fuzz target: successive read_integer calls on a stream whose device hands the input over in
// chunks that the fuzz input chooses (empty hand-overs and failures included), checked read by
// read against the reference reader: the value, the bytes taken and io_error.
//
// Input: byte 0 = n, the number of schedule entries; bytes 1..n = the schedule; the rest = the
// input bytes. A schedule entry with bit 7 set is a failed hand-over with code 150 + its low five
// bits; otherwise its low seven bits are the chunk size, 0 an empty hand-over. Once the schedule
// is used up, chunks are as large as the buffer, and end of input follows the last byte.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "reference_reader.h"
#include "runtime/io_error.h"
#include "streams/formatted_io.h"
#include "streams/text_stream.h"

namespace {

using namespace symcheck;

constexpr std::uint8_t failure_bit = 0x80;
constexpr std::uint8_t chunk_size_mask = 0x7F;
constexpr std::uint8_t failure_code_mask = 0x1F;
constexpr std::uint16_t failure_code_base = 150;
constexpr std::size_t guard_size = 16;
constexpr std::uint8_t guard_byte = 0xA5;
// Reads past the end of input that must each find nothing.
constexpr std::size_t reads_after_end = 3;

// The stream record between guard bytes: a stray store next to the record shows up in them.
struct GuardedStream {
  std::uint8_t before[guard_size];
  TextStream stream;
  std::uint8_t after[guard_size];
};

struct ChunkedDevice {
  std::string_view schedule;
  std::size_t schedule_next;
  std::string_view input;
  std::size_t input_next;
  std::size_t transfers;
};

GuardedStream guarded;
ChunkedDevice device;

[[noreturn]] void fail(const char* what, std::size_t read_number) {
  std::fprintf(stderr, "read %zu: %s\n", read_number, what);
  std::abort();
}

// The chunk that the next hand-over brings, or the failure it meets; the same schedule drives the
// reference reader, so both must ask for hand-overs at the same moments.
reference::Delivery next_delivery(ChunkedDevice& source) {
  using Kind = reference::Delivery::Kind;
  std::size_t size = stream_capacity;
  if (source.schedule_next < source.schedule.size()) {
    const auto entry = static_cast<std::uint8_t>(source.schedule[source.schedule_next++]);
    if ((entry & failure_bit) != 0) {
      const auto code = static_cast<std::uint16_t>(failure_code_base + (entry & failure_code_mask));
      return {Kind::failure, {}, code};
    }
    size = entry & chunk_size_mask;
  }
  size = std::min(size, source.input.size() - source.input_next);
  if (size == 0) return {Kind::end, {}, 0};
  std::string bytes(source.input.substr(source.input_next, size));
  source.input_next += size;
  return {Kind::bytes, std::move(bytes), 0};
}

std::uint16_t chunked_open(TextStream& stream);
std::uint16_t chunked_transfer(TextStream& stream);
std::uint16_t chunked_close(TextStream&) {
  return 0;
}

std::uint16_t chunked_open(TextStream& stream) {
  stream.transfer_hook = chunked_transfer;
  stream.flush_hook = nullptr;
  stream.close_hook = chunked_close;
  return 0;
}

std::uint16_t chunked_transfer(TextStream& stream) {
  if (stream.next_byte != stream.filled) fail("input asked for while unread bytes remain", 0);
  ++device.transfers;
  stream.next_byte = 0;
  stream.filled = 0;
  const reference::Delivery delivery = next_delivery(device);
  if (delivery.kind == reference::Delivery::Kind::failure) return delivery.code;
  std::memcpy(stream.buffer_location, delivery.bytes.data(), delivery.bytes.size());
  stream.filled = static_cast<std::uint16_t>(delivery.bytes.size());
  return 0;
}

void bind_chunked(TextStream& stream) {
  std::memset(&stream, 0, sizeof stream);
  stream.open_state = stream_closed;
  stream.capacity = stream_capacity;
  stream.buffer_location = stream.inline_buffer;
  stream.open_hook = chunked_open;
}

bool guards_intact() {
  for (std::size_t k = 0; k < guard_size; ++k) {
    if (guarded.before[k] != guard_byte || guarded.after[k] != guard_byte) return false;
  }
  return true;
}

// Bytes of the input that the stream has taken: all that were handed over, less those unread.
std::size_t taken_by_stream(const TextStream& stream) {
  return device.input_next - (stream.filled - stream.next_byte);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const std::size_t schedule_length = std::min<std::size_t>(data[0], size - 1);
  const std::string_view schedule = all.substr(1, schedule_length);
  const std::string_view input = all.substr(1 + schedule_length);

  std::memset(guarded.before, guard_byte, guard_size);
  std::memset(guarded.after, guard_byte, guard_size);
  device = ChunkedDevice{schedule, 0, input, 0, 0};
  io_error = 0;
  TextStream& stream = guarded.stream;
  bind_chunked(stream);
  open_for_input(stream);

  ChunkedDevice reference_source{schedule, 0, input, 0, 0};
  reference::TokenReader reader([&reference_source] { return next_delivery(reference_source); });

  // Every read takes at least one byte until the input, the schedule or an error stops it.
  const std::size_t reads = input.size() + schedule.size() + reads_after_end;
  std::size_t taken_before = 0;
  for (std::size_t read_number = 1; read_number <= reads; ++read_number) {
    const reference::ReadOutcome expected = reader.read();
    const std::int32_t value = read_integer(stream);
    const std::size_t taken = taken_by_stream(stream);
    if (value != expected.value) fail("value differs", read_number);
    if (io_error != expected.io_error) fail("io_error differs", read_number);
    if (taken - taken_before != expected.consumed) fail("bytes taken differ", read_number);
    if (device.schedule_next != reference_source.schedule_next ||
        device.input_next != reference_source.input_next) {
      fail("hand-overs differ", read_number);
    }
    if (stream.open_state != stream_input) fail("stream left its input state", read_number);
    if (stream.next_byte > stream.filled || stream.filled > stream.capacity) {
      fail("buffer indices out of range", read_number);
    }
    if (!guards_intact()) fail("bytes beside the stream record changed", read_number);
    taken_before = taken;
  }
  return 0;
}
