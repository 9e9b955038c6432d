// The line editor: scripted keys against what edit_line leaves in a console input stream and
// what its echo leaves on a 40 x 8 screen whose row r holds the digit r in 07h.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "console/keyboard_reader.h"
#include "console/screen_writer_harness.h"
#include "platform/dos_services.h"
#include "platform/terminal/key_decoder.h"
#include "platform/memory/dos_controls.h"
#include "platform/memory/keyboard_controls.h"
#include "streams/text_stream.h"
#include "harness/case_name.h"

namespace symcheck {
namespace {

using harness::PrintTo;

using testing::ScreenSnapshot;
using testing::snapshot_screen;

constexpr std::uint8_t ctrl_break_vector = 0x1B;
constexpr std::uint8_t screen_columns = 40;
constexpr std::uint8_t screen_rows = 8;
constexpr Window whole_screen = {0, 0, screen_columns - 1, screen_rows - 1};
constexpr std::uint8_t echo_attribute = 0x1E;

// A piece of a key script: characters as the keys that type them, or one key word.
using Piece = std::variant<std::string, KeyWord>;
using Script = std::vector<Piece>;

const KeyWord f1 = {0, 0x3B};
const KeyWord up = {0, 0x48};
const KeyWord del = {0, 0x53};
const KeyWord break_word = {0, 0};

void append_script(const Script& script) {
  for (const Piece& piece : script) {
    if (const auto* text = std::get_if<std::string>(&piece)) {
      memory_keyboard_type(*text);
    } else {
      memory_keyboard_append({std::get<KeyWord>(piece)});
    }
  }
}

Script with_enter(Script script) {
  script.push_back(std::string("\r"));
  return script;
}

// A console input stream as console_open leaves it: open, empty, its own 128-byte buffer. Made
// in place, since the record points into itself.
void make_console_input(TextStream& stream) {
  stream = TextStream{};
  stream.open_state = stream_input;
  stream.capacity = stream_capacity;
  stream.buffer_location = stream.inline_buffer;
}

// A cursor as (column, row), which gtest compares and prints.
using At = std::pair<int, int>;
At at(CursorPosition cursor) {
  return {cursor.column, cursor.row};
}

std::string pattern_row(std::uint8_t row) {
  return std::string(screen_columns, static_cast<char>('0' + row % 10));
}

// A row whose first cells the echo wrote: those in text_attr, the rest as the pattern left them.
std::string echoed_row(const std::string& echo, std::uint8_t row) {
  return echo + pattern_row(row).substr(echo.size());
}

std::string echoed_attributes(std::size_t cells) {
  return std::string(cells, 'T') + std::string(screen_columns - cells, '.');
}

// The screen and the display-service calls as the keys left them.
struct Echo {
  ScreenSnapshot screen;
  unsigned display_calls;
};

class LineEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    memory_set_console_mode(true);
    dos_set_vector(ctrl_break_vector, on_ctrl_break);
    restart();
  }

  // A fresh screen, keyboard and stream, so one test can type two scripts from the same start.
  void restart() {
    testing::prepare_screen(screen_columns, screen_rows, whole_screen, {0, 0}, echo_attribute);
    memory_keyboard_reset();
    make_console_input(stream_);
  }

  // One line, as scan_input asks for it once the previous one is used up.
  std::string edit(const Script& script) {
    append_script(script);
    stream_.next_byte = stream_.filled;
    EXPECT_EQ(edit_line(stream_), 0);
    EXPECT_EQ(stream_.next_byte, 0);
    return stored();
  }

  // From a fresh start: the earlier lines, each ended by Enter, then the keys of a line that is
  // still being typed when they run out.
  Echo echo_of(const std::vector<Script>& earlier_lines, const Script& keys) {
    restart();
    for (const Script& earlier : earlier_lines) edit(with_enter(earlier));
    append_script(keys);
    stream_.next_byte = stream_.filled;
    const unsigned calls_before = memory_display_bios_calls();
    EXPECT_THROW(edit_line(stream_), KeyScriptExhausted);
    return {snapshot_screen(), memory_display_bios_calls() - calls_before};
  }

  // From a fresh start: the earlier lines, then the keys and Enter.
  std::string line_of(const std::vector<Script>& earlier_lines, const Script& keys) {
    restart();
    for (const Script& earlier : earlier_lines) edit(with_enter(earlier));
    return edit(with_enter(keys));
  }

  std::string stored() const {
    return std::string(reinterpret_cast<const char*>(stream_.buffer_location), stream_.filled);
  }

  TextStream stream_{};
};

// --- Each line: what the buffer holds and what the echo shows ---

