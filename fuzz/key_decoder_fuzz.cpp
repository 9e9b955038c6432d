// Fuzz target: the key decoder fed arbitrary bytes with pauses between them, checked byte by byte
// against a recogniser of ESC-introduced sequences and string controls of the target's own:
//   - no byte of a string control or of an old-style mouse report (ESC [ M and three values, raw
//     bytes or two-byte UTF-8 characters) gives a key of any kind;
//   - no byte inside a sequence comes out as a character (control keys and extended keys may),
//     but the final byte of ESC O for the keypad in application mode, which gives the keypad's
//     character, the blank of ESC SP, Alt-Space, and the final byte of the keyboard protocols'
//     CSI code u and CSI 27 ; m ; code ~, which give the character they name;
//   - a printable ASCII byte outside every sequence comes out as exactly that character;
//   - a UTF-8 character never comes out as a control code (a pasted glyph is not a control key);
//   - in a single-byte character set, a byte from 80h on outside every sequence is one character:
//     itself in bytes, in Latin-1 its code page 437 code from 32 on or else itself;
//   - no key word is 0/0, the word that Ctrl-Break leaves;
//   - the decoder waits for time to pass exactly while the recogniser is in a sequence that a
//     pause settles (not inside a string control, which only its terminator ends, nor inside a
//     mouse report, which only its three bytes end);
//   - a pause settles a lone ESC as the Esc key (none behind a second ESC: Alt-Esc), an ESC and
//     one byte as that byte's Alt key where the PC has one, and the input ends settled.
//
// Input: byte 0 = the terminal's erase character, and by its top two bits the character set
// (UTF-8, Latin-1, bytes, UTF-8); byte 1 = n; bytes 2..n+1 = pause bits (bit k of the whole run:
// a pause after data byte k); the rest = the bytes the terminal sends.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/pc/cp437.h"
#include "platform/terminal/key_decoder.h"

namespace {

using namespace symcheck;

constexpr std::uint8_t bell = 0x07;
constexpr std::uint8_t escape = 0x1B;
constexpr std::uint8_t delete_character = 0x7F;

// Where a byte stands in the grammar of escape sequences, as ECMA-48 gives it, with the forms the
// decoder documents: ESC [ [ and one byte, SS3 with a modifier number before its final byte,
// string controls up to ST (BEL too for OSC), ESC ESC as Alt in front of a sequence, the old
// mouse report's three values behind ESC [ M, raw bytes or two-byte UTF-8 characters.
class SequenceRecogniser {
 public:
  enum class Phase {
    outside,
    lone_escape,
    csi,
    csi_bracket,
    ss3,
    string_opening,
    string_body,
    string_escape,
    string_closed,
    mouse_report,
  };

  struct Step {
    bool inside;  // the byte belongs to a sequence: its ESC, body, final or breaking byte, or a
                  // control code amid it
    bool silent;  // the byte belongs to a string control (its terminator included) or to a
                  // mouse report, which give no key
    // The character a byte inside a sequence may give: the keypad key's for the final byte of
    // ESC O, the blank for the SP of ESC SP (Alt-Space); 0 for every other byte.
    std::uint8_t typed_character;
    // The final byte of a form that names a key by its code: any character may come out.
    bool names_a_character = false;
  };

  Step feed(std::uint8_t byte) {
    typed_character_ = 0;
    switch (phase_) {
      case Phase::outside:
        if (byte == escape) begin_escape();
        return {byte == escape, false, 0};
      case Phase::lone_escape: behind_escape(byte); return {true, false, typed_character_};
      case Phase::mouse_report: return mouse_value(byte);
      case Phase::string_opening:
      case Phase::string_body:
        if (byte == escape) {
          phase_ = Phase::string_escape;
        } else if (byte == bell && osc_) {
          phase_ = Phase::outside;
        } else {
          phase_ = Phase::string_body;
        }
        lone_ = false;
        return {true, true, 0};
      case Phase::string_escape:
        if (byte == '\\') {
          phase_ = Phase::outside;
          return {true, true, 0};
        }
        begin_escape();  // the ESC ended the string and begins a sequence of its own
        if (byte != escape) behind_escape(byte);
        return {true, false, typed_character_};
      case Phase::string_closed:
        phase_ = Phase::outside;
        if (byte == '\\') return {true, true, 0};  // the rest of an ST that a pause split
        return feed(byte);
      default: {
        names_a_character_ = false;
        within_sequence(byte);
        return {true, false, typed_character_, names_a_character_};
      }
    }
  }

