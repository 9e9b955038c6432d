// The two writers have one visible behaviour: generated sequences written by direct_write in
// one call and by put_char one character at a time leave the same cells, cursor and beeps.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "console/screen_writer_harness.h"

namespace symcheck::testing {
namespace {

// Draws random screens, windows, cursors and texts, plays each through both writers and compares
// the two snapshots. generate makes a scenario, and run prepares the screen afresh for each
// writer, so the second starts from the same cells and cursor as the first. prepare_screen sets
// the window, text_attr and retrace_wait directly, so screen_start takes no part. The first
// difference ends the test and prints the scenario through describe.
constexpr int sequences = 3000;
// Fixed, so a failing sequence comes up again on the next run with the same standard library.
constexpr unsigned seed = 20240611;

// The window's edges are inclusive and lie on the screen, and start lies inside the window;
// generate keeps both rules.
struct Scenario {
  std::uint8_t columns;
  std::uint8_t rows;
  Window window;
  CursorPosition start;
  std::uint8_t attribute;
  std::string text;
};

int pick(std::mt19937& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

// Mostly printable codes, with the acting codes often enough to meet each other, the window's
// edges and the left column inside one call; every code 0 to 255 can appear.
std::uint8_t pick_character(std::mt19937& random) {
  static constexpr std::uint8_t acting[] = {7, 8, 10, 13};
  const int kind = pick(random, 0, 9);
  // Three draws in ten take an acting code, two take any byte and the remaining five a lower-case
  // letter.
  if (kind < 3) return acting[pick(random, 0, 3)];
  if (kind < 5) return static_cast<std::uint8_t>(pick(random, 0, 255));
  return static_cast<std::uint8_t>(pick(random, 'a', 'z'));
}

Scenario generate(std::mt19937& random) {
  Scenario scenario;
  scenario.columns = static_cast<std::uint8_t>(pick(random, 1, 12));
  scenario.rows = static_cast<std::uint8_t>(pick(random, 1, 6));
  const bool whole_screen = pick(random, 0, 3) == 0;
  if (whole_screen) {
    scenario.window = {0, 0, static_cast<std::uint8_t>(scenario.columns - 1),
                       static_cast<std::uint8_t>(scenario.rows - 1)};
  } else {
    const auto left = static_cast<std::uint8_t>(pick(random, 0, scenario.columns - 1));
    const auto top = static_cast<std::uint8_t>(pick(random, 0, scenario.rows - 1));
    // Right is drawn from left upwards and bottom from top upwards, so the window has at least one
    // cell. A braced list is evaluated left to right, which fixes the order of the draws.
    scenario.window = {left, top,
                       static_cast<std::uint8_t>(pick(random, left, scenario.columns - 1)),
                       static_cast<std::uint8_t>(pick(random, top, scenario.rows - 1))};
  }
  // A third of the starts are put in the left column on purpose, where a backspace must not move;
  // the free draw can land there as well.
  const bool at_left_column = pick(random, 0, 2) == 0;
  scenario.start = {
      at_left_column
          ? scenario.window.left
          : static_cast<std::uint8_t>(pick(random, scenario.window.left, scenario.window.right)),
      static_cast<std::uint8_t>(pick(random, scenario.window.top, scenario.window.bottom))};
  // Starting at 08h keeps text_attr apart from the pattern's 07h, so a snapshot can tell written
  // cells from untouched ones. Ending at 7Fh keeps the blink bit clear.
  scenario.attribute = static_cast<std::uint8_t>(pick(random, 0x08, 0x7F));
  // One text in five has the full 128 characters, and none is empty.
  const int length = pick(random, 0, 4) == 0 ? 128 : pick(random, 1, 128);
  for (int index = 0; index < length; ++index)
    scenario.text += static_cast<char>(pick_character(random));
  return scenario;
}

ScreenSnapshot run(const Scenario& scenario, Writer writer) {
  prepare_screen(scenario.columns, scenario.rows, scenario.window, scenario.start,
                 scenario.attribute);
  write_with(writer, scenario.text);
  return snapshot_screen();
}

std::string describe(const Scenario& scenario) {
  std::string description =
      std::to_string(scenario.columns) + "x" + std::to_string(scenario.rows) + " window " +
      std::to_string(scenario.window.left) + "," + std::to_string(scenario.window.top) + "-" +
      std::to_string(scenario.window.right) + "," + std::to_string(scenario.window.bottom) +
      " from " + std::to_string(scenario.start.column) + "," + std::to_string(scenario.start.row) +
      " codes";
  for (const char character : scenario.text) {
    description += ' ';
    // Codes are printed as unsigned decimals because many are unprintable: byte FFh appears as
    // 255, not -1.
    description += std::to_string(static_cast<std::uint8_t>(character));
  }
  return description;
}

TEST(WritersProperty, DirectWriteAndPutCharLeaveTheSameScreen) {
  std::mt19937 random(seed);
  int scrolled = 0;
  for (int sequence = 0; sequence < sequences; ++sequence) {
    const Scenario scenario = generate(random);
    const ScreenSnapshot by_put_char = run(scenario, Writer::put_char_each);
    const ScreenSnapshot by_direct_write = run(scenario, Writer::direct_write_once);
    // Read after the direct_write run, so a sequence counts once however often it scrolled.
    if (memory_display_model().scroll_count > 0) ++scrolled;

    ASSERT_EQ(by_direct_write.characters, by_put_char.characters) << describe(scenario);
    ASSERT_EQ(by_direct_write.attributes, by_put_char.attributes) << describe(scenario);
    ASSERT_EQ(by_direct_write.cursor.column, by_put_char.cursor.column) << describe(scenario);
    ASSERT_EQ(by_direct_write.cursor.row, by_put_char.cursor.row) << describe(scenario);
    ASSERT_EQ(by_direct_write.beeps, by_put_char.beeps) << describe(scenario);
  }
  // The generator has to reach the scrolls, or the comparison says little.
  EXPECT_GT(scrolled, sequences / 2);
}

}  // namespace
}  // namespace symcheck::testing
