// Fuzz target: edit_line through the in-memory keyboard with arbitrary key words, line after
// line, checked against a line editor of the target's own written from the key table: the whole
// buffer after each line (the line, its CR LF, the deleted and recalled characters, the bytes
// never touched), filled and next_byte, guard bytes around the stream record, and the stop with
// 255 at a Ctrl-Break with the keys typed ahead discarded.
//
// Input: pairs of bytes, a key word each (character code, scan code); the pair 00 FF stands for a
// Ctrl-Break. An Enter closes the script, so that every line ends.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "console/keyboard_reader.h"
#include "platform/dos.h"
#include "platform/memory/memory_dos.h"
#include "platform/memory/memory_keyboard.h"
#include "streams/text_stream.h"

namespace {

using namespace symcheck;

constexpr std::uint8_t ctrl_break_vector = 0x1B;
constexpr std::uint8_t break_marker_scan = 0xFF;
constexpr KeyWord enter = {13, 0x1C};
constexpr std::size_t guard_size = 16;
constexpr std::uint8_t guard_byte = 0x5A;
// What the buffer holds before the first line: bytes that no recall may bring back.
constexpr std::uint8_t stale_byte = 0xEE;
constexpr std::uint16_t line_limit = stream_capacity - 2;

struct GuardedStream {
  std::uint8_t before[guard_size];
  TextStream stream;
  std::uint8_t after[guard_size];
};

GuardedStream guarded;

[[noreturn]] void fail(const char* what, std::size_t line) {
  std::fprintf(stderr, "line %zu: %s\n", line, what);
  std::abort();
}

struct ScriptKey {
  bool ctrl_break;
  KeyWord key;
};

// The line editor as the key table gives it, over a buffer of its own.
class ReferenceEditor {
 public:
  ReferenceEditor() { buffer_.fill(stale_byte); }

  enum class End { line, ctrl_break };

  // Takes keys from the front of the script up to an Enter or a Ctrl-Break.
  End edit(const std::vector<ScriptKey>& script, std::size_t& next) {
    std::uint16_t length = 0;
    std::uint16_t recall_limit = filled_;  // edit_line is called with next_byte = filled
    while (next < script.size()) {
      const ScriptKey entry = script[next++];
      if (entry.ctrl_break) return End::ctrl_break;
      const std::uint8_t code = code_of(entry.key);
      if (code == 8 || code == 19) {
        if (length > 0) --length;
      } else if (code == 27 || code == 1) {
        length = 0;
      } else if (code == 4 || code == 6) {
        // Ctrl-D recalls one character, Ctrl-F as many as stand up to the recall limit.
        for (int n = 0; n < (code == 4 ? 1 : stream_capacity); ++n) {
          if (length == recall_limit || buffer_[length] < 32) break;
          ++length;
        }
      } else if (code == 13) {
        buffer_[length] = 13;
        buffer_[length + 1] = 10;
        filled_ = static_cast<std::uint16_t>(length + 2);
        return End::line;
      } else if (code >= 32 && length < line_limit) {
        buffer_[length++] = code;
        if (length > recall_limit) recall_limit = length;
      }
    }
    fail("the script ran out inside a line", 0);
  }

  const std::array<std::uint8_t, stream_capacity>& buffer() const { return buffer_; }
  std::uint16_t filled() const { return filled_; }

 private:
  // An extended key gives 0, whose scan code the editor drops; the Ctrl-Break key word gives 3.
  static std::uint8_t code_of(KeyWord key) {
    if (key.character != 0) return key.character;
    return key.scan != 0 ? 0 : 3;
  }

  std::array<std::uint8_t, stream_capacity> buffer_{};
  std::uint16_t filled_ = 0;
};

bool guards_intact() {
  for (std::size_t k = 0; k < guard_size; ++k) {
    if (guarded.before[k] != guard_byte || guarded.after[k] != guard_byte) return false;
  }
  return true;
}

void check_buffer(const ReferenceEditor& reference, std::size_t line) {
  const TextStream& stream = guarded.stream;
  if (std::memcmp(stream.inline_buffer, reference.buffer().data(), stream_capacity) != 0) {
    fail("the buffer differs from the reference editor's", line);
  }
  if (!guards_intact()) fail("bytes beside the stream record changed", line);
}

void start_stream() {
  std::memset(guarded.before, guard_byte, guard_size);
  std::memset(guarded.after, guard_byte, guard_size);
  TextStream& stream = guarded.stream;
  std::memset(&stream, 0, sizeof stream);
  stream.open_state = stream_input;
  stream.capacity = stream_capacity;
  stream.buffer_location = stream.inline_buffer;
  stream.transfer_hook = edit_line;
  std::memset(stream.inline_buffer, stale_byte, stream_capacity);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<ScriptKey> script;
  for (std::size_t k = 0; k + 1 < size; k += 2) {
    const bool ctrl_break = data[k] == 0 && data[k + 1] == break_marker_scan;
    script.push_back({ctrl_break, {data[k], data[k + 1]}});
  }
  script.push_back({false, enter});

  memory_dos_reset();
  memory_keyboard_reset();
  memory_set_console_mode(true);
  dos_set_vector(ctrl_break_vector, on_ctrl_break);
  break_seen = 0;
  pending_scan = 0;
  for (const ScriptKey& entry : script) {
    if (entry.ctrl_break) {
      memory_keyboard_append_break();
    } else {
      memory_keyboard_append({entry.key});
    }
  }
  start_stream();
  TextStream& stream = guarded.stream;

  ReferenceEditor reference;
  std::size_t next = 0;
  for (std::size_t line = 1; next < script.size(); ++line) {
    const ReferenceEditor::End end = reference.edit(script, next);
    // The stream asks for a line only when every byte of the last one has been read.
    stream.next_byte = stream.filled;
    try {
      if (edit_line(stream) != 0) fail("edit_line reported a failure", line);
    } catch (const ProcessExit& exit) {
      if (end != ReferenceEditor::End::ctrl_break) fail("stopped without a Ctrl-Break", line);
      if (exit.code != 255) fail("a Ctrl-Break stopped with another exit code", line);
      if (!memory_keyboard_rest().empty()) fail("keys typed ahead were kept", line);
      check_buffer(reference, line);
      return 0;
    }
    if (end != ReferenceEditor::End::line) fail("a Ctrl-Break did not stop the line", line);
    if (stream.next_byte != 0) fail("next_byte is not 0 after the line", line);
    if (stream.filled != reference.filled()) fail("filled differs", line);
    if (stream.filled < 2 || stream.filled > stream_capacity) fail("filled out of range", line);
    check_buffer(reference, line);
  }
  if (!memory_keyboard_rest().empty()) fail("keys left over after the last line", 0);
  return 0;
}
