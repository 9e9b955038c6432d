// Fuzz target: edit_line through the in-memory keyboard with arbitrary key words, line after
// line, in an arbitrary output window, checked against a line editor of the target's own written
// from the key table:
//   - the whole buffer after each line (the line, its CR LF, the deleted and recalled characters,
//     the bytes never touched), filled and next_byte, and guard bytes around the stream record;
//   - the echo: the same screen, given the reference's echo through put_char, must look the same,
//     and its cursor stays inside the window after every character;
//   - a Ctrl-Break stops with 255, the "^C" line end echoed and the keys typed ahead discarded.
//
// Input: columns, rows, the window (left, top, right, bottom) and the cursor (column, row), then
// pairs of bytes, a key word each (character code, scan code); the pair 00 FF stands for a
// Ctrl-Break. An Enter closes the script, so that every line ends. The key words that only the
// enhanced keyboard has never reach the editor: the keyboard services pass over them.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "console/keyboard_reader.h"
#include "console/screen_writer.h"
#include "platform/pc/display_model.h"
#include "platform/dos_services.h"
#include "platform/memory/video_controls.h"
#include "platform/memory/dos_controls.h"
#include "platform/memory/keyboard_controls.h"
#include "platform/pc/keyboard.h"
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
constexpr std::size_t header_size = 8;
constexpr std::uint8_t bs = 8;
constexpr std::uint8_t blank = 32;
constexpr std::uint8_t cr = 13;
constexpr std::uint8_t lf = 10;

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

  // Takes keys from the front of the script up to an Enter or a Ctrl-Break, adding what they
  // echo to the echo.
  End edit(const std::vector<ScriptKey>& script, std::size_t& next) {
    std::uint16_t length = 0;
    std::uint16_t recall_limit = filled_;  // edit_line is called with next_byte = filled
    while (next < script.size()) {
      const ScriptKey entry = script[next++];
      if (entry.ctrl_break) {
        echo_.insert(echo_.end(), {'^', 'C', cr, lf});
        return End::ctrl_break;
      }
      if (enhanced_only(entry.key)) continue;
      const std::uint8_t code = code_of(entry.key);
      if (code == 8 || code == 19) {
        if (length > 0) erase_one(length);
      } else if (code == 27 || code == 1) {
        while (length > 0) erase_one(length);
      } else if (code == 4 || code == 6) {
        // Ctrl-D recalls one character, Ctrl-F as many as stand up to the recall limit.
        for (int n = 0; n < (code == 4 ? 1 : stream_capacity); ++n) {
          if (length == recall_limit || buffer_[length] < blank) break;
          echo_.push_back(buffer_[length++]);
        }
      } else if (code == cr) {
        buffer_[length] = cr;
        buffer_[length + 1] = lf;
        filled_ = static_cast<std::uint16_t>(length + 2);
        echo_.insert(echo_.end(), {cr, lf});
        return End::line;
      } else if (code >= blank && length < line_limit) {
        buffer_[length++] = code;
        echo_.push_back(code);
        if (length > recall_limit) recall_limit = length;
      }
    }
    fail("the script ran out inside a line", 0);
  }

  const std::array<std::uint8_t, stream_capacity>& buffer() const { return buffer_; }
  std::uint16_t filled() const { return filled_; }
  const std::vector<std::uint8_t>& echo() const { return echo_; }

 private:
  // An extended key gives 0, whose scan code the editor drops; the Ctrl-Break key word gives 3.
  static std::uint8_t code_of(KeyWord key) {
    if (key.character != 0) return key.character;
    return key.scan != 0 ? 0 : 3;
  }

  void erase_one(std::uint16_t& length) {
    echo_.insert(echo_.end(), {bs, blank, bs});
    --length;
  }

  std::array<std::uint8_t, stream_capacity> buffer_{};
  std::uint16_t filled_ = 0;
  std::vector<std::uint8_t> echo_;
};