struct LineCase {
  const char* name;
  std::vector<Script> earlier_lines;  // typed before, each ended by Enter
  Script keys;                        // Enter follows
  std::string line;                   // what the buffer holds, CR LF included
  std::string echo;  // the cells of the line's row that the echo wrote, from the left column
  std::uint8_t cursor_column;  // where the cursor stands when Enter comes
};

class LineEditing : public LineEditorTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineEditing, StoresTheLineAndEchoesIt) {
  const LineCase& c = GetParam();
  const auto row = static_cast<std::uint8_t>(c.earlier_lines.size());

  const Echo typed = echo_of(c.earlier_lines, c.keys);
  EXPECT_EQ(typed.screen.characters[row], echoed_row(c.echo, row));
  EXPECT_EQ(typed.screen.attributes[row], echoed_attributes(c.echo.size()));
  EXPECT_EQ(at(typed.screen.cursor), At(c.cursor_column, row));
  for (int below = row + 1; below < screen_rows; ++below) {
    EXPECT_EQ(typed.screen.characters[below], pattern_row(static_cast<std::uint8_t>(below)))
        << "row " << below;
  }

  EXPECT_EQ(line_of(c.earlier_lines, c.keys), c.line);
  EXPECT_EQ(memory_keyboard_rest().size(), 0u) << "keys left unread";
  // Enter echoes CR LF: the row stays as it was, the cursor goes to the start of the next one.
  const ScreenSnapshot entered = snapshot_screen();
  EXPECT_EQ(entered.characters, typed.screen.characters);
  EXPECT_EQ(at(entered.cursor), At(0, row + 1));
}

const Script previous = {"12 34"};

INSTANTIATE_TEST_SUITE_P(
    Lines, LineEditing,
    ::testing::Values(
        LineCase{"EnterAlone", {}, {}, "\r\n", "", 0},
        LineCase{"TypedCharacters", {}, {"-12 3"}, "-12 3\r\n", "-12 3", 5},
        LineCase{"BackspaceOnEmpty", {}, {"\b\b"}, "\r\n", "", 0},
        LineCase{"CtrlSOnEmpty", {}, {"\x13"}, "\r\n", "", 0},
        LineCase{"EscOnEmpty", {}, {"\x1b"}, "\r\n", "", 0},
        LineCase{"CtrlAOnEmpty", {}, {"\x01"}, "\r\n", "", 0},
        LineCase{"BackspaceDeletesOne", {}, {"123\b"}, "12\r\n", "12 ", 2},
        LineCase{"CtrlSDeletesOne", {}, {"123\x13\x13"}, "1\r\n", "1  ", 1},
        LineCase{"EscDeletesAll", {}, {"12345\x1b"}, "\r\n", "     ", 0},
        LineCase{"CtrlADeletesAll",
                 {},
                 {"12345\x01"
                  "7"},
                 "7\r\n",
                 "7    ",
                 1},
        LineCase{"MoreBackspacesThanCharacters", {}, {"12\b\b\b9"}, "9\r\n", "9 ", 1},
        LineCase{"RecallBeforeAnythingTyped", {}, {"\x04\x06"}, "\r\n", "", 0},
        LineCase{"CtrlDRecallsADeletedCharacter", {}, {"123\b\b\x04"}, "12\r\n", "12 ", 2},
        LineCase{"CtrlFRecallsAllDeleted", {}, {"123\b\b\x06"}, "123\r\n", "123", 3},
        LineCase{"CtrlDStopsAtTheLongestLength", {}, {"123\b\b\x04\x04\x04"}, "123\r\n", "123", 3},
        LineCase{"RecallAfterEsc", {}, {"abc\x1b\x06"}, "abc\r\n", "abc", 3},
        LineCase{"RecallTakesWhatWasRetyped", {}, {"abc\b\bX\x06"}, "aXc\r\n", "aXc", 3},
        LineCase{"RecallFromThePreviousLine", {previous}, {"5\x06"}, "52 34\r\n", "52 34", 5},
        LineCase{"CtrlDFromThePreviousLine", {previous}, {"\x04\x04"}, "12\r\n", "12", 2},
        LineCase{"CtrlFStopsAtTheCr", {previous}, {"\x06\x06\x04"}, "12 34\r\n", "12 34", 5},
        LineCase{"RecallOfAShorterPreviousLine", {{"123456"}, {"ab"}}, {"\x06"}, "ab\r\n", "ab", 2},
        LineCase{"RecallBeyondThePreviousLine", {{"abc"}}, {"wxyz\x1b\x06"}, "wxyz\r\n", "wxyz", 4},
        LineCase{
            "RecallTypedOverThePreviousLine", {previous}, {"99\b\x06"}, "99 34\r\n", "99 34", 5},
        LineCase{"ExtendedKeysIgnored", {}, {"1", f1, up, del, "2"}, "12\r\n", "12", 2},
        LineCase{"TabCtrlCCtrlZIgnored",
                 {},
                 {"1\t\x03\x1a"
                  "2"},
                 "12\r\n",
                 "12",
                 2},
        LineCase{"BreakKeyWordIgnored", {}, {"1", break_word, "2"}, "12\r\n", "12", 2},
        LineCase{"OtherControlsIgnored",
                 {},
                 {"\x02\x05\x07\x0a\x0c\x1c\x1f"
                  "x"},
                 "x\r\n",
                 "x",
                 1},
        LineCase{"HighCodesStoredAndEchoed",
                 {},
                 {"\x7f\x80\xe9\xff"},
                 "\x7f\x80\xe9\xff\r\n",
                 "\x7f\x80\xe9\xff",
                 4}));

