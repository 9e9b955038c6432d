// Both writers against one table: input bytes on an 8 x 4 screen whose row r holds the digit r,
// then the expected cells, attributes and cursor. text_attr is 1Eh ('T' in the attribute rows).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/screen_writer_harness.h"

namespace symcheck::testing {
namespace {

using namespace std::literals;

// Feeds each table case to both writers and compares the complete screen, so a stray write outside
// the window fails just like a wrong cell inside it. Cases start from the digit pattern in 07h;
// because text_attr is 1Eh, the attribute rows show which cells were written, cleared or moved.
// put_crlf, clear_window and a window one column wide have tests of their own below, built on the
// same prepare, act and snapshot steps.
constexpr std::uint8_t case_attribute = 0x1E;
// Left, top, right and bottom, counted from 0 and inclusive: all 8 columns and 4 rows.
constexpr Window whole = {0, 0, 7, 3};
// Columns 2 to 5 of rows 1 and 2, with pattern cells left on every side to show a write that
// strays.
constexpr Window inner = {2, 1, 5, 2};

// Expected by the cases that only move the cursor or beep.
const std::vector<std::string> untouched_rows = {"00000000", "11111111", "22222222", "33333333"};
const std::vector<std::string> untouched_attributes = {"........", "........", "........",
                                                       "........"};

// start and input are what the writer is given; cursor, rows, attributes and beeps are what it
// must leave.
struct WriterCase {
  const char* name;
  Window window;
  CursorPosition start;
  // A view carries its length, so an input may contain a zero byte; such a literal needs the sv
  // suffix, or it would end at that byte.
  std::string_view input;
  CursorPosition cursor;
  std::vector<std::string> rows;
  std::vector<std::string> attributes;
  unsigned beeps;
};

// A character in the right column moves the cursor on at once, so x, CR, LF from column 7 of row 0
// ends on row 2. The long run has 38 characters for 32 cells: F fills the last one and scrolls a
// to h away, then G to L go on the new bottom row. In the mixed run two backspaces return to
// column 0, so c replaces a and leaves cb. The expected row with FFh is split before its 0 because
// a hexadecimal escape would otherwise take that digit in.
const WriterCase writer_cases[] = {
    {"printable_characters_fill_cells_in_text_attr",
     whole,
     {0, 0},
     "ab",
     {2, 0},
     {"ab000000", "11111111", "22222222", "33333333"},
     {"TT......", "........", "........", "........"},
     0},
    {"wraps_at_the_right_column",
     whole,
     {6, 0},
     "abc",
     {1, 1},
     {"000000ab", "c1111111", "22222222", "33333333"},
     {"......TT", "T.......", "........", "........"},
     0},
    {"right_column_moves_to_the_next_row_at_once",
     whole,
     {7, 1},
     "x",
     {0, 2},
     {"00000000", "1111111x", "22222222", "33333333"},
     {"........", ".......T", "........", "........"},
     0},
    {"cr_lf_after_the_right_column_leaves_a_row",
     whole,
     {7, 0},
     "x\r\n",
     {0, 2},
     {"0000000x", "11111111", "22222222", "33333333"},
     {".......T", "........", "........", "........"},
     0},
    {"bottom_right_cell_scrolls_at_once",
     whole,
     {7, 3},
     "z",
     {0, 3},
     {"11111111", "22222222", "3333333z", "        "},
     {"........", "........", ".......T", "TTTTTTTT"},
     0},
    {"lf_keeps_the_column", whole, {3, 1}, "\n", {3, 2}, untouched_rows, untouched_attributes, 0},
    {"lf_on_the_bottom_row_scrolls_and_keeps_the_column",
     whole,
     {3, 3},
     "\n",
     {3, 3},
     {"11111111", "22222222", "33333333", "        "},
     {"........", "........", "........", "TTTTTTTT"},
     0},
    {"cr_goes_to_the_left_column_of_the_row",
     whole,
     {5, 2},
     "\r",
     {0, 2},
     untouched_rows,
     untouched_attributes,
     0},
    {"bs_moves_left_and_erases_nothing",
     whole,
     {3, 0},
     "\b",
     {2, 0},
     untouched_rows,
     untouched_attributes,
     0},
    {"bs_at_the_left_column_does_nothing",
     whole,
     {0, 2},
     "\b\b",
     {0, 2},
     untouched_rows,
     untouched_attributes,
     0},
    {"bs_then_a_character_overwrites",
     whole,
     {0, 0},
     "ab\bX",
     {2, 0},
     {"aX000000", "11111111", "22222222", "33333333"},
     {"TT......", "........", "........", "........"},
     0},
    {"bel_beeps_and_changes_neither_screen_nor_cursor",
     whole,
     {2, 1},
     "\a\a",
     {2, 1},
     untouched_rows,
     untouched_attributes,
     2},
    {"other_control_codes_fill_a_cell_each",
     whole,
     {0, 0},
     "\0\t\f\x1a\x1b\x7f\xff"sv,
     {7, 0},
     {"\0\t\f\x1a\x1b\x7f\xff"
      "0"s,
      "11111111", "22222222", "33333333"},
     {"TTTTTTT.", "........", "........", "........"},
     0},
    {"a_long_run_wraps_and_scrolls_again_and_again",
     whole,
     {0, 0},
     "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKL",
     {6, 3},
     {"ijklmnop", "qrstuvwx", "yzABCDEF", "GHIJKL  "},
     {"TTTTTTTT", "TTTTTTTT", "TTTTTTTT", "TTTTTTTT"},
     0},
    {"every_acting_code_inside_one_run",
     whole,
     {0, 3},
     "a\ab\b\bc\r\nd",
     {1, 3},
     {"11111111", "22222222", "cb333333", "d       "},
     {"........", "........", "TT......", "TTTTTTTT"},
     1},
    {"smaller_window_wraps_and_scrolls_inside_itself",
     inner,
     {2, 1},
     "abcdefghi",
     {3, 2},
     {"00000000", "11efgh11", "22i   22", "33333333"},
     {"........", "..TTTT..", "..TTTT..", "........"},
     0},
    {"smaller_window_cr_and_bs_stop_at_its_left_column",
     inner,
     {4, 1},
     "\r\bx",
     {3, 1},
     {"00000000", "11x11111", "22222222", "33333333"},
     {"........", "..T.....", "........", "........"},
     0},
    {"smaller_window_lf_on_its_bottom_row_scrolls_only_the_window",
     inner,
     {3, 2},
     "\n",
     {3, 2},
     {"00000000", "11222211", "22    22", "33333333"},
     {"........", "........", "..TTTT..", "........"},
     0},
};

// The parameter pairs a case with a writer, so both are held to the same expectations.
class WritersTest : public ::testing::TestWithParam<std::tuple<WriterCase, Writer>> {};

TEST_P(WritersTest, LeavesTheCellsAndTheCursor) {
  const auto& [screen_case, writer] = GetParam();
  prepare_screen(8, 4, screen_case.window, screen_case.start, case_attribute);

  write_with(writer, screen_case.input);

  const ScreenSnapshot screen = snapshot_screen();
  EXPECT_EQ(screen.characters, screen_case.rows);
  // Also checks the rows a scroll brings in: their blanks must carry text_attr, while rows moved
  // up keep the attributes they had.
  EXPECT_EQ(screen.attributes, screen_case.attributes);
  EXPECT_EQ(screen.cursor.column, screen_case.cursor.column);
  EXPECT_EQ(screen.cursor.row, screen_case.cursor.row);
  EXPECT_EQ(screen.beeps, screen_case.beeps);
}

// Combine pairs every case with each writer.
INSTANTIATE_TEST_SUITE_P(Table, WritersTest,
                         ::testing::Combine(::testing::ValuesIn(writer_cases),
                                            ::testing::Values(Writer::put_char_each,
                                                              Writer::direct_write_once)),
                         [](const auto& param_info) {
                           // Test names within a suite must be unique, so the writer's name is
                           // added to tell the two runs of a case apart.
                           return std::string(std::get<0>(param_info.param).name) + "_" +
                                  writer_name(std::get<1>(param_info.param));
                         });

TEST(PutCrlf, IsCrThenLf) {
  // Column 5 of the bottom row makes both halves visible: the return brings the cursor to column
  // 0, and the line feed scrolls the screen and leaves the cursor on row 3.
  prepare_screen(8, 4, whole, {5, 3}, case_attribute);
  put_crlf();
  const ScreenSnapshot screen = snapshot_screen();
  EXPECT_EQ(screen.characters,
            (std::vector<std::string>{"11111111", "22222222", "33333333", "        "}));
  EXPECT_EQ(screen.cursor.column, 0);
  EXPECT_EQ(screen.cursor.row, 3);
}

// home_column and home_row are screen coordinates of the window's top left cell: 2, 1 for the
// inner window, not 0, 0.
struct ClearCase {
  const char* name;
  Window window;
  std::vector<std::string> characters;
  std::vector<std::string> attributes;
  std::uint8_t home_column;
  std::uint8_t home_row;
};

class ClearWindow : public ::testing::TestWithParam<ClearCase> {};

TEST_P(ClearWindow, BlanksOnlyTheWindowAndHomesTheCursorInIt) {
  const ClearCase& c = GetParam();
  // The cursor starts at column 6, row 3, which is outside the inner window and away from home in
  // both cases, so the homing cannot pass unnoticed.
  prepare_screen(8, 4, c.window, {6, 3}, case_attribute);
  clear_window();
  const ScreenSnapshot screen = snapshot_screen();
  EXPECT_EQ(screen.characters, c.characters);
  EXPECT_EQ(screen.attributes, c.attributes);
  EXPECT_EQ(screen.cursor.column, c.home_column);
  EXPECT_EQ(screen.cursor.row, c.home_row);
}

// Cleared cells become blanks in text_attr, shown as T; around the inner window the digits and
// their 07h must survive.
INSTANTIATE_TEST_SUITE_P(
    Windows, ClearWindow,
    ::testing::Values(ClearCase{"Inner",
                                inner,
                                {"00000000", "11    11", "22    22", "33333333"},
                                {"........", "..TTTT..", "..TTTT..", "........"},
                                2,
                                1},
                      ClearCase{"WholeScreen",
                                whole,
                                {"        ", "        ", "        ", "        "},
                                {"TTTTTTTT", "TTTTTTTT", "TTTTTTTT", "TTTTTTTT"},
                                0,
                                0}),
    [](const ::testing::TestParamInfo<ClearCase>& param) { return std::string(param.param.name); });

// The single column is left and right edge at once, so each character moves the cursor down a row.
// a goes to row 2 and the cursor to row 3; b fills the window's last cell and scrolls. Column 3
// then reads 1, a, b, blank from the top, and the other columns keep their digits.
TEST(Writers, OneColumnWindowScrollsAtEveryCharacter) {
  for (const Writer writer : {Writer::put_char_each, Writer::direct_write_once}) {
    prepare_screen(8, 4, {3, 0, 3, 3}, {3, 2}, case_attribute);
    write_with(writer, "ab");
    const ScreenSnapshot screen = snapshot_screen();
    EXPECT_EQ(screen.characters,
              (std::vector<std::string>{"00010000", "111a1111", "222b2222", "333 3333"}))
        << writer_name(writer);
    // After the scroll the cursor is back in the window's left column on its bottom row, ready for
    // the next character.
    EXPECT_EQ(screen.cursor.column, 3);
    EXPECT_EQ(screen.cursor.row, 3);
  }
}

}  // namespace
}  // namespace symcheck::testing
