// The recording device for the stream tests.
#include "streams/fake_device.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace symcheck::testing {

// Stands in for a device so that tests can watch the stream code work. Binding installs only the
// open hook; opening runs it, and it installs the transfer, flush and close hooks. The hooks log
// themselves in one shared record and answer from the queues and results a test has set. The open
// helpers clear the logged calls, hand-overs and opens at the end, but leave queues, results and
// labels alone.
FakeDevice fake;

namespace {

void log_call(const TextStream& stream, const char* hook) {
  fake.calls.push_back(fake.labels[&stream] + "." + hook);
}

// Taken before the direction is looked at, so input and output transfers draw on the same queue.
std::uint16_t next_transfer_result() {
  if (fake.transfer_results.empty()) return 0;
  const std::uint16_t result = fake.transfer_results.front();
  fake.transfer_results.pop_front();
  return result;
}

// An output device: the count is cleared before the bytes are handed on.
void hand_over(TextStream& stream) {
  // Saved first because the count is cleared before the copy. An empty buffer still adds an entry,
  // an empty string.
  const std::uint16_t n = stream.next_byte;
  stream.next_byte = 0;
  fake.handed.emplace_back(reinterpret_cast<const char*>(stream.buffer_location), n);
}

void refill(TextStream& stream) {
  stream.next_byte = 0;
  stream.filled = 0;
  // With both counts already at 0, running out of fillings leaves an empty buffer, which means end
  // of input.
  if (fake.fillings.empty()) return;
  const std::string filling = fake.fillings.front();
  fake.fillings.pop_front();
  if (filling.size() > stream.capacity) throw std::logic_error("filling larger than the buffer");
  std::memcpy(stream.buffer_location, filling.data(), filling.size());
  stream.filled = static_cast<std::uint16_t>(filling.size());
}

std::uint16_t fake_transfer(TextStream& stream) {
  log_call(stream, "transfer");
  const std::uint16_t result = next_transfer_result();
  if (stream.open_state == stream_output) {
    // The bytes leave the buffer even when the result is an error.
    hand_over(stream);
  } else if (result == 0) {
    refill(stream);
  } else {
    stream.next_byte = 0;
    stream.filled = 0;
  }
  return result;
}

std::uint16_t fake_flush(TextStream& stream) {
  log_call(stream, "flush");
  if (stream.open_state == stream_output) hand_over(stream);
  return fake.flush_result;
}

std::uint16_t fake_close(TextStream& stream) {
  log_call(stream, "close");
  return fake.close_result;
}

std::uint16_t fake_open(TextStream& stream) {
  log_call(stream, "open");
  fake.opens.push_back({stream.open_state, stream.next_byte, stream.filled});
  stream.transfer_hook = fake_transfer;
  // Chosen at opening, so a test must set with_flush before it opens the stream.
  stream.flush_hook = fake.with_flush ? fake_flush : nullptr;
  stream.close_hook = fake_close;
  return fake.open_result;
}

void clear_record() {
  fake.calls.clear();
  fake.handed.clear();
  fake.opens.clear();
}

}  // namespace

void bind_fake(TextStream& stream, const std::string& label) {
  fake.labels[&stream] = label;
  stream.open_state = stream_closed;
  stream.capacity = stream_capacity;
  stream.buffer_location = stream.inline_buffer;
  stream.open_hook = fake_open;
  stream.device_name[0] = '\0';
}

void open_fake_input(TextStream& stream, const std::string& label) {
  bind_fake(stream, label);
  open_for_input(stream);
  clear_record();
}

void open_fake_output(TextStream& stream, const std::string& buffered, const std::string& label) {
  bind_fake(stream, label);
  open_for_output(stream);
  // Placed directly in the buffer, so no hook runs while the stream is being prepared.
  std::memcpy(stream.buffer_location, buffered.data(), buffered.size());
  stream.next_byte = static_cast<std::uint16_t>(buffered.size());
  clear_record();
}

std::string buffered_output(const TextStream& stream) {
  return std::string(reinterpret_cast<const char*>(stream.buffer_location), stream.next_byte);
}

std::string all_output(const TextStream& stream) {
  std::string all;
  for (const std::string& run : fake.handed) all += run;
  return all + buffered_output(stream);
}

std::uint16_t transfer_count() {
  return static_cast<std::uint16_t>(
      std::count_if(fake.calls.begin(), fake.calls.end(), [](const std::string& call) {
        // The size check comes first because size() - 9 would wrap round for a shorter entry.
        return call.size() >= 9 && call.compare(call.size() - 9, 9, ".transfer") == 0;
      }));
}

CountedString counted(const std::string& text) {
  // A length of 256 would become 0 in the 8-bit count.
  if (text.size() > 255) throw std::logic_error("a counted string holds at most 255 bytes");
  return {reinterpret_cast<const std::uint8_t*>(text.data()),
          static_cast<std::uint8_t>(text.size())};
}

}  // namespace symcheck::testing