// --- Keys that echo nothing: the screen, the cursor and the display calls stay as they were ---

struct SilentCase {
  const char* name;
  std::vector<Script> earlier_lines;
  Script before;  // typed first, echoed as usual
  Script silent;  // then these, which must leave no trace
};

class SilentKeys : public LineEditorTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(SilentKeys, EchoNothing) {
  const SilentCase& c = GetParam();
  Script both = c.before;
  both.insert(both.end(), c.silent.begin(), c.silent.end());
  const Echo without = echo_of(c.earlier_lines, c.before);
  const Echo with = echo_of(c.earlier_lines, both);
  EXPECT_EQ(with.screen.characters, without.screen.characters);
  EXPECT_EQ(with.screen.attributes, without.screen.attributes);
  EXPECT_EQ(at(with.screen.cursor), at(without.screen.cursor));
  EXPECT_EQ(with.screen.beeps, 0u);
  // A BS at the left column would leave the screen as it is; the call count still shows it.
  EXPECT_EQ(with.display_calls, without.display_calls);
}

const std::string full_line(126, 'a');

INSTANTIATE_TEST_SUITE_P(
    Keys, SilentKeys,
    ::testing::Values(
        SilentCase{"DeletesOnAnEmptyLine", {}, {}, {"\b\x13\x1b\x01"}},
        SilentCase{"DeletesOnceAllIsDeleted", {}, {"12\b\b"}, {"\b\x1b"}},
        SilentCase{"RecallOnTheFirstLine", {}, {}, {"\x04\x06"}},
        SilentCase{"RecallAtTheLongestLength", {}, {"123"}, {"\x04\x06"}},
        SilentCase{"RecallAtThePreviousLinesCr", {previous}, {"\x06"}, {"\x04\x06"}},
        SilentCase{"ExtendedKeys", {}, {"1"}, {f1, up, del}},
        SilentCase{"ControlCodes", {}, {"1"}, {"\t\x03\x1a\n\x02\x05\x07\x0c\x1c\x1f", break_word}},
        SilentCase{"PrintablesAtTheLimit", {}, {full_line}, {"bcd\x7f\xff"}}),
    [](const ::testing::TestParamInfo<SilentCase>& param) {
      return std::string(param.param.name);
    });

// --- The line limit: 126 characters, so that CR LF always fits ---

// 126 characters on 40 columns: three full rows and six cells of the fourth.
const std::string fourth_row_of_full_line = echoed_row("aaaaaa", 3);

TEST_F(LineEditorTest, KeysBeyondTheLimitAreIgnored) {
  EXPECT_EQ(edit({full_line + "bcd\r"}), full_line + "\r\n");
  EXPECT_EQ(stream_.filled, 128);
  const ScreenSnapshot screen = snapshot_screen();
  EXPECT_EQ(screen.characters[2], std::string(screen_columns, 'a'));
  EXPECT_EQ(screen.characters[3], fourth_row_of_full_line);
  EXPECT_EQ(at(screen.cursor), At(0, 4));
}

TEST_F(LineEditorTest, BackspaceFreesAPlaceAtTheLimit) {
  EXPECT_EQ(edit({full_line + "z\bbc\r"}), std::string(125, 'a') + "b\r\n");
  EXPECT_EQ(snapshot_screen().characters[3], echoed_row("aaaaab", 3));
}

