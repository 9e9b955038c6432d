// Fuzz target: the key decoder fed arbitrary bytes with pauses between them, checked byte by byte
// against a recogniser of ESC-introduced sequences of the target's own:
//   - no byte inside a sequence comes out as a character (control keys and extended keys may);
//   - a printable ASCII byte outside every sequence comes out as exactly that character;
//   - the decoder waits for time to pass exactly while the recogniser is inside a sequence;
//   - a pause settles every sequence, a lone ESC as the Esc key, and the input ends settled.
//
// Input: byte 0 = the terminal's erase character; byte 1 = n; bytes 2..n+1 = pause bits (bit k
// of the whole run: a pause after data byte k); the rest = the bytes the terminal sends.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/key_decoder.h"

namespace {

using namespace symcheck;

constexpr std::uint8_t escape = 0x1B;
constexpr std::uint8_t delete_character = 0x7F;

// Where a byte stands in the grammar of escape sequences, as ECMA-48 gives it, with the forms the
// decoder documents: ESC [ [ and one byte, SS3 with a modifier number before its final byte.
class SequenceRecogniser {
 public:
  enum class Phase { outside, lone_escape, escape_tail, csi, csi_bracket, ss3 };

  struct Step {
    // The byte belongs to a sequence: its ESC, body, final or breaking byte, or a control code
    // amid it.
    bool inside;
  };

  Step feed(std::uint8_t byte) {
    if (phase_ == Phase::outside) {
      if (byte == escape) {
        phase_ = Phase::lone_escape;
        return {true};
      }
      return {false};
    }
    // A control code stands for its own key; an ESC drops the sequence and begins another.
    if (byte == escape) {
      phase_ = Phase::lone_escape;
      return {true};
    }
    if (byte < 0x20) {
      // Right behind the ESC, a control code is the key alone and ends the sequence.
      if (phase_ == Phase::lone_escape) phase_ = Phase::outside;
      return {true};
    }
    if (phase_ == Phase::lone_escape) {
      if (byte == delete_character) {
        phase_ = Phase::outside;
        return {false};
      }
      if (byte == '[') {
        phase_ = Phase::csi;
        first_csi_byte_ = true;
      } else if (byte == 'O') {
        phase_ = Phase::ss3;
      } else if (byte >= 0x20 && byte <= 0x2F) {
        phase_ = Phase::escape_tail;
      } else {
        phase_ = Phase::outside;  // a final byte, or a byte that breaks the sequence
      }
      return {true};
    }
    if (byte == delete_character) return {true};  // ignored inside a sequence
    if (byte > delete_character) {
      phase_ = Phase::outside;  // breaks the sequence
      return {true};
    }
    switch (phase_) {
      case Phase::csi:
        if (first_csi_byte_ && byte == '[') {
          phase_ = Phase::csi_bracket;
        } else if (byte >= 0x40 && byte <= 0x7E) {
          phase_ = Phase::outside;
        }
        first_csi_byte_ = false;
        break;
      case Phase::ss3:
        if (byte < 0x30 || byte > 0x3F) phase_ = Phase::outside;
        break;
      case Phase::csi_bracket: phase_ = Phase::outside; break;
      case Phase::escape_tail:
        if (byte >= 0x30) phase_ = Phase::outside;
        break;
      case Phase::outside:
      case Phase::lone_escape: break;
    }
    return {true};
  }

  // Time passes with no byte: whatever was begun is over.
  void pause() { phase_ = Phase::outside; }

  Phase phase() const { return phase_; }

 private:
  Phase phase_ = Phase::outside;
  bool first_csi_byte_ = false;
};

// Enough of UTF-8 to know when a printable ASCII byte may be swallowed as a character cut short.
class Utf8Tracker {
 public:
  // Whether a character was under way when this byte came.
  bool feed(std::uint8_t byte) {
    const bool under_way = remaining_ != 0;
    if (under_way && (byte & 0xC0) == 0x80) {
      --remaining_;
    } else if (byte >= 0xC2 && byte <= 0xF4) {
      remaining_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
    } else {
      remaining_ = 0;
    }
    return under_way;
  }
  void reset() { remaining_ = 0; }

 private:
  int remaining_ = 0;
};

[[noreturn]] void fail(const char* what, std::size_t position, std::uint8_t byte) {
  std::fprintf(stderr, "byte %zu (%02X): %s\n", position, byte, what);
  std::abort();
}

bool is_control_key(const KeyWord& key) {
  return key.character < 0x20 || key.character == delete_character;
}

bool is_printable_ascii(std::uint8_t byte) {
  return byte >= 0x20 && byte < delete_character;
}

void check_waiting(const KeyDecoder& decoder, const SequenceRecogniser& recogniser,
                   std::size_t position, std::uint8_t byte) {
  const bool inside = recogniser.phase() != SequenceRecogniser::Phase::outside;
  if (key_decoder_waiting(decoder) != inside) {
    fail(inside ? "inside a sequence, but the decoder does not wait"
                : "outside every sequence, but the decoder waits",
         position, byte);
  }
}

void pass_time(KeyDecoder& decoder, SequenceRecogniser& recogniser, std::size_t position,
               std::uint8_t byte) {
  const bool lone_escape = recogniser.phase() == SequenceRecogniser::Phase::lone_escape;
  KeyWord key{};
  const bool gave = key_decoder_time_passed(decoder, key);
  if (gave != lone_escape) fail("a pause gave the wrong outcome", position, byte);
  if (gave && (key.character != escape || key.scan != 0x01)) {
    fail("a lone ESC did not become the Esc key", position, byte);
  }
  recogniser.pause();
  check_waiting(decoder, recogniser, position, byte);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t pause_bytes = std::min<std::size_t>(data[1], size - 2);
  const std::uint8_t* pauses = data + 2;
  const std::uint8_t* bytes = pauses + pause_bytes;
  const std::size_t count = size - 2 - pause_bytes;

  KeyDecoder decoder;
  key_decoder_start(decoder, data[0]);
  SequenceRecogniser recogniser;
  Utf8Tracker utf8;

  for (std::size_t k = 0; k < count; ++k) {
    const std::uint8_t byte = bytes[k];
    const SequenceRecogniser::Step step = recogniser.feed(byte);
    // Bytes of a sequence play no part in a character; one in the middle cuts it short.
    bool character_under_way = false;
    if (step.inside) {
      utf8.reset();
    } else {
      character_under_way = utf8.feed(byte);
    }
    KeyWord key{};
    const bool gave = key_decoder_feed(decoder, byte, key);

    if (step.inside && gave && key.character != 0 && !is_control_key(key)) {
      fail("a byte inside an escape sequence came out as a character", k, byte);
    }
    if (!step.inside && is_printable_ascii(byte) && !character_under_way) {
      if (!gave) fail("a printable byte outside every sequence was lost", k, byte);
      if (key.character != byte) fail("a printable byte came out as another key", k, byte);
    }
    check_waiting(decoder, recogniser, k, byte);

    const bool pause_follows = k / 8 < pause_bytes && (pauses[k / 8] >> (k % 8) & 1) != 0;
    if (pause_follows) pass_time(decoder, recogniser, k, byte);
  }
  // The input ends: time passes and settles whatever is left.
  pass_time(decoder, recogniser, count, 0);
  if (key_decoder_waiting(decoder)) fail("still waiting after the input ended", count, 0);
  return 0;
}
