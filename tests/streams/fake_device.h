// A device for the stream tests: its hooks record every call and the bytes handed to them, and
// give back the input and the results that a test sets up.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "streams/text_stream.h"

namespace symcheck::testing {

// What the open hook found in the record when it was called.
struct OpenSeen {
  std::uint16_t open_state;
  std::uint16_t next_byte;
  std::uint16_t filled;
};

struct FakeDevice {
  // "<label>.<hook>" for every hook call, in order.
  std::vector<std::string> calls;
  // The bytes of every output hand-over, by the transfer hook or the flush hook, in order.
  std::vector<std::string> handed;
  std::vector<OpenSeen> opens;
  // The fillings that input transfers give, one per call; end of input once they are used up.
  std::deque<std::string> fillings;
  // The results of the coming transfers, one per call; 0 once they are used up. A failing input
  // transfer leaves the buffer empty and takes no filling.
  std::deque<std::uint16_t> transfer_results;
  std::uint16_t open_result = 0;
  std::uint16_t flush_result = 0;
  std::uint16_t close_result = 0;
  bool with_flush = true;
  std::map<const TextStream*, std::string> labels;
};

extern FakeDevice fake;

// Binds the stream to the fake device the way a device's binding must: state stream_closed,
// the record's own buffer and the fake's open hook.
void bind_fake(TextStream& stream, const std::string& label = "s");

// Bound to the fake and opened; an output stream then holds `buffered`. The record of calls is
// cleared afterwards, so a test sees only its own.
void open_fake_input(TextStream& stream, const std::string& label = "s");
void open_fake_output(TextStream& stream, const std::string& buffered = "",
                      const std::string& label = "s");

// The output bytes that the stream holds, not yet handed over.
std::string buffered_output(const TextStream& stream);
// Everything the device was handed, then what is still buffered: all the stream was given.
std::string all_output(const TextStream& stream);

std::uint16_t transfer_count();

CountedString counted(const std::string& text);

}  // namespace symcheck::testing