TEST_F(LineEditorTest, RecallOfAFullLineStopsAtItsCr) {
  edit({full_line + "\r"});
  EXPECT_EQ(stream_.filled, 128);
  EXPECT_EQ(edit({"\x06z\r"}), full_line + "\r\n");
  // The recall echoed the whole line again from row 4 on, up to six cells of the bottom row;
  // Enter there scrolled the screen up one line.
  const ScreenSnapshot screen = snapshot_screen();
  EXPECT_EQ(screen.characters[5], std::string(screen_columns, 'a'));
  EXPECT_EQ(screen.characters[6], echoed_row("aaaaaa", 7));
  EXPECT_EQ(screen.characters[7], std::string(screen_columns, ' '));
  EXPECT_EQ(at(screen.cursor), At(0, 7));
}

// --- A line that wraps at the window's right column ---

TEST_F(LineEditorTest, DeletingIntoAWrappedLineLeavesTheRowAboveAsItWas) {
  const std::string first_row = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";
  append_script({first_row + "O\b\b"});
  stream_.next_byte = stream_.filled;
  EXPECT_THROW(edit_line(stream_), KeyScriptExhausted);
  const ScreenSnapshot screen = snapshot_screen();
  // The second BS found the cursor in the left column: the blank went there, the cursor stayed,
  // and the N deleted from the line still shows at the end of the row above.
  EXPECT_EQ(screen.characters[0], first_row);
  EXPECT_EQ(screen.attributes[0], std::string(screen_columns, 'T'));
  EXPECT_EQ(screen.characters[1], echoed_row(" ", 1));
  EXPECT_EQ(screen.attributes[1], echoed_attributes(1));
  EXPECT_EQ(at(screen.cursor), At(0, 1));

  restart();
  EXPECT_EQ(edit({first_row + "O\b\bZ\r"}), first_row.substr(0, 39) + "Z\r\n");
  EXPECT_EQ(snapshot_screen().characters[0], first_row);
  EXPECT_EQ(snapshot_screen().characters[1], echoed_row("Z", 1));
}

TEST_F(LineEditorTest, EscOnAFullLineBlanksOnlyWhatStandsOnItsLastRow) {
  EXPECT_EQ(edit({full_line + "\x1bz\r"}), "z\r\n");
  const ScreenSnapshot screen = snapshot_screen();
  for (std::uint8_t row = 0; row < 3; ++row) {
    EXPECT_EQ(screen.characters[row], std::string(screen_columns, 'a')) << "row " << int{row};
  }
  // Six blanks where the last row's characters stood, 120 more into its left column, then the z.
  EXPECT_EQ(screen.characters[3], echoed_row("z     ", 3));
  EXPECT_EQ(screen.attributes[3], echoed_attributes(6));
  EXPECT_EQ(at(screen.cursor), At(0, 4));
}

// --- Deleted characters stay in the buffer ---

TEST_F(LineEditorTest, DeletedCharactersStayBehindTheLineEnd) {
  edit(
      {"12345\x1b"
       "9\r"});
  EXPECT_EQ(stream_.filled, 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(stream_.inline_buffer), 5), "9\r\n45");
}

// --- Extended keys and keys left pending ---

TEST_F(LineEditorTest, AScanCodeLeftPendingIsDropped) {
  // 3Bh is ';': taken as a character it would show up in the line.
  memory_keyboard_append({f1});
  EXPECT_EQ(get_key(), 0);
  EXPECT_EQ(pending_scan, 0x3B);
  EXPECT_EQ(edit({"7\r"}), "7\r\n");
  EXPECT_EQ(snapshot_screen().characters[0], echoed_row("7", 0));
}

// --- Ctrl-Break while a line is typed ---

TEST_F(LineEditorTest, CtrlBreakStopsWith255AndDropsTheKeysTypedAhead) {
  memory_keyboard_type("12");
  memory_keyboard_append_break();
  memory_keyboard_type("34\r");
  try {
    edit_line(stream_);
    FAIL() << "edit_line returned";
  } catch (const ProcessExit& exit) {
    EXPECT_EQ(exit.code, 255);
  }
  EXPECT_EQ(memory_keyboard_breaks_raised(), 1u);
  EXPECT_EQ(memory_keyboard_rest().size(), 0u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(stream_.inline_buffer), 2), "12");
  EXPECT_EQ(break_seen, 0);
  const ScreenSnapshot screen = snapshot_screen();
  EXPECT_EQ(screen.characters[0], echoed_row("12^C", 0));
  EXPECT_EQ(screen.attributes[0], echoed_attributes(4));
  EXPECT_EQ(screen.characters[1], pattern_row(1));
  EXPECT_EQ(at(screen.cursor), At(0, 1));
}

}  // namespace
}  // namespace symcheck
