// The display model: the interrupt-10h services, the CRT controller's ports and the record of
// scrolls that the presenter reads.
#include "platform/pc/display_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>
#include "harness/case_name.h"

namespace symcheck {
namespace {

using harness::PrintTo;

std::unique_ptr<DisplayModel> make_display(const DisplaySetup& setup = {}) {
  auto display = std::make_unique<DisplayModel>();
  display_reset(*display, setup);
  return display;
}

// Fills each row with its own letter, 'a' for row 0, in attribute 07h.
void letter_rows(DisplayModel& display) {
  for (std::uint8_t row = 0; row < display.rows; ++row) {
    for (std::uint8_t column = 0; column < display_columns(display); ++column) {
      display_set_cursor(display, {column, row});
      display_write_at_cursor(display, static_cast<std::uint8_t>('a' + row), 0x07);
    }
  }
}

std::vector<std::string> rows_of(const DisplayModel& display) {
  std::vector<std::string> rows;
  for (std::uint8_t row = 0; row < display.rows; ++row) {
    std::string text;
    for (std::uint8_t column = 0; column < display_columns(display); ++column) {
      text += static_cast<char>(display_cell(display, column, row).character);
    }
    rows.push_back(text);
  }
  return rows;
}

struct ModeCase {
  std::uint8_t mode;
  std::uint8_t columns;
  std::uint16_t index_port;
  std::uint16_t segment;
};

const ModeCase mode_cases[] = {
    {0x00, 40, 0x3D4, video_segment_colour}, {0x01, 40, 0x3D4, video_segment_colour},
    {0x02, 80, 0x3D4, video_segment_colour}, {0x03, 80, 0x3D4, video_segment_colour},
    {0x07, 80, 0x3B4, video_segment_mono},
};

class DisplaySetModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(DisplaySetModeTest, GivesTheModesScreenBlankWithTheCursorHome) {
  const ModeCase& mode = GetParam();
  auto display =
      make_display({.mode = 0x12, .columns = 100, .rows = 50, .attribute = 0x1E, .cursor = {7, 9}});
  display_set_mode(*display, mode.mode);