// The display and window that the input asks for, with the cursor inside the window.
struct Scene {
  std::uint8_t bytes[header_size];
};

std::uint8_t within(std::uint8_t value, std::uint8_t low, std::uint8_t high) {
  return static_cast<std::uint8_t>(low + value % (high - low + 1));
}

void set_the_scene(const Scene& scene) {
  DisplaySetup setup;
  setup.columns = scene.bytes[0] == 0 ? 80 : scene.bytes[0];
  setup.rows = scene.bytes[1] == 0 ? 25 : scene.bytes[1];
  memory_display_reset(setup);
  screen_start();
  const std::uint8_t left = within(scene.bytes[2], 0, window.right);
  const std::uint8_t top = within(scene.bytes[3], 0, window.bottom);
  window = {left, top, within(scene.bytes[4], left, window.right),
            within(scene.bytes[5], top, window.bottom)};
  bios_set_cursor({within(scene.bytes[6], window.left, window.right),
                   within(scene.bytes[7], window.top, window.bottom)});
}

bool cursor_in_window() {
  const CursorPosition at = memory_display_cursor();
  return at.column >= window.left && at.column <= window.right && at.row >= window.top &&
         at.row <= window.bottom;
}

// The screen and its cursor, to hold one way of writing the echo against the other.
struct ScreenPicture {
  std::vector<std::uint8_t> cells;
  CursorPosition cursor;
};

ScreenPicture take_picture() {
  DisplayModel& display = memory_display_model();
  const std::uint8_t* colour = display_segment_memory(display, video_segment_colour);
  return {std::vector<std::uint8_t>(colour, colour + display_segment_bytes),
          memory_display_cursor()};
}

// The reference's echo put on a fresh copy of the scene, character by character.
ScreenPicture echo_by_reference(const Scene& scene, const std::vector<std::uint8_t>& echo) {
  set_the_scene(scene);
  for (std::size_t k = 0; k < echo.size(); ++k) {
    put_char(echo[k]);
    if (!cursor_in_window()) fail("the echo took the cursor outside the window", k);
  }
  return take_picture();
}

void check_echo(const Scene& scene, const ReferenceEditor& reference, std::size_t line) {
  if (!cursor_in_window()) fail("the cursor is outside the window", line);
  const ScreenPicture edited = take_picture();
  const ScreenPicture expected = echo_by_reference(scene, reference.echo());
  if (std::memcmp(edited.cells.data(), expected.cells.data(), edited.cells.size()) != 0 ||
      edited.cursor.column != expected.cursor.column || edited.cursor.row != expected.cursor.row) {
    fail("the echo differs from the reference editor's", line);
  }
}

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
  if (size < header_size) return 0;
  Scene scene{};
  std::memcpy(scene.bytes, data, header_size);
  std::vector<ScriptKey> script;
  for (std::size_t k = header_size; k + 1 < size; k += 2) {
    const bool ctrl_break = data[k] == 0 && data[k + 1] == break_marker_scan;
    script.push_back({ctrl_break, {data[k], data[k + 1]}});
  }
  script.push_back({false, enter});

  memory_dos_reset();
  memory_keyboard_reset();
  set_the_scene(scene);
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
  std::size_t line = 1;
  for (; next < script.size(); ++line) {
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
      check_echo(scene, reference, line);
      return 0;
    }
    if (end != ReferenceEditor::End::line) fail("a Ctrl-Break did not stop the line", line);
    if (stream.next_byte != 0) fail("next_byte is not 0 after the line", line);
    if (stream.filled != reference.filled()) fail("filled differs", line);
    if (stream.filled < 2 || stream.filled > stream_capacity) fail("filled out of range", line);
    check_buffer(reference, line);
    if (!cursor_in_window()) fail("the cursor is outside the window after the line", line);
  }
  if (!memory_keyboard_rest().empty()) fail("keys left over after the last line", 0);
  check_echo(scene, reference, line);
  return 0;
}
