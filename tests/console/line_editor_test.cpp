// The line editor: scripted keys against what edit_line leaves in a console input stream.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "console/keyboard_reader.h"
#include "platform/dos.h"
#include "platform/key_decoder.h"
#include "platform/memory/memory_dos.h"
#include "platform/memory/memory_keyboard.h"
#include "streams/text_stream.h"

namespace symcheck {
namespace {

constexpr std::uint8_t ctrl_break_vector = 0x1B;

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

// A console input stream as console_open leaves it: open, empty, its own 128-byte buffer.
TextStream console_input() {
  TextStream stream{};
  stream.open_state = stream_input;
  stream.capacity = stream_capacity;
  stream.buffer_location = stream.inline_buffer;
  return stream;
}

class LineEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    memory_set_console_mode(true);
    dos_set_vector(ctrl_break_vector, on_ctrl_break);
  }

  // One line, as scan_input asks for it once the previous one is used up.
  std::string edit(const Script& script) {
    append_script(script);
    stream_.next_byte = stream_.filled;
    EXPECT_EQ(edit_line(stream_), 0);
    EXPECT_EQ(stream_.next_byte, 0);
    return stored();
  }

  std::string stored() const {
    return std::string(reinterpret_cast<const char*>(stream_.buffer_location), stream_.filled);
  }

  TextStream stream_ = console_input();
};

struct LineCase {
  const char* name;
  std::vector<Script> earlier_lines;  // typed before, each ended by Enter
  Script keys;
  std::string line;  // what the buffer holds, CR LF included
};

void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

class LineEditing : public LineEditorTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineEditing, StoresTheLine) {
  for (const Script& earlier : GetParam().earlier_lines) edit(earlier);
  EXPECT_EQ(edit(GetParam().keys), GetParam().line);
  EXPECT_EQ(memory_keyboard_rest().size(), 0u) << "keys left unread";
}

const std::string previous = "12 34\r";

INSTANTIATE_TEST_SUITE_P(
    Lines, LineEditing,
    ::testing::Values(
        LineCase{"EnterAlone", {}, {"\r"}, "\r\n"},
        LineCase{"TypedCharacters", {}, {"-12 3\r"}, "-12 3\r\n"},
        LineCase{"BackspaceOnEmpty", {}, {"\b\b\r"}, "\r\n"},
        LineCase{"CtrlSOnEmpty", {}, {"\x13\r"}, "\r\n"},
        LineCase{"EscOnEmpty", {}, {"\x1b\r"}, "\r\n"},
        LineCase{"CtrlAOnEmpty", {}, {"\x01\r"}, "\r\n"},
        LineCase{"BackspaceDeletesOne", {}, {"123\b\r"}, "12\r\n"},
        LineCase{"CtrlSDeletesOne", {}, {"123\x13\x13\r"}, "1\r\n"},
        LineCase{"EscDeletesAll", {}, {"12345\x1b\r"}, "\r\n"},
        LineCase{"CtrlADeletesAll",
                 {},
                 {"12345\x01"
                  "7\r"},
                 "7\r\n"},
        LineCase{"MoreBackspacesThanCharacters", {}, {"12\b\b\b9\r"}, "9\r\n"},
        LineCase{"RecallBeforeAnythingTyped", {}, {"\x04\x06\r"}, "\r\n"},
        LineCase{"CtrlDRecallsADeletedCharacter", {}, {"123\b\b\x04\r"}, "12\r\n"},
        LineCase{"CtrlFRecallsAllDeleted", {}, {"123\b\b\x06\r"}, "123\r\n"},
        LineCase{"CtrlDStopsAtTheLongestLength", {}, {"123\b\b\x04\x04\x04\r"}, "123\r\n"},
        LineCase{"RecallAfterEsc", {}, {"abc\x1b\x06\r"}, "abc\r\n"},
        LineCase{"RecallTakesWhatWasRetyped", {}, {"abc\b\bX\x06\r"}, "aXc\r\n"},
        LineCase{"RecallFromThePreviousLine", {{previous}}, {"5\x06\r"}, "52 34\r\n"},
        LineCase{"CtrlDFromThePreviousLine", {{previous}}, {"\x04\x04\r"}, "12\r\n"},
        LineCase{"CtrlFStopsAtTheCr", {{previous}}, {"\x06\x06\x04\r"}, "12 34\r\n"},
        LineCase{"RecallOfAShorterPreviousLine", {{"123456\r"}, {"ab\r"}}, {"\x06\r"}, "ab\r\n"},
        LineCase{"RecallBeyondThePreviousLine", {{"abc\r"}}, {"wxyz\x1b\x06\r"}, "wxyz\r\n"},
        LineCase{"RecallTypedOverThePreviousLine", {{previous}}, {"99\b\x06\r"}, "99 34\r\n"},
        LineCase{"ExtendedKeysIgnored", {}, {"1", f1, up, del, "2\r"}, "12\r\n"},
        LineCase{"TabCtrlCCtrlZIgnored",
                 {},
                 {"1\t\x03\x1a"
                  "2\r"},
                 "12\r\n"},
        LineCase{"BreakKeyWordIgnored", {}, {"1", break_word, "2\r"}, "12\r\n"},
        LineCase{"OtherControlsIgnored",
                 {},
                 {"\x02\x05\x07\x0a\x0c\x1c\x1f"
                  "x\r"},
                 "x\r\n"},
        LineCase{"HighCodesStored", {}, {"\x7f\x80\xe9\xff\r"}, "\x7f\x80\xe9\xff\r\n"}));

// --- The line limit: 126 characters, so that CR LF always fits ---

TEST_F(LineEditorTest, KeysBeyondTheLimitAreIgnored) {
  const std::string full(126, 'a');
  EXPECT_EQ(edit({full + "bcd\r"}), full + "\r\n");
  EXPECT_EQ(stream_.filled, 128);
}

TEST_F(LineEditorTest, BackspaceFreesAPlaceAtTheLimit) {
  const std::string full(126, 'a');
  EXPECT_EQ(edit({full + "z\bbc\r"}), std::string(125, 'a') + "b\r\n");
}

TEST_F(LineEditorTest, RecallOfAFullLineStopsAtItsCr) {
  const std::string full(126, 'a');
  edit({full + "\r"});
  EXPECT_EQ(stream_.filled, 128);
  EXPECT_EQ(edit({"\x06z\r"}), full + "\r\n");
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
}

}  // namespace
}  // namespace symcheck
