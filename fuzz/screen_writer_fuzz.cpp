// Fuzz target: the screen writer with arbitrary characters in arbitrary windows on displays of
// every size and text mode. The same characters go out twice, once through put_char one at a
// time and once through direct_write in runs of arbitrary length; after every call the cursor
// stays inside the window, at the end no cell outside the window has changed, and both ways
// leave the same cells, the same cursor and the same beeps.
//
// Input: mode selector, columns, rows, font service, attribute, window (4 bytes), cursor (2
// bytes), then runs: a length byte (0 clears the window; otherwise 1 to 128) and that many
// characters.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "console/screen_writer.h"
#include "platform/pc/display_model.h"
#include "platform/memory/video_controls.h"
#include "platform/video_bios.h"

namespace {

using namespace symcheck;

constexpr std::size_t header_size = 11;
constexpr std::uint8_t modes[] = {video_mode_colour_text, video_mode_mono_text, 0, 1, 2, 0x13};
constexpr std::uint16_t longest_run = 128;

[[noreturn]] void fail(const char* what, std::size_t call) {
  std::fprintf(stderr, "call %zu: %s\n", call, what);
  std::abort();
}

struct Scene {
  DisplaySetup setup;
  std::uint8_t attribute;
  std::uint8_t window_bytes[4];
  std::uint8_t cursor_bytes[2];
};

// One run of characters, or a clearing of the window.
struct Step {
  bool clear;
  std::vector<std::uint8_t> characters;
};

std::uint8_t within(std::uint8_t value, std::uint8_t low, std::uint8_t high) {
  return static_cast<std::uint8_t>(low + value % (high - low + 1));
}

// The screen as screen_start leaves it, then the scene's own window, attribute and cursor.
void set_the_scene(const Scene& scene) {
  memory_display_reset(scene.setup);
  screen_start();
  const DisplayModel& display = memory_display_model();
  const std::uint8_t last_column = static_cast<std::uint8_t>(display_columns(display) - 1);
  const std::uint8_t last_row = static_cast<std::uint8_t>(display.rows - 1);
  const std::uint8_t left = within(scene.window_bytes[0], 0, last_column);
  const std::uint8_t top = within(scene.window_bytes[1], 0, last_row);
  window = {left, top, within(scene.window_bytes[2], left, last_column),
            within(scene.window_bytes[3], top, last_row)};
  text_attr = scene.attribute;
  bios_set_cursor({within(scene.cursor_bytes[0], window.left, window.right),
                   within(scene.cursor_bytes[1], window.top, window.bottom)});
}

bool cursor_in_window() {
  const CursorPosition at = memory_display_cursor();
  return at.column >= window.left && at.column <= window.right && at.row >= window.top &&
         at.row <= window.bottom;
}

// Both video segments as they stand, the cursor and the beeps.
struct Picture {
  std::vector<std::uint8_t> colour;
  std::vector<std::uint8_t> mono;
  CursorPosition cursor;
  std::uint16_t crt_cursor;
  unsigned beeps;
};

void take_picture(Picture& picture) {
  DisplayModel& display = memory_display_model();
  const std::uint8_t* colour = display_segment_memory(display, video_segment_colour);
  const std::uint8_t* mono = display_segment_memory(display, video_segment_mono);
  picture.colour.assign(colour, colour + display_segment_bytes);
  picture.mono.assign(mono, mono + display_segment_bytes);
  picture.cursor = memory_display_cursor();
  picture.crt_cursor = memory_display_crt_cursor();
  picture.beeps = memory_display_beeps();
}

// The segment that the current mode shows.
const std::vector<std::uint8_t>& shown(const Picture& picture) {
  return display_mode(memory_display_model()) == video_mode_mono_text ? picture.mono
                                                                      : picture.colour;
}
const std::vector<std::uint8_t>& hidden(const Picture& picture) {
  return display_mode(memory_display_model()) == video_mode_mono_text ? picture.colour
                                                                      : picture.mono;
}

bool same_bytes(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                std::size_t from, std::size_t to) {
  return std::memcmp(a.data() + from, b.data() + from, to - from) == 0;
}

// Compared a row part at a time with memcmp: byte loops here would drown the fuzzing in the
// coverage tracing of their comparisons.
void check_outside_unchanged(const Picture& before, const Picture& after) {
  const DisplayModel& display = memory_display_model();
  const std::size_t columns = display_columns(display);
  const std::vector<std::uint8_t>& was = shown(before);
  const std::vector<std::uint8_t>& is = shown(after);
  for (std::size_t row = 0; row < display.rows; ++row) {
    const std::size_t row_start = 2 * row * columns;
    const std::size_t row_end = row_start + 2 * columns;
    const bool crosses_window = row >= window.top && row <= window.bottom;
    const std::size_t window_start = row_start + 2 * std::size_t{window.left};
    const std::size_t window_end = row_start + 2 * (std::size_t{window.right} + 1);
    const bool unchanged = crosses_window ? same_bytes(was, is, row_start, window_start) &&
                                                same_bytes(was, is, window_end, row_end)
                                          : same_bytes(was, is, row_start, row_end);
    if (!unchanged) fail("a cell outside the window changed", 0);
  }
  // Memory beyond the screen's cells, and the segment that is not shown, stay as they were.
  if (!same_bytes(was, is, 2 * display.rows * columns, display_segment_bytes)) {
    fail("video memory beyond the screen changed", 0);
  }
  if (!same_bytes(hidden(before), hidden(after), 0, display_segment_bytes)) {
    fail("the video segment not shown changed", 0);
  }
}

// Runs the steps with put_char alone or with direct_write alone, checking the cursor after every
// call, and gives the picture at the end.
Picture start;

void write_all(const Scene& scene, const std::vector<Step>& steps, bool direct, Picture& end) {
  set_the_scene(scene);
  take_picture(start);
  std::size_t call = 0;
  for (const Step& step : steps) {
    if (step.clear) {
      clear_window();
      if (!cursor_in_window()) fail("clear_window left the cursor outside the window", call);
      continue;
    }
    if (direct) {
      direct_write(step.characters.data(), static_cast<std::uint16_t>(step.characters.size()));
      ++call;
      if (!cursor_in_window()) fail("direct_write left the cursor outside the window", call);
    } else {
      for (const std::uint8_t character : step.characters) {
        put_char(character);
        ++call;
        if (!cursor_in_window()) fail("put_char left the cursor outside the window", call);
      }
    }
  }
  take_picture(end);
  check_outside_unchanged(start, end);
}

Picture by_put_char;
Picture by_direct_write;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < header_size) return 0;
  Scene scene{};
  scene.setup.mode = modes[data[0] % std::size(modes)];
  scene.setup.columns = data[1] == 0 ? 80 : data[1];
  scene.setup.rows = data[2] == 0 ? 25 : data[2];
  scene.setup.font_service = (data[3] & 1) != 0;
  scene.attribute = data[4];
  std::memcpy(scene.window_bytes, data + 5, 4);
  std::memcpy(scene.cursor_bytes, data + 9, 2);

  std::vector<Step> steps;
  for (std::size_t k = header_size; k < size;) {
    const std::uint8_t length_byte = data[k++];
    if (length_byte == 0) {
      steps.push_back({true, {}});
      continue;
    }
    const std::size_t length = std::min<std::size_t>((length_byte - 1) % longest_run + 1, size - k);
    if (length == 0) break;
    steps.push_back({false, std::vector<std::uint8_t>(data + k, data + k + length)});
    k += length;
  }

  write_all(scene, steps, false, by_put_char);
  write_all(scene, steps, true, by_direct_write);
  if (!same_bytes(shown(by_put_char), shown(by_direct_write), 0, display_segment_bytes)) {
    fail("put_char and direct_write left different cells", 0);
  }
  if (by_put_char.cursor.column != by_direct_write.cursor.column ||
      by_put_char.cursor.row != by_direct_write.cursor.row ||
      by_put_char.crt_cursor != by_direct_write.crt_cursor) {
    fail("put_char and direct_write left the cursor in different places", 0);
  }
  if (by_put_char.beeps != by_direct_write.beeps) fail("the beeps differ", 0);
  return 0;
}
