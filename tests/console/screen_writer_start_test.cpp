// screen_start on the displays a PC can be found in: the video mode kept or replaced, the rows
// from the font service or 25, retrace_wait, the window and text_attr.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen_writer.h"
#include "platform/pc/display_model.h"
#include "platform/memory/video_controls.h"

namespace symcheck {
namespace {

struct StartCase {
  const char* name;
  DisplaySetup setup;
  std::vector<std::uint8_t> mode_sets;
  std::uint8_t mode;
  Window window;
  std::uint8_t retrace_wait;
  std::uint8_t text_attr;
  std::uint8_t video_options;
};

const StartCase start_cases[] = {
    {"colour_text_with_font_service",
     {.video_options = 0xFF},
     {},
     3,
     {0, 0, 79, 24},
     0,
     0x07,
     0xFF},
    {"mono_text_keeps_its_mode_and_no_retrace_wait",
     {.mode = 7, .font_service = false, .video_options = 0xFF},
     {},
     7,
     {0, 0, 79, 24},
     0,
     0x07,
     0xFF},
    {"no_font_service_gives_25_rows_and_retrace_wait",
     {.rows = 43, .font_service = false},
     {},
     3,
     {0, 0, 79, 24},
     1,
     0x07,
     0x60},
    {"forty_column_text_mode_stays",
     {.mode = 1, .columns = 40, .font_service = false},
     {},
     1,
     {0, 0, 39, 24},
     1,
     0x07,
     0x60},
    {"graphics_mode_is_replaced_by_mode_3_after_clearing_option_bit_0",
     {.mode = 0x12, .rows = 30, .video_options = 0xFF},
     {3},
     3,
     {0, 0, 79, 24},
     0,
     0x07,
     0xFE},
    {"graphics_mode_without_font_service",
     {.mode = 0x13, .columns = 40, .font_service = false, .video_options = 0x61},
     {3},
     3,
     {0, 0, 79, 24},
     1,
     0x07,
     0x60},
    {"row_field_49_gives_50_rows", {.rows = 50}, {}, 3, {0, 0, 79, 49}, 0, 0x07, 0x60},
    {"row_field_42_gives_43_rows", {.rows = 43}, {}, 3, {0, 0, 79, 42}, 0, 0x07, 0x60},
    {"largest_screen", {.columns = 255, .rows = 255}, {}, 3, {0, 0, 254, 254}, 0, 0x07, 0x60},
    {"one_column_two_rows", {.columns = 1, .rows = 2}, {}, 3, {0, 0, 0, 1}, 0, 0x07, 0x60},
    // One row is reported as a row field of 0, which reads like a display without the service.
    {"one_row_reads_as_no_font_service",
     {.columns = 1, .rows = 1},
     {},
     3,
     {0, 0, 0, 24},
     1,
     0x07,
     0x60},
    {"blink_bit_of_the_attribute_is_cleared",
     {.attribute = 0x8F},
     {},
     3,
     {0, 0, 79, 24},
     0,
     0x0F,
     0x60},
    {"attribute_without_blink_stays", {.attribute = 0x1E}, {}, 3, {0, 0, 79, 24}, 0, 0x1E, 0x60},
    {"white_background_blinking", {.attribute = 0xF0}, {}, 3, {0, 0, 79, 24}, 0, 0x70, 0x60},
};

class ScreenStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(ScreenStartTest, SettlesTheScreenState) {
  const StartCase& start = GetParam();
  memory_display_reset(start.setup);

  screen_start();

  EXPECT_EQ(memory_display_mode_sets(), start.mode_sets);
  EXPECT_EQ(memory_display_mode(), start.mode);
  EXPECT_EQ(window.left, start.window.left);
  EXPECT_EQ(window.top, start.window.top);
  EXPECT_EQ(window.right, start.window.right);
  EXPECT_EQ(window.bottom, start.window.bottom);
  EXPECT_EQ(retrace_wait, start.retrace_wait);
  EXPECT_EQ(text_attr, start.text_attr);
  EXPECT_EQ(memory_display_video_options(), start.video_options);
}

INSTANTIATE_TEST_SUITE_P(Displays, ScreenStartTest, ::testing::ValuesIn(start_cases),
                         [](const auto& param_info) { return param_info.param.name; });

TEST(ScreenStart, TakesTheAttributeUnderTheCursorAndLeavesScreenAndCursorAlone) {
  memory_display_reset({.cursor = {10, 5}});
  std::uint8_t* cells = display_segment_memory(memory_display_model(), video_segment_colour);
  const int under_cursor = 2 * (5 * 80 + 10);
  cells[under_cursor] = 'Q';
  cells[under_cursor + 1] = 0xCE;

  screen_start();

  EXPECT_EQ(text_attr, 0x4E);
  EXPECT_EQ(memory_display_cell(10, 5).character, 'Q');
  EXPECT_EQ(memory_display_cell(10, 5).attribute, 0xCE);
  EXPECT_EQ(memory_display_cell(11, 5).attribute, 0x07);
  EXPECT_EQ(memory_display_cursor().column, 10);
  EXPECT_EQ(memory_display_cursor().row, 5);
}

struct SegmentCase {
  const char* name;
  std::uint8_t mode;
  std::uint8_t attribute;  // of the cells at start, which the text attribute is taken from
  std::uint16_t written;
  std::uint16_t untouched;
};

class ScreenStartSegment : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(ScreenStartSegment, SendsBothWritersToTheModesSegment) {
  const SegmentCase& c = GetParam();
  memory_display_reset({.mode = c.mode, .attribute = c.attribute});
  screen_start();

  const std::uint8_t text[] = {'A', 'B'};
  direct_write(text, 2);
  put_char('C');

  for (std::uint8_t column = 0; column < 3; ++column) {
    EXPECT_EQ(memory_display_cell_in(c.written, column, 0).character, "ABC"[column]);
    EXPECT_EQ(memory_display_cell_in(c.written, column, 0).attribute, c.attribute);
    EXPECT_EQ(memory_display_cell_in(c.untouched, column, 0).character, ' ');
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ScreenStartSegment,
                         ::testing::Values(SegmentCase{"MonoTextB000", 7, 0x70, video_segment_mono,
                                                       video_segment_colour},
                                           SegmentCase{"ColourTextB800", 2, 0x07,
                                                       video_segment_colour, video_segment_mono}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace symcheck