  EXPECT_EQ(display_mode(*display), mode.mode);
  EXPECT_EQ(display_columns(*display), mode.columns);
  EXPECT_EQ(display->rows, 25);
  EXPECT_EQ(display_bda_read_word(*display, bda_crt_index_port), mode.index_port);
  EXPECT_EQ(display_cursor(*display).column, 0);
  EXPECT_EQ(display_cursor(*display).row, 0);
  EXPECT_EQ(display_crt_cursor(*display), 0);
  EXPECT_EQ(display->mode_sets, 1u);
  const std::uint8_t* memory = display_segment_memory(*display, mode.segment);
  EXPECT_EQ(memory[0], ' ');
  EXPECT_EQ(memory[1], 0x07);
  EXPECT_EQ(display_cell(*display, mode.columns - 1, 24).attribute, 0x07);
}

INSTANTIATE_TEST_SUITE_P(TextModes, DisplaySetModeTest, ::testing::ValuesIn(mode_cases));

TEST(DisplayFontRows, AnswersRowsLessOneOrLeavesTheField) {
  EXPECT_EQ(display_font_rows(*make_display({.rows = 50}), 0), 49);
  EXPECT_EQ(display_font_rows(*make_display({.rows = 25, .font_service = false}), 0), 0);
  EXPECT_EQ(display_font_rows(*make_display({.rows = 25, .font_service = false}), 9), 9);
}

TEST(DisplayCursor, SettingItWritesTheWordAndTheCrtLocation) {
  auto display = make_display({.columns = 132});
  display_set_cursor(*display, {100, 3});
  EXPECT_EQ(display_bda_read_word(*display, bda_cursor_page0), 0x0364);
  EXPECT_EQ(display_bda_read_byte(*display, bda_cursor_page0), 100);
  EXPECT_EQ(display_crt_cursor(*display), 3 * 132 + 100);
}

struct ScrollCase {
  const char* name;
  std::uint8_t lines;
  std::uint8_t left, top, right, bottom;
  std::vector<std::string> rows;
};

// On a 6 x 4 screen with rows "aaaaaa" to "dddddd"; blanks are in attribute 1Eh.
const ScrollCase scroll_cases[] = {
    {"one_line_whole_screen", 1, 0, 0, 5, 3, {"bbbbbb", "cccccc", "dddddd", "      "}},
    {"two_lines_whole_screen", 2, 0, 0, 5, 3, {"cccccc", "dddddd", "      ", "      "}},
    {"one_line_inner_rectangle", 1, 1, 1, 3, 2, {"aaaaaa", "bcccbb", "c   cc", "dddddd"}},
    {"zero_lines_blank_the_rectangle", 0, 1, 1, 3, 2, {"aaaaaa", "b   bb", "c   cc", "dddddd"}},
    {"more_lines_than_rows_blank_it", 9, 0, 2, 5, 3, {"aaaaaa", "bbbbbb", "      ", "      "}},
    {"corners_past_the_screen_are_clipped",
     1,
     4,
     2,
     200,
     200,
     {"aaaaaa", "bbbbbb", "ccccdd", "dddd  "}},
    {"one_cell", 1, 2, 0, 2, 0, {"aa aaa", "bbbbbb", "cccccc", "dddddd"}},
};

class DisplayScrollTest : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(DisplayScrollTest, MovesRowsUpInsideTheRectangleOnly) {
  const ScrollCase& scroll = GetParam();
  auto display = make_display({.columns = 6, .rows = 4});
  letter_rows(*display);
  display_scroll_up(*display, scroll.lines, 0x1E, scroll.left, scroll.top, scroll.right,
                    scroll.bottom);
  EXPECT_EQ(rows_of(*display), scroll.rows);
  for (std::uint8_t row = 0; row < 4; ++row) {
    for (std::uint8_t column = 0; column < 6; ++column) {
      const CharAndAttribute cell = display_cell(*display, column, row);
      EXPECT_EQ(cell.attribute, cell.character == ' ' ? 0x1E : 0x07)
          << int{column} << "," << int{row};
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rectangles, DisplayScrollTest, ::testing::ValuesIn(scroll_cases),
                         [](const auto& param_info) { return param_info.param.name; });

TEST(DisplayScrollRecord, CountsRepeatsOfOneRectangleAsOneRecord) {
  auto display = make_display();
  for (int repeat = 0; repeat < 3; ++repeat) display_scroll_up(*display, 1, 0x07, 0, 0, 79, 24);
  display_scroll_up(*display, 2, 0x07, 0, 0, 79, 24);
  display_scroll_up(*display, 1, 0x07, 0, 5, 79, 24);
  display_scroll_up(*display, 1, 0x1E, 0, 5, 79, 24);
  display_scroll_up(*display, 0, 0x1E, 0, 5, 79, 24);
  display_scroll_up(*display, 0, 0x1E, 0, 5, 79, 24);

  ASSERT_EQ(display->scroll_count, 4);
  EXPECT_EQ(display->scrolls[0].lines, 5);
  EXPECT_EQ(display->scrolls[1].top, 5);
  EXPECT_EQ(display->scrolls[1].lines, 1);
  EXPECT_EQ(display->scrolls[2].attribute, 0x1E);
  EXPECT_EQ(display->scrolls[3].lines, 0);
  EXPECT_FALSE(display->scrolls_lost);

  display_forget_scrolls(*display);
  EXPECT_EQ(display->scroll_count, 0);
}

TEST(DisplayScrollRecord, MoreRectanglesThanTheLogHoldsAreMarkedLost) {
  auto display = make_display();
  for (std::uint8_t top = 0; top <= display_scroll_log_size; ++top) {
    display_scroll_up(*display, 1, 0x07, 0, top, 79, 24);
  }
  EXPECT_EQ(display->scroll_count, display_scroll_log_size);
  EXPECT_TRUE(display->scrolls_lost);
  display_forget_scrolls(*display);
  EXPECT_FALSE(display->scrolls_lost);
}

TEST(DisplayTeletype, BelBeepsAndLeavesTheCursor) {
  auto display = make_display({.cursor = {4, 4}});
  display_teletype(*display, 7);
  display_teletype(*display, 7);
  EXPECT_EQ(display->beeps, 2u);
  EXPECT_EQ(display_cursor(*display).column, 4);
  EXPECT_EQ(display_cell(*display, 4, 4).character, ' ');
}

TEST(DisplayTeletype, WritesInTheCellsAttributeWrapsAndScrollsTheWholeScreen) {
  auto display = make_display({.columns = 4, .rows = 2, .attribute = 0x1E, .cursor = {2, 1}});
  display_teletype(*display, 'x');
  display_teletype(*display, 'y');
  EXPECT_EQ(rows_of(*display), (std::vector<std::string>{"  xy", "    "}));
  EXPECT_EQ(display_cell(*display, 2, 0).attribute, 0x1E);
  EXPECT_EQ(display_cursor(*display).column, 0);
  EXPECT_EQ(display_cursor(*display).row, 1);

  for (const char character : std::string("ab\b\rc\nd")) {
    display_teletype(*display, static_cast<std::uint8_t>(character));
  }
  EXPECT_EQ(rows_of(*display), (std::vector<std::string>{"cb  ", " d  "}));
}

// The line that a scroll at the bottom row brings in is blank in the attribute under the cursor
// as the original PC BIOS has it: after a wrap the cursor is set to column 0 first and the
// attribute read there, not in the cell just written; after a line feed it stays where it was.
struct BottomScrollCase {
  const char* name;
  std::uint8_t cursor_column;
  char character;
  std::uint8_t new_line_attribute;
};

class DisplayTeletypeAtTheBottom : public ::testing::TestWithParam<BottomScrollCase> {};

TEST_P(DisplayTeletypeAtTheBottom, BlanksTheNewLineInTheAttributeAtTheNewCursor) {
  constexpr std::uint8_t attributes[] = {0x1E, 0x2A, 0x3B, 0x4F};
  auto display = make_display({.columns = 4, .rows = 2});
  for (std::uint8_t column = 0; column < 4; ++column) {
    display_set_cursor(*display, {column, 1});
    display_write_at_cursor(*display, 'a', attributes[column]);
  }
  display_set_cursor(*display, {GetParam().cursor_column, 1});
  display_teletype(*display, static_cast<std::uint8_t>(GetParam().character));
  for (std::uint8_t column = 0; column < 4; ++column) {
    EXPECT_EQ(display_cell(*display, column, 1).character, ' ') << int{column};
    EXPECT_EQ(display_cell(*display, column, 1).attribute, GetParam().new_line_attribute)
        << int{column};
  }
  EXPECT_EQ(display_cursor(*display).row, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Bottom, DisplayTeletypeAtTheBottom,
    ::testing::Values(BottomScrollCase{"wrap_at_the_last_column_takes_column_0", 3, 'z', 0x1E},
                      BottomScrollCase{"line_feed_at_column_1_takes_column_1", 1, '\n', 0x2A}),
    [](const ::testing::TestParamInfo<BottomScrollCase>& p) { return std::string(p.param.name); });

TEST(DisplayPorts, StatusBitTogglesOnEveryRead) {
  auto display = make_display();
  std::vector<int> bits;
  for (int read = 0; read < 4; ++read) bits.push_back(display_port_in(*display, 0x3DA) & 1);
  EXPECT_EQ(bits, (std::vector<int>{1, 0, 1, 0}));
}

TEST(DisplayPorts, RegistersThroughIndexAndDataPortAndOnly0FhEndsAMove) {
  auto display = make_display();
  EXPECT_FALSE(display_port_out(*display, 0x3D4, 0x0E));
  EXPECT_FALSE(display_port_out(*display, 0x3D5, 0x01));
  EXPECT_FALSE(display_port_out(*display, 0x3D4, 0x0F));
  EXPECT_TRUE(display_port_out(*display, 0x3D5, 0x9A));
  EXPECT_EQ(display_crt_cursor(*display), 0x019A);
  EXPECT_EQ(display_port_in(*display, 0x3D5), 0x9A);
  // The index port alone, and ports of no controller, end nothing.
  EXPECT_FALSE(display_port_out(*display, 0x3D4, 0x0F));
  EXPECT_FALSE(display_port_out(*display, 0x3B5, 0x00));
  EXPECT_EQ(display_port_in(*display, 0x3BA), 0xFF);
}

TEST(DisplayPorts, MonoTextAnswersAtTheMonoPorts) {
  auto display = make_display({.mode = 7});
  EXPECT_EQ(display_bda_read_word(*display, bda_crt_index_port), 0x3B4);
  display_port_out(*display, 0x3B4, 0x0F);
  EXPECT_TRUE(display_port_out(*display, 0x3B5, 0x22));
  EXPECT_EQ(display_port_in(*display, 0x3BA) & 1, 1);
}

TEST(DisplayReset, LargestScreenHasRoomForEveryCell) {
  auto display = make_display({.columns = 255, .rows = 255, .attribute = 0x30});
  display_set_cursor(*display, {254, 254});
  display_write_at_cursor(*display, 'Z', 0x4F);
  EXPECT_EQ(display_cell(*display, 254, 254).character, 'Z');
  EXPECT_EQ(display_cell(*display, 253, 254).attribute, 0x30);
  EXPECT_EQ(display_read_at_cursor(*display).attribute, 0x4F);
}

TEST(DisplayReset, CellsWrittenBeforeAResetReadAsBlanksAfterIt) {
  auto display = make_display();
  display_set_cursor(*display, {5, 5});
  display_write_at_cursor(*display, 'Z', 0x4F);
  display_reset(*display, {.attribute = 0x30});
  EXPECT_EQ(display_cell(*display, 5, 5).character, ' ');
  EXPECT_EQ(display_cell(*display, 5, 5).attribute, 0x30);
  display_set_cursor(*display, {9, 9});
  display_write_at_cursor(*display, 'Y', 0x4F);
  EXPECT_EQ(display_cell(*display, 5, 5).character, ' ');
  EXPECT_EQ(display_cell(*display, 5, 5).attribute, 0x30);
  EXPECT_EQ(display_cell(*display, 9, 9).character, 'Y');
}

// The memory a caller holds is the display itself, before and after the screen is blanked again.
TEST(DisplaySegmentMemory, StaysTheCellsAcrossModeSetsAndResets) {
  constexpr std::uint32_t cell_1_1 = 2 * (80 + 1);
  auto display = make_display({.attribute = 0x1E});
  std::uint8_t* memory = display_segment_memory(*display, video_segment_colour);
  EXPECT_EQ(memory[display_segment_bytes - 2], ' ');
  EXPECT_EQ(memory[display_segment_bytes - 1], 0x1E);

  memory[cell_1_1] = 'Q';
  EXPECT_EQ(display_cell(*display, 1, 1).character, 'Q');
  display_set_mode(*display, video_mode_colour_text);
  EXPECT_EQ(memory[cell_1_1], ' ');
  EXPECT_EQ(memory[cell_1_1 + 1], 0x07);
  memory[cell_1_1] = 'R';
  EXPECT_EQ(display_cell(*display, 1, 1).character, 'R');

  display_reset(*display, {.attribute = 0x2A});
  EXPECT_EQ(memory[cell_1_1], ' ');
  EXPECT_EQ(memory[cell_1_1 + 1], 0x2A);
  memory[cell_1_1] = 'S';
  EXPECT_EQ(display_cell(*display, 1, 1).character, 'S');
}

// A display that starts written out blank, as the host's does, reset at the start, used, and
// reset again: the reset's blanks are there whatever was done in between.
enum class BeforeReset { nothing, stored_cell, written_through_memory };

struct WrittenOutCase {
  const char* name;
  BeforeReset before;
  std::uint8_t attribute;
};

class DisplayWrittenOutBlank : public ::testing::TestWithParam<WrittenOutCase> {};

// Made at compile time, as the host's is.
constinit const DisplayModel written_out_blank = display_written_out_blank();

TEST_P(DisplayWrittenOutBlank, ResetGivesBlanksInItsAttribute) {
  constexpr std::uint32_t cell_5_5 = 2 * (5 * 80 + 5);
  auto display = std::make_unique<DisplayModel>(written_out_blank);
  display_reset(*display, {});
  EXPECT_EQ(display_cell(*display, 5, 5).character, ' ');
  EXPECT_EQ(display_cell(*display, 5, 5).attribute, 0x07);
  switch (GetParam().before) {
    case BeforeReset::nothing: break;
    case BeforeReset::stored_cell:
      display_set_cursor(*display, {5, 5});
      display_write_at_cursor(*display, 'Z', 0x4F);
      break;
    case BeforeReset::written_through_memory:
      display_segment_memory(*display, video_segment_colour)[cell_5_5] = 'Z';
      break;
  }
  display_reset(*display, {.attribute = GetParam().attribute});
  EXPECT_EQ(display_cell(*display, 5, 5).character, ' ');
  EXPECT_EQ(display_cell(*display, 5, 5).attribute, GetParam().attribute);
  const std::uint8_t* memory = display_segment_memory(*display, video_segment_colour);
  EXPECT_EQ(memory[cell_5_5], ' ');
  EXPECT_EQ(memory[cell_5_5 + 1], GetParam().attribute);
}

INSTANTIATE_TEST_SUITE_P(
    Uses, DisplayWrittenOutBlank,
    ::testing::Values(WrittenOutCase{"Untouched", BeforeReset::nothing, 0x07},
                      WrittenOutCase{"UntouchedOtherAttribute", BeforeReset::nothing, 0x1E},
                      WrittenOutCase{"StoredCell", BeforeReset::stored_cell, 0x07},
                      WrittenOutCase{"WrittenThroughMemory", BeforeReset::written_through_memory,
                                     0x07}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace symcheck
