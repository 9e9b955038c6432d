// Integer reading and writing against the standard library's conversions: parse_integer and the
// integer scanner against std::from_chars, format_decimal against std::to_chars.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/io_error.h"
#include "streams/formatted_io.h"
#include "streams/text_stream.h"

namespace {

using symcheck::TextStream;

// What a typed matrix holds: mostly short numbers, some signed, a few at the ends of the range.
const std::vector<std::int32_t>& sample_values() {
  static const std::vector<std::int32_t> values{
      1,     2,      3, 4,      10,          47910, -1,     -25536,     40000, 255,
      65537, -40000, 7, 123456, -2147483647, 0,     999999, 2147483647, -100,  42};
  return values;
}

// Built once, on the first call, from sample_values. The benchmarks fetch the list before their
// timed loops, so making the strings is not measured.
const std::vector<std::string>& sample_tokens() {
  static const std::vector<std::string> tokens = [] {
    std::vector<std::string> result;
    for (const std::int32_t value : sample_values()) result.push_back(std::to_string(value));
    return result;
  }();
  return tokens;
}

// The tokens as typed lines: four to a line, blank-separated, CR LF after each line.
const std::string& sample_text() {
  static const std::string text = [] {
    std::string result;
    int in_line = 0;
    for (const std::string& token : sample_tokens()) {
      result += token;
      // The counter goes up before the test, so the 4th, 8th and later fourth tokens get the line
      // end. With 20 tokens the text closes with CR LF, and a reader that starts over at the front
      // cannot join the last number to the first.
      result += ++in_line % 4 == 0 ? "\r\n" : " ";
    }
    return result;
  }();
  return text;
}

// Times the parser on tokens already cut out, with no scanning for separators. The length goes in
// as 16 bits, which is ample for the longest token, the 11 characters of -2147483647.
void BM_parse_integer(benchmark::State& state) {
  const std::vector<std::string>& tokens = sample_tokens();
  for (auto _ : state) {
    for (const std::string& token : tokens) {
      std::int32_t value = 0;
      const bool parsed =
          symcheck::parse_integer(reinterpret_cast<const std::uint8_t*>(token.data()),
                                  static_cast<std::uint16_t>(token.size()), value);
      // Without these two calls the compiler could drop the parse, as nothing else uses its
      // results.
      benchmark::DoNotOptimize(parsed);
      benchmark::DoNotOptimize(value);
    }
  }
  // Counts integers, not passes: 20 for each iteration. The benchmarks here share this unit, so
  // their rates compare directly.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(tokens.size()));
}
BENCHMARK(BM_parse_integer);

void BM_from_chars_parse(benchmark::State& state) {
  const std::vector<std::string>& tokens = sample_tokens();
  for (auto _ : state) {
    for (const std::string& token : tokens) {
      std::int32_t value = 0;
      // std::from_chars takes a leading minus sign but skips no blanks, which suits tokens that
      // hold none.
      const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
      benchmark::DoNotOptimize(result.ptr);
      benchmark::DoNotOptimize(value);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(tokens.size()));
}
BENCHMARK(BM_from_chars_parse);

// An input stream whose device hands out the sample text again and again, 128 bytes at a time.
struct LoopingInput {
  // Shared by whatever streams use this device, so two of them at once would take bytes from each
  // other; open sets it back to 0.
  static inline std::size_t offset = 0;

  static std::uint16_t refill(TextStream& stream) {
    const std::string& text = sample_text();
    // A refill stops at the end of the text. The text has 104 bytes, so a capacity of 104 or more
    // takes it whole and offset returns to 0; a capacity of 60 would give 60 bytes, then 44.
    const std::size_t count = std::min<std::size_t>(stream.capacity, text.size() - offset);
    std::memcpy(stream.buffer_location, text.data() + offset, count);
    offset = (offset + count) % text.size();
    // The buffer has been overwritten from its start, so the read position and the fill count must
    // both be set anew.
    stream.next_byte = 0;
    stream.filled = static_cast<std::uint16_t>(count);
    return 0;
  }
  static std::uint16_t nothing(TextStream&) { return 0; }

  static void open(TextStream& stream) {
    // Resets the whole stream first; the assignments below would be lost if this came after them.
    stream = TextStream{};
    stream.open_state = symcheck::stream_input;
    stream.capacity = symcheck::stream_capacity;
    // The stream points into itself, so a copy of it would still refer to this stream's buffer.
    stream.buffer_location = stream.inline_buffer;
    stream.open_hook = &nothing;
    stream.transfer_hook = &refill;
    stream.close_hook = &nothing;
    offset = 0;
  }
};

void BM_read_integer(benchmark::State& state) {
  // The library may call this function several times while it looks for a fitting iteration count;
  // the stream is kept between the calls and opened afresh in each.
  static TextStream stream;
  LoopingInput::open(stream);
  // The error is a global that outlives a run, so an old one must be cleared or it would be blamed
  // on this benchmark.
  symcheck::io_error = 0;
  const std::size_t count = sample_tokens().size();
  for (auto _ : state) {
    // One pass reads as many integers as the text holds, so each iteration covers the same 20
    // numbers wherever the refills fall.
    for (std::size_t i = 0; i < count; ++i)
      benchmark::DoNotOptimize(symcheck::read_integer(stream));
  }
  if (symcheck::io_error != 0) state.SkipWithError("read_integer recorded an I/O error");
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(BM_read_integer);

// The floor for the scanner: the same text scanned in place, separators skipped by hand.
void BM_from_chars_scan(benchmark::State& state) {
  const std::string& text = sample_text();
  const char* const end = text.data() + text.size();
  const std::size_t count = sample_tokens().size();
  for (auto _ : state) {
    const char* next = text.data();
    for (std::size_t i = 0; i < count; ++i) {
      while (next != end && static_cast<unsigned char>(*next) <= ' ') ++next;
      // Finds the token's end before converting. CR and LF lie below the blank, so they end a
      // token just as a blank does.
      const char* token_end = next;
      while (token_end != end && static_cast<unsigned char>(*token_end) > ' ') ++token_end;
      std::int32_t value = 0;
      std::from_chars(next, token_end, value);
      benchmark::DoNotOptimize(value);
      next = token_end;
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(BM_from_chars_scan);

// Times the conversion of a number into a text returned by value; the whole result is kept alive,
// not just a pointer to it.
void BM_format_decimal(benchmark::State& state) {
  const std::vector<std::int32_t>& values = sample_values();
  for (auto _ : state) {
    for (const std::int32_t value : values) {
      symcheck::DecimalText text = symcheck::format_decimal(value);
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_format_decimal);

void BM_to_chars(benchmark::State& state) {
  const std::vector<std::int32_t>& values = sample_values();
  for (auto _ : state) {
    for (const std::int32_t value : values) {
      // Needs room for 11 characters, the length of -2147483647; std::to_chars adds no terminating
      // zero and reports an error when the room is too small.
      char text[symcheck::scratch_size];
      const auto result = std::to_chars(text, text + sizeof text, value);
      benchmark::DoNotOptimize(result.ptr);
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_to_chars);

}  // namespace
