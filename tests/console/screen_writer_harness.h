// The screen writer's test harness: a small in-memory screen with a row-by-row pattern, the
// screen state set by hand, the two writers, and snapshots of cells and cursor.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen_writer.h"
#include "platform/pc/display_model.h"
#include "platform/memory/video_controls.h"

namespace symcheck::testing {

// The screen as a test sees it: characters row by row, attributes as 'T' (text_attr), '.'
// (the pattern's 07h) or the hexadecimal digit pair of anything else, the cursor and the beeps.
struct ScreenSnapshot {
  std::vector<std::string> characters;
  std::vector<std::string> attributes;
  CursorPosition cursor;
  unsigned beeps;
};

inline constexpr std::uint8_t pattern_attribute = 0x07;

// Every cell of row r holds the digit r mod 10 in 07h.
inline void prepare_screen(std::uint8_t columns, std::uint8_t rows, Window output_window,
                           CursorPosition cursor, std::uint8_t attribute) {
  DisplaySetup setup;
  setup.columns = columns;
  setup.rows = rows;
  memory_display_reset(setup);
  std::uint8_t* cells = display_segment_memory(memory_display_model(), video_segment_colour);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      cells[2 * (row * columns + column)] = static_cast<std::uint8_t>('0' + row % 10);
      cells[2 * (row * columns + column) + 1] = pattern_attribute;
    }
  }
  window = output_window;
  text_attr = attribute;
  retrace_wait = 0;
  display_set_cursor(memory_display_model(), cursor);
}

inline ScreenSnapshot snapshot_screen() {
  const DisplayModel& display = memory_display_model();
  ScreenSnapshot snapshot{{}, {}, display_cursor(display), display.beeps};
  for (int row = 0; row < display.rows; ++row) {
    std::string characters;
    std::string attributes;
    for (int column = 0; column < display_columns(display); ++column) {
      const CharAndAttribute cell =
          display_cell(display, static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row));
      characters += static_cast<char>(cell.character);
      if (cell.attribute == text_attr) {
        attributes += 'T';
      } else if (cell.attribute == pattern_attribute) {
        attributes += '.';
      } else {
        attributes += '[';
        attributes += std::to_string(cell.attribute);
        attributes += ']';
      }
    }
    snapshot.characters.push_back(characters);
    snapshot.attributes.push_back(attributes);
  }
  return snapshot;
}

enum class Writer { put_char_each, direct_write_once };

inline const char* writer_name(Writer writer) {
  return writer == Writer::put_char_each ? "put_char" : "direct_write";
}

inline void write_with(Writer writer, std::string_view text) {
  if (writer == Writer::put_char_each) {
    for (const char character : text) put_char(static_cast<std::uint8_t>(character));
  } else {
    direct_write(reinterpret_cast<const std::uint8_t*>(text.data()),
                 static_cast<std::uint16_t>(text.size()));
  }
}

}  // namespace symcheck::testing
