// Whole runs of the program in console mode: scripted keys, the in-memory display, and the
// vectors as the run found them given back at its end.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "console/console_device.h"
#include "console/screen_writer.h"
#include "platform/pc/display_model.h"
#include "platform/dos_services.h"
#include "platform/memory/video_controls.h"
#include "platform/memory/dos_controls.h"
#include "platform/memory/keyboard_controls.h"
#include "platform/process.h"
#include "platform/video_bios.h"
#include "runtime/io_error.h"
#include "runtime/run_errors.h"
#include "runtime/start_stop.h"
#include "streams/formatted_io.h"
#include "streams/standard_handle_device.h"
#include "streams/text_stream.h"
#include "support/program_harness.h"
#include "harness/case_name.h"
#include "harness/dialogue.h"

namespace symcheck {
namespace {

using harness::PrintTo;

using testing::exit_code_of;
using testing::run_program;

constexpr std::uint8_t screen_columns = 80;
constexpr std::uint8_t screen_rows = 25;
constexpr std::uint8_t ctrl_break_vector = 0x1B;
// Found under the cursor at the start; text_attr drops the blink bit.
constexpr std::uint8_t attribute_at_start = 0x9E;
constexpr std::uint8_t run_attribute = 0x1E;
constexpr std::uint16_t read_statement_place = 0x00DD;

// What the vectors held before the program started, so that the stop can be seen to give each
// one back.
void found_handler(InterruptFrame&) {}

// A display left over from whatever ran before: every cell an 'x', the cursor somewhere inside.
void prepare_console() {
  memory_set_console_mode(true);
  DisplaySetup setup;
  setup.attribute = attribute_at_start;
  setup.cursor = {17, 9};
  memory_display_reset(setup);
  std::uint8_t* cells = display_segment_memory(memory_display_model(), video_segment_colour);
  for (int cell = 0; cell < screen_columns * screen_rows; ++cell) cells[2 * cell] = 'x';
  for (const std::uint8_t number : vector_numbers) dos_set_vector(number, found_handler);
}

void expect_vectors_given_back() {
  const std::vector<VectorChange> changes = memory_vector_changes();
  ASSERT_GE(changes.size(), static_cast<std::size_t>(saved_vector_count));
  const auto restores = changes.end() - saved_vector_count;
  for (int k = 0; k < saved_vector_count; ++k) {
    EXPECT_EQ(restores[k].number, vector_numbers[k]) << "restore " << k;
    EXPECT_EQ(memory_vector(vector_numbers[k]), &found_handler)
        << "vector " << std::hex << int{vector_numbers[k]};
  }
}

// The whole screen: the given rows from the top, every other row blank, all in text_attr.
void expect_screen(const std::vector<std::string>& rows, CursorPosition cursor) {
  for (std::uint8_t row = 0; row < screen_rows; ++row) {
    const std::string text = row < rows.size() ? rows[row] : "";
    EXPECT_EQ(memory_display_row_text(row), text + std::string(screen_columns - text.size(), ' '))
        << "row " << int{row};
    for (std::uint8_t column = 0; column < screen_columns; ++column) {
      if (memory_display_cell(column, row).attribute != run_attribute) {
        ADD_FAILURE() << "attribute at column " << int{column} << ", row " << int{row};
        return;
      }
    }
  }
  EXPECT_EQ(memory_display_cursor().column, cursor.column);
  EXPECT_EQ(memory_display_cursor().row, cursor.row);
}

std::string error_line(const char* number, const char* place) {
  return std::string("Runtime error ") + number + " at " + place + ".\r\n";
}

// A piece of a key script: characters as the keys that type them, one key word, or the point of
// a Ctrl-Break.
struct CtrlBreak {};
using Piece = std::variant<std::string, KeyWord, CtrlBreak>;

void append_script(const std::vector<Piece>& script) {
  for (const Piece& piece : script) {
    if (const auto* text = std::get_if<std::string>(&piece)) {
      memory_keyboard_type(*text);
    } else if (const auto* key = std::get_if<KeyWord>(&piece)) {
      memory_keyboard_append({*key});
    } else {
      memory_keyboard_append_break();
    }
  }
}

const std::string typical_rows = "1 2 3 4\r2 5 6 7\r3 6 8 9\r4 7 9 10\r";
// The typical session's rows, without the cursor's empty row.
const std::vector<std::string> typical_screen(harness::dialogue::typical_screen().begin(),
                                              harness::dialogue::typical_screen().end() - 1);

std::vector<std::string> typical_screen_and(const std::string& last_row) {
  std::vector<std::string> rows = typical_screen;
  rows.push_back(last_row);
  return rows;
}

struct RunCase {
  const char* name;
  std::vector<Piece> keys;
  int exit_code;
  std::vector<std::string> rows;  // from the window's top row; the rest are blank
  CursorPosition cursor;
  std::string error_line;  // through DOS, past the screen writer
};

class ConsoleRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(ConsoleRun, ShowsTheDialogueAndEndsWithItsCode) {
  const RunCase& c = GetParam();
  prepare_console();
  append_script(c.keys);
  EXPECT_EQ(run_program(), c.exit_code);
  expect_screen(c.rows, c.cursor);
  EXPECT_EQ(memory_output_by(OutputPath::direct_console), c.error_line);
  EXPECT_EQ(memory_output_by(OutputPath::write_call), "");
  EXPECT_TRUE(memory_keyboard_rest().empty()) << "keys left unread";
  expect_vectors_given_back();
}

const KeyWord f1 = {0, 0x3B};

INSTANTIATE_TEST_SUITE_P(
    Runs, ConsoleRun,
    ::testing::Values(
        RunCase{"SpaceEndsTheKeyWait", {typical_rows + " "}, 0, typical_screen, {0, 14}, ""},
        RunCase{"EnterEndsTheKeyWait", {typical_rows + "\r"}, 0, typical_screen, {0, 14}, ""},
        RunCase{"ExtendedKeyEndsTheKeyWait", {typical_rows, f1}, 0, typical_screen, {0, 14}, ""},
        RunCase{"CtrlCEndsTheKeyWait", {typical_rows + "\x03"}, 0, typical_screen, {0, 14}, ""},
        RunCase{"CtrlBreakInTheKeyWait",
                {typical_rows, CtrlBreak{}},
                255,
                typical_screen_and("^C"),
                {0, 15},
                ""},
        RunCase{"CtrlBreakWhileALineIsTyped",
                {"1 2 3 4\r2 5", CtrlBreak{}, "6 7\r"},
                255,
                {harness::dialogue::prompt, "1 2 3 4", "2 5^C"},
                {0, 3},
                ""},
        RunCase{"MalformedEntry",
                {"1 2 x 4\r"},
                106,
                {harness::dialogue::prompt, "1 2 x 4"},
                {0, 2},
                error_line("106", "0000:00DD")},
        RunCase{"MalformedEntryOnTheSecondLine",
                {"1 2 3 4\r5 - 7\r"},
                106,
                {harness::dialogue::prompt, "1 2 3 4", "5 - 7"},
                {0, 3},
                error_line("106", "0000:00DD")}),
    [](const ::testing::TestParamInfo<RunCase>& param) { return std::string(param.param.name); });

// --- A Ctrl-Break still pending when the stop closes std_output ---

// The program's start-up as it composes it, then one read statement whose line holds no number;
// the Ctrl-Break comes after the line was typed and before the statement's check, or before a
// normal end that follows it.
struct PendingBreakCase {
  const char* name;
  std::string unflushed;  // in std_output's buffer when the stop begins
  bool normal_end;        // the stop is stop_program(0), not the read's run-time error
  std::string second_row;
};

class BreakPendingAtTheStop : public ::testing::TestWithParam<PendingBreakCase> {};

TEST_P(BreakPendingAtTheStop, TurnsTheRunTimeErrorIntoACtrlBreakStop) {
  const PendingBreakCase& c = GetParam();
  prepare_console();
  memory_keyboard_type("x\r");
  const auto code = exit_code_of([&c] {
    platform_enter();
    runtime_start();
    open_standard_streams();
    console_start();
    clear_window();
    put_bytes(std_output, reinterpret_cast<const std::uint8_t*>(c.unflushed.data()),
              static_cast<std::uint16_t>(c.unflushed.size()));
    read_integer(std_input);
    end_statement(std_input);
    InterruptFrame frame{};
    memory_raise_interrupt(ctrl_break_vector, frame);
    if (c.normal_end) stop_program(0);
    check_io(read_statement_place);
  });
  EXPECT_EQ(code, 255);
  // The buffered characters, then the mark, and no error line.
  expect_screen({"x", c.second_row}, {0, 2});
  EXPECT_EQ(memory_output(), "");
  EXPECT_EQ(error_place.segment, 0);
  EXPECT_EQ(error_place.offset, 0);
  // The second pass closed std_input once more, already closed; the first pass never resumed,
  // so the vectors were given back once.
  EXPECT_EQ(io_error, io_not_open);
  EXPECT_EQ(memory_vector_changes().size(), 2u * saved_vector_count + 4 + 1);
  expect_vectors_given_back();
}

INSTANTIATE_TEST_SUITE_P(
    Stops, BreakPendingAtTheStop,
    ::testing::Values(PendingBreakCase{"NothingLeftToWrite", "", false, "^C"},
                      PendingBreakCase{"CharactersLeftInTheBuffer", "12", false, "12^C"},
                      PendingBreakCase{"CharactersLeftAtANormalEnd", "12", true, "12^C"}),
    [](const ::testing::TestParamInfo<PendingBreakCase>& param) {
      return std::string(param.param.name);
    });

}  // namespace
}  // namespace symcheck