  // Time passes with no byte: whatever a pause settles is over.
  void pause() {
    if (phase_ == Phase::string_escape) {
      phase_ = Phase::string_closed;
    } else if (phase_ != Phase::string_body && phase_ != Phase::string_closed &&
               phase_ != Phase::mouse_report) {
      phase_ = Phase::outside;
    }
    lone_ = false;
    alt_ = false;
  }

  Phase phase() const { return phase_; }
  bool alt() const { return alt_; }
  // The byte behind the ESC, while it is the only one: a pause makes the pair an Alt key.
  bool lone() const { return lone_; }
  std::uint8_t introducer() const { return introducer_; }

  // Whether the decoder should wait for the timeout in this phase.
  bool settled_by_a_pause() const {
    return phase_ != Phase::outside && phase_ != Phase::string_body &&
           phase_ != Phase::string_closed && phase_ != Phase::mouse_report;
  }

 private:
  void begin_escape() {
    phase_ = Phase::lone_escape;
    alt_ = false;
    lone_ = false;
  }

  // A value of a mouse report: a byte, or a lead byte of a two-byte character and the
  // continuation byte behind it. A lead byte that nothing continues was a value of its own; when
  // it was the last, the byte behind it is outside the report.
  Step mouse_value(std::uint8_t byte) {
    if (mouse_value_open_) {
      mouse_value_open_ = false;
      if ((byte & 0xC0) == 0x80) {
        if (mouse_values_left_ == 0) phase_ = Phase::outside;
        return {true, true, 0};
      }
      if (mouse_values_left_ == 0) {
        phase_ = Phase::outside;
        return feed(byte);
      }
    }
    --mouse_values_left_;
    if (byte >= 0xC2 && byte <= 0xDF) {
      mouse_value_open_ = true;
    } else if (mouse_values_left_ == 0) {
      phase_ = Phase::outside;
    }
    return {true, true, 0};
  }

  void introduce(Phase phase, std::uint8_t byte) {
    phase_ = phase;
    lone_ = true;
    introducer_ = byte;
  }

  void behind_escape(std::uint8_t byte) {
    if (byte == escape) {
      alt_ = true;
    } else if (byte < 0x20 || byte >= delete_character) {
      phase_ = Phase::outside;  // Alt with a control key, or a byte that breaks the sequence
    } else if (byte == '[') {
      introduce(Phase::csi, byte);
      first_csi_byte_ = true;
    } else if (byte == 'O') {
      introduce(Phase::ss3, byte);
    } else if (byte == ']' || byte == 'P' || byte == 'X' || byte == '^' || byte == '_') {
      introduce(Phase::string_opening, byte);
      osc_ = byte == ']';
    } else {
      phase_ = Phase::outside;  // Alt with a printable key, an intermediate byte's too
      if (byte == ' ') typed_character_ = ' ';
    }
  }

  // A byte inside a sequence begun by ESC [ or ESC O; never a string's.
  void within_sequence(std::uint8_t byte) {
    lone_ = false;
    if (byte == escape) {
      begin_escape();
      return;
    }
    if (byte < 0x20 || byte == delete_character) return;  // its own key, or ignored
    if (byte > delete_character) {
      phase_ = Phase::outside;  // breaks the sequence
      return;
    }
    switch (phase_) {
      case Phase::csi:
        if (first_csi_byte_ && byte == '[') {
          phase_ = Phase::csi_bracket;
        } else if (first_csi_byte_ && byte == 'M') {
          phase_ = Phase::mouse_report;
          mouse_values_left_ = 3;
          mouse_value_open_ = false;
        } else if (byte >= 0x40 && byte <= 0x7E) {
          phase_ = Phase::outside;
          names_a_character_ = byte == 'u' || byte == '~';
        }
        first_csi_byte_ = false;
        break;
      case Phase::ss3:
        if (byte < 0x30 || byte > 0x3F) {
          phase_ = Phase::outside;
          typed_character_ = keypad_character_of(byte);
        }
        break;
      case Phase::csi_bracket: phase_ = Phase::outside; break;
      default: break;
    }
  }

  // The character of the keypad key whose ESC O sequence ends with this byte, or 0.
  static std::uint8_t keypad_character_of(std::uint8_t final_byte) {
    constexpr std::string_view finals = "pqrstuvwxykmjonl";
    constexpr std::string_view characters = "0123456789+-*/.,";
    const std::size_t at = finals.find(static_cast<char>(final_byte));
    return at == std::string_view::npos ? 0 : static_cast<std::uint8_t>(characters[at]);
  }

  Phase phase_ = Phase::outside;
  bool alt_ = false;
  bool lone_ = false;
  bool osc_ = false;
  bool first_csi_byte_ = false;
  std::uint8_t introducer_ = 0;
  int mouse_values_left_ = 0;
  bool mouse_value_open_ = false;
  bool names_a_character_ = false;
  std::uint8_t typed_character_ = 0;
};

// Whether the PC has an Alt key word for the key that types this character: a letter, a key of
// the top row from 1 to = (Shift held or not), or the space bar.
bool has_alt_key(std::uint8_t character) {
  if (character == ' ') return true;
  constexpr std::string_view top_row = "1234567890-=!@#$%^&*()_+";
  const bool letter =
      (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
  return letter || top_row.find(static_cast<char>(character)) != std::string_view::npos;
}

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
  const bool expected = recogniser.settled_by_a_pause();
  if (key_decoder_waiting(decoder) != expected) {
    fail(expected ? "in a sequence a pause settles, but the decoder does not wait"
                  : "nothing for a pause to settle, but the decoder waits",
         position, byte);
  }
}

void pass_time(KeyDecoder& decoder, SequenceRecogniser& recogniser, std::size_t position,
               std::uint8_t byte) {
  using Phase = SequenceRecogniser::Phase;
  bool expected = false;
  if (recogniser.phase() == Phase::lone_escape) {
    expected = !recogniser.alt();
  } else if (recogniser.lone()) {
    expected = has_alt_key(recogniser.introducer());
  }
  KeyWord key{};
  const bool gave = key_decoder_time_passed(decoder, key);
  if (gave != expected) fail("a pause gave the wrong outcome", position, byte);
  if (gave && recogniser.phase() == Phase::lone_escape &&
      (key.character != escape || key.scan != 0x01)) {
    fail("a lone ESC did not become the Esc key", position, byte);
  }
  if (gave && recogniser.phase() != Phase::lone_escape &&
      (key.character != 0 || key.scan == 0)) {
    fail("an ESC and one byte did not become an extended key", position, byte);
  }
  recogniser.pause();
  check_waiting(decoder, recogniser, position, byte);
}

// The character set of a run, from the top bits of its first byte.
Charset charset_of(std::uint8_t first) {
  constexpr Charset charsets[] = {Charset::utf8, Charset::latin1, Charset::bytes, Charset::utf8};
  return charsets[first >> 6];
}

// The character a single-byte set gives for a byte from 80h on outside every sequence.
std::uint8_t single_byte_character(Charset charset, std::uint8_t byte) {
  const int code = charset == Charset::latin1 ? cp437_from_unicode(byte) : -1;
  return code >= 0x20 ? static_cast<std::uint8_t>(code) : byte;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t pause_bytes = std::min<std::size_t>(data[1], size - 2);
  const std::uint8_t* pauses = data + 2;
  const std::uint8_t* bytes = pauses + pause_bytes;
  const std::size_t count = size - 2 - pause_bytes;

  const Charset charset = charset_of(data[0]);
  KeyDecoder decoder;
  key_decoder_start(decoder, data[0], charset);
  SequenceRecogniser recogniser;
  Utf8Tracker utf8;

  for (std::size_t k = 0; k < count; ++k) {
    const std::uint8_t byte = bytes[k];
    const SequenceRecogniser::Step step = recogniser.feed(byte);
    // Bytes of a sequence play no part in a character; one in the middle cuts it short.
    bool character_under_way = false;
    if (step.inside) {
      utf8.reset();
    } else if (charset == Charset::utf8) {
      character_under_way = utf8.feed(byte);
    }
    KeyWord key{};
    const bool gave = key_decoder_feed(decoder, byte, key);

    if (gave && key.character == 0 && key.scan == 0) {
      fail("a key word 0/0 came out, which is Ctrl-Break's", k, byte);
    }
    if (step.silent && gave) {
      fail("a byte of a string control or a mouse report came out as a key", k, byte);
    }
    if (step.inside && gave && key.character != 0 && !is_control_key(key) &&
        key.character != step.typed_character && !step.names_a_character) {
      fail("a byte inside an escape sequence came out as a character", k, byte);
    }
    if (!step.inside && is_printable_ascii(byte) && !character_under_way) {
      if (!gave) fail("a printable byte outside every sequence was lost", k, byte);
      if (key.character != byte) fail("a printable byte came out as another key", k, byte);
    }
    if (!step.inside && byte > delete_character && charset != Charset::utf8) {
      if (!gave) fail("a byte of a single-byte set was lost", k, byte);
      if (key.character != single_byte_character(charset, byte) || key.scan != 0) {
        fail("a byte of a single-byte set came out as another key", k, byte);
      }
    }
    if (byte > delete_character && gave && key.character < 0x20) {
      fail("a UTF-8 character came out as a control key", k, byte);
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
