// The key decoder: terminal bytes to PC key words, whole and one byte at a time, with the pauses
// that settle a lone ESC or a sequence cut off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/pc/cp437.h"
#include "platform/pc/keyboard.h"
#include "platform/terminal/key_decoder.h"
#include "support/key_words.h"
#include "harness/case_name.h"

namespace symcheck {
namespace {

using harness::PrintTo;

constexpr std::uint8_t erase_del = 0x7F;

using testing::ch;
using testing::ext;
using testing::Key;

const Key enter = ch(13, 0x1C);
const Key backspace = ch(8, 0x0E);
const Key esc = ch(27, 0x01);

// Feeds the chunks in order; between two chunks, and after the last, the decoder is told that
// the timeout passed, as the host tells it when poll times out. Bytes inside a chunk follow each
// other more closely than the timeout.
std::vector<Key> decode_chunks(const std::vector<std::string>& chunks,
                               std::uint8_t erase = erase_del, Charset charset = Charset::utf8) {
  KeyDecoder decoder;
  key_decoder_start(decoder, erase, charset);
  std::vector<Key> keys;
  KeyWord key{};
  for (const std::string& chunk : chunks) {
    for (const char byte : chunk) {
      if (key_decoder_feed(decoder, static_cast<std::uint8_t>(byte), key)) {
        keys.push_back({key.character, key.scan});
      }
    }
    if (key_decoder_time_passed(decoder, key)) keys.push_back({key.character, key.scan});
  }
  return keys;
}

std::vector<Key> decode(const std::string& bytes, std::uint8_t erase = erase_del) {
  return decode_chunks({bytes}, erase);
}

std::vector<Key> decode_in(Charset charset, const std::string& bytes) {
  return decode_chunks({bytes}, erase_del, charset);
}

// --- The sequences of single keys ---

struct KeySequence {
  const char* name;
  std::string bytes;
  Key key;
};

const KeySequence key_sequences[] = {
    {"F1Ss3", "\x1bOP", ext(0x3B)},
    {"F2Ss3", "\x1bOQ", ext(0x3C)},
    {"F3Ss3", "\x1bOR", ext(0x3D)},
    {"F4Ss3", "\x1bOS", ext(0x3E)},
    {"F1Tilde", "\x1b[11~", ext(0x3B)},
    {"F2Tilde", "\x1b[12~", ext(0x3C)},
    {"F3Tilde", "\x1b[13~", ext(0x3D)},
    {"F4Tilde", "\x1b[14~", ext(0x3E)},
    {"F5Tilde", "\x1b[15~", ext(0x3F)},
    {"F1Linux", "\x1b[[A", ext(0x3B)},
    {"F2Linux", "\x1b[[B", ext(0x3C)},
    {"F3Linux", "\x1b[[C", ext(0x3D)},
    {"F4Linux", "\x1b[[D", ext(0x3E)},
    {"F5Linux", "\x1b[[E", ext(0x3F)},
    {"F6", "\x1b[17~", ext(0x40)},
    {"F7", "\x1b[18~", ext(0x41)},
    {"F8", "\x1b[19~", ext(0x42)},
    {"F9", "\x1b[20~", ext(0x43)},
    {"F10", "\x1b[21~", ext(0x44)},
    {"HomeCsi", "\x1b[H", ext(0x47)},
    {"HomeSs3", "\x1bOH", ext(0x47)},
    {"HomeTilde1", "\x1b[1~", ext(0x47)},
    {"HomeTilde7", "\x1b[7~", ext(0x47)},
    {"UpCsi", "\x1b[A", ext(0x48)},
    {"UpSs3", "\x1bOA", ext(0x48)},
    {"PageUp", "\x1b[5~", ext(0x49)},
    {"LeftCsi", "\x1b[D", ext(0x4B)},
    {"LeftSs3", "\x1bOD", ext(0x4B)},
    {"RightCsi", "\x1b[C", ext(0x4D)},
    {"RightSs3", "\x1bOC", ext(0x4D)},
    {"EndCsi", "\x1b[F", ext(0x4F)},
    {"EndSs3", "\x1bOF", ext(0x4F)},
    {"EndTilde4", "\x1b[4~", ext(0x4F)},
    {"EndTilde8", "\x1b[8~", ext(0x4F)},
    {"DownCsi", "\x1b[B", ext(0x50)},
    {"DownSs3", "\x1bOB", ext(0x50)},
    {"PageDown", "\x1b[6~", ext(0x51)},
    {"Insert", "\x1b[2~", ext(0x52)},
    {"Delete", "\x1b[3~", ext(0x53)},
    {"ShiftTab", "\x1b[Z", ext(0x0F)},
    // Modifier forms: Shift leaves the cursor keys as they are.
    {"ShiftUp", "\x1b[1;2A", ext(0x48)},
    {"ShiftHome", "\x1b[1;2H", ext(0x47)},
    {"ShiftDelete", "\x1b[3;2~", ext(0x53)},
    {"ShiftTabModifierOne", "\x1b[1Z", ext(0x0F)},
    // The keypad in application mode, as the PC's keypad types with Num Lock on.
    {"Keypad0", "\x1bOp", ch('0', 0x52)},
    {"Keypad1", "\x1bOq", ch('1', 0x4F)},
    {"Keypad2", "\x1bOr", ch('2', 0x50)},
    {"Keypad3", "\x1bOs", ch('3', 0x51)},
    {"Keypad4", "\x1bOt", ch('4', 0x4B)},
    {"Keypad5", "\x1bOu", ch('5', 0x4C)},
    {"Keypad6", "\x1bOv", ch('6', 0x4D)},
    {"Keypad7", "\x1bOw", ch('7', 0x47)},
    {"Keypad8", "\x1bOx", ch('8', 0x48)},
    {"Keypad9", "\x1bOy", ch('9', 0x49)},
    {"KeypadEnter", "\x1bOM", enter},
    {"KeypadPlus", "\x1bOk", ch('+', 0x4E)},
    {"KeypadMinus", "\x1bOm", ch('-', 0x4A)},
    {"KeypadStar", "\x1bOj", ch('*', 0x37)},
    {"KeypadSlash", "\x1bOo", ch('/', 0x35)},
    {"KeypadPoint", "\x1bOn", ch('.', 0x53)},
    {"KeypadComma", "\x1bOl", ch(',', 0x33)},
    // With modifiers, the keypad's keys are the PC's: Shift gives the cursor key, Ctrl its Ctrl
    // form.
    {"ShiftKeypad7", "\x1bO2w", ext(0x47)},
    {"CtrlKeypad4", "\x1bO5t", ext(0x73)},
    {"CtrlKeypadEnter", "\x1bO5M", ch(10, 0x1C)},
};

class KeySequences : public ::testing::TestWithParam<KeySequence> {};

TEST_P(KeySequences, GiveTheExtendedKey) {
  EXPECT_EQ(decode(GetParam().bytes), std::vector<Key>{GetParam().key});
}

// One byte at a time, with pauses shorter than the timeout: nothing comes out before the last
// byte, and until then the decoder asks the reader to wait only for the timeout.
TEST_P(KeySequences, ByteByByteNothingBeforeTheLastByte) {
  KeyDecoder decoder;
  key_decoder_start(decoder, erase_del, Charset::utf8);
  const std::string& bytes = GetParam().bytes;
  KeyWord key{};
  for (std::size_t k = 0; k + 1 < bytes.size(); ++k) {
    EXPECT_FALSE(key_decoder_feed(decoder, static_cast<std::uint8_t>(bytes[k]), key)) << k;
    EXPECT_TRUE(key_decoder_waiting(decoder)) << k;
  }
  ASSERT_TRUE(key_decoder_feed(decoder, static_cast<std::uint8_t>(bytes.back()), key));
  EXPECT_EQ((Key{key.character, key.scan}), GetParam().key);
  EXPECT_FALSE(key_decoder_waiting(decoder));
}

// Between typed characters, a sequence gives only its key: none of its bytes leaks.
TEST_P(KeySequences, AmongCharactersGiveOnlyTheKey) {
  const std::vector<Key> expected = {ch('a', 0x1E), GetParam().key, ch('b', 0x30)};
  EXPECT_EQ(decode("a" + GetParam().bytes + "b"), expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeySequences, ::testing::ValuesIn(key_sequences));

// --- Sequences that no key of ours sends: consumed whole, dropped ---

const KeySequence unknown_sequences[] = {
    {"PasteStart", "\x1b[200~", {}},
    {"PasteEnd", "\x1b[201~", {}},
    {"F13", "\x1b[25~", {}},
    {"NoNumberTilde", "\x1b[~", {}},
    {"KeypadFive", "\x1b[E", {}},
    {"NumberedLetter", "\x1b[2A", {}},
    {"CursorReport", "\x1b[12;40R", {}},
    {"DeviceAttributes", "\x1b[?1;2c", {}},
    {"PrivateMarkerKey", "\x1b[>1A", {}},
    {"SubParameter", "\x1b[1:5A", {}},
    {"ThreeParameters", "\x1b[1;5;7A", {}},
    {"Intermediate", "\x1b[1 q", {}},
    {"ParameterAfterIntermediate", "\x1b[ 1A", {}},
    {"HugeNumber", "\x1b[99999999999~", {}},
    {"NumberBeyondSixteenBits", "\x1b[65540~", {}},
    {"LinuxUnknown", "\x1b[[Z", {}},
    {"Ss3Unknown", "\x1bOz", {}},
    {"KeypadEqualsHasNoPcKey", "\x1bOX", {}},
    {"KeypadFinalBehindCsi", "\x1b[p", {}},
    {"CsiMWithParameters", "\x1b[1;5M", {}},
    {"AltPunctuation", "\x1b;", {}},
    {"AltBacktick", "\x1b`", {}},
    {"SequenceBrokenBy8BitByte", "\x1b[1\xc3\xa9", {}},
    {"EscapeBrokenBy8BitByte", "\x1b\xc3\xa9", {}},
    {"AltWithAGlyph", "\x1b\xe2\x98\xba", {}},
    // Keys and combinations for which the PC's interrupt 16h function 00h has no key word: the
    // ones only the enhanced keyboard has.
    {"F11", "\x1b[23~", {}},
    {"F12", "\x1b[24~", {}},
    {"ShiftF11", "\x1b[23;2~", {}},
    {"ShiftF12", "\x1b[24;2~", {}},
    {"CtrlF11", "\x1b[23;5~", {}},
    {"CtrlF12", "\x1b[24;5~", {}},
    {"AltF11", "\x1b[23;3~", {}},
    {"AltF12", "\x1b[24;3~", {}},
    {"EscThenF12", "\x1b\x1b[24~", {}},
    {"AltKeypad7", "\x1b\x1bOw", {}},
    {"CtrlKeypad8", "\x1bO5x", {}},
    {"AltKeypadPlus", "\x1bO3k", {}},
    {"ShiftKeypadCommaIsNoLessThan", "\x1bO2l", {}},
    {"AltKeypadComma", "\x1b\x1bOl", {}},
    {"CtrlUp", "\x1b[1;5A", {}},
    {"CtrlDown", "\x1b[1;5B", {}},
    {"CtrlInsert", "\x1b[2;5~", {}},
    {"CtrlDelete", "\x1b[3;5~", {}},
    {"AltUp", "\x1b[1;3A", {}},
    {"AltLeftSs3", "\x1bO3D", {}},
    {"AltPageDown", "\x1b[6;3~", {}},
    {"AltHome", "\x1b[1;3H", {}},
    {"CtrlShiftTab", "\x1b[1;6Z", {}},
    {"EscThenAltUp", "\x1b\x1b[A", {}},
    {"EscThenAltDelete", "\x1b\x1b[3~", {}},
    {"EscThenCtrlLeft", "\x1b\x1b[1;5D", {}},
    {"MetaModifier", "\x1b[1;9P", {}},
    {"SuperModifier", "\x1b[1;9A", {}},
    // Keyboard protocols: what they name that the PC has no key word for, and key releases.
    {"KittyRelease", "\x1b[99;5:3u", {}},
    {"KittyReleaseOfEsc", "\x1b[27;1:3u", {}},
    {"KittyReleaseOfUp", "\x1b[1;1:3A", {}},
    {"KittyReleaseOfF5", "\x1b[15;1:3~", {}},
    {"KittyShiftAlone", "\x1b[57441;2u", {}},
    {"KittyCapsLockKey", "\x1b[57358u", {}},
    {"KittyF13", "\x1b[57376u", {}},
    {"KittyKeypadEquals", "\x1b[57415u", {}},
    {"KittySuperLetter", "\x1b[97;9u", {}},
    {"KittyCtrlGlyph", "\x1b[233;5u", {}},
    {"KittyAltGlyph", "\x1b[233;3u", {}},
    {"KittyGlyphWithoutACode", "\x1b[1046u", {}},
    {"KittyControlCode", "\x1b[1u", {}},
    {"KittyNoCode", "\x1b[u", {}},
    {"KittyCtrlUp", "\x1b[57419;5u", {}},
    {"SubParameterInATildeCode", "\x1b[15:2~", {}},
    {"KittyFormBehindSs3", "\x1bO1:2P", {}},
    {"FourParameters", "\x1b[97;1;97;1u", {}},
    {"OtherKeysWithoutItsCode", "\x1b[27;5~", {}},
    {"OtherKeysSuper", "\x1b[27;9;99~", {}},
    // The terminals' answers to a program that asked for the protocols' levels.
    {"KittyFlagsReply", "\x1b[?1u", {}},
    {"OtherKeysLevelReply", "\x1b[>4;2m", {}},
};

class UnknownSequences : public ::testing::TestWithParam<KeySequence> {};

TEST_P(UnknownSequences, AreDroppedWhole) {
  EXPECT_EQ(decode(GetParam().bytes), std::vector<Key>{});
  EXPECT_EQ(decode("a" + GetParam().bytes + "b"), (std::vector<Key>{ch('a', 0x1E), ch('b', 0x30)}));
}

TEST_P(UnknownSequences, ByteByByteLeakNothing) {
  KeyDecoder decoder;
  key_decoder_start(decoder, erase_del, Charset::utf8);
  KeyWord key{};
  for (const char byte : GetParam().bytes) {
    EXPECT_FALSE(key_decoder_feed(decoder, static_cast<std::uint8_t>(byte), key));
  }
  EXPECT_FALSE(key_decoder_time_passed(decoder, key));
  ASSERT_TRUE(key_decoder_feed(decoder, 'z', key));
  EXPECT_EQ((Key{key.character, key.scan}), ch('z', 0x2C));
}

INSTANTIATE_TEST_SUITE_P(Unknown, UnknownSequences, ::testing::ValuesIn(unknown_sequences));

// --- Old-style mouse reports: ESC [ M and three raw bytes, never a key ---

struct MouseReport {
  const char* name;
  std::string bytes;  // the three bytes behind ESC [ M
};

const MouseReport mouse_reports[] = {
    {"PressAtTopLeft", " !!"},
    {"ReleaseInTheRow", "#5&"},
    {"WheelUp", "`(("},
    {"DigitsAndSpace", "0 5"},  // column 16, row 21: bytes the line editor would type
    {"RawBytesAbove7Fh", " \xe9\xc3"},  // the last begins a character that nothing continues
    {"HighestBytes", "\xff\xff\xff"},
    {"EscapesInside", "\x1b\x1b\x1b"},
    {"EscAndBracket", " \x1b["},
    {"ControlCodes", "\r\n\x7f"},
    {"NulBytes", std::string(3, '\0')},
    {"CtrlCByte", "\x03 !"},
    // Mode 1005: a value from 128 on as a UTF-8 character of two bytes.
    {"Utf8Column96", " \xc2\x80!"},
    {"Utf8Row96", " !\xc2\x80"},
    {"Utf8ColumnAndRow", " \xc3\xa9\xc3\xa9"},
    {"Utf8FarthestPlace", " \xdf\xbf\xdf\xbf"},
    {"Utf8Button", "\xc2\x80!!"},
    {"Utf8AllThree", "\xc2\x80\xc2\x80\xc2\x80"},
};

class MouseReports : public ::testing::TestWithParam<MouseReport> {};

TEST_P(MouseReports, AreConsumedWhole) {
  const std::string report = "\x1b[M" + GetParam().bytes;
  EXPECT_EQ(decode("1" + report + "2"), (std::vector<Key>{ch('1', 0x02), ch('2', 0x03)}));
  EXPECT_EQ(decode("1\x1b" + report + "2"), (std::vector<Key>{ch('1', 0x02), ch('2', 0x03)}));
}

// However the report's bytes are spaced in time, none of them is a key, and inside the report
// the reader need not wake for the timeout.
TEST_P(MouseReports, APauseAnywhereLeaksNothing) {
  const std::string report = "\x1b[M" + GetParam().bytes;
  for (std::size_t split = 3; split < report.size(); ++split) {
    EXPECT_EQ(decode_chunks({report.substr(0, split), report.substr(split) + "2"}),
              std::vector<Key>{ch('2', 0x03)})
        << "split at " << split;
  }
  KeyDecoder decoder;
  key_decoder_start(decoder, erase_del, Charset::utf8);
  KeyWord key{};
  for (std::size_t k = 0; k < report.size(); ++k) {
    ASSERT_FALSE(key_decoder_feed(decoder, static_cast<std::uint8_t>(report[k]), key)) << k;
    if (k >= 2) {
      EXPECT_FALSE(key_decoder_waiting(decoder)) << k;
    }
  }
  ASSERT_TRUE(key_decoder_feed(decoder, '2', key));
  EXPECT_EQ((Key{key.character, key.scan}), ch('2', 0x03));
}

INSTANTIATE_TEST_SUITE_P(Mouse, MouseReports, ::testing::ValuesIn(mouse_reports));

// A raw value that begins a UTF-8 character and is the report's last: the byte behind it, when
// it continues nothing, is the next key's, whatever it begins.
TEST(MouseReportsEndingInALeadByte, LeaveTheNextKeyWhole) {
  EXPECT_EQ(decode("\x1b[M \xe9\xc3\x1b[A"), std::vector<Key>{ext(0x48)});
  EXPECT_EQ(decode("\x1b[M \xe9\xc3\r"), std::vector<Key>{enter});
  EXPECT_EQ(decode_chunks({"\x1b[M \xe9\xc3", "5"}), std::vector<Key>{ch('5', 0x06)});
}

TEST(MouseReportsInARow, EachTakesItsThreeBytes) {
  EXPECT_EQ(decode("\x1b[M !!\x1b[M#!!\x1b[M\x1b[M"
                   "5"),
            std::vector<Key>{ch('5', 0x06)});
}

// --- Plain bytes, line ends, Backspace ---

struct BytesCase {
  const char* name;
  std::string bytes;
  std::vector<Key> keys;
};

class PlainBytes : public ::testing::TestWithParam<BytesCase> {};

TEST_P(PlainBytes, GiveTheirKeys) {
  EXPECT_EQ(decode(GetParam().bytes), GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, PlainBytes,
    ::testing::Values(
        BytesCase{"Letters", "aZ", {ch('a', 0x1E), ch('Z', 0x2C)}},
        BytesCase{"DigitsAndShifted",
                  "1!0)",
                  {ch('1', 0x02), ch('!', 0x02), ch('0', 0x0B), ch(')', 0x0B)}},
        BytesCase{"Punctuation",
                  "-+ ~/?",
                  {ch('-', 0x0C), ch('+', 0x0D), ch(' ', 0x39), ch('~', 0x29), ch('/', 0x35),
                   ch('?', 0x35)}},
        BytesCase{"EditorControls",
                  "\x01\x04\x06\x13\x1a\x03",
                  {ch(1, 0x1E), ch(4, 0x20), ch(6, 0x21), ch(19, 0x1F), ch(26, 0x2C), ch(3, 0x2E)}},
        BytesCase{"ControlsWithoutLetters",
                  "\x1c\x1d\x1e\x1f",
                  {ch(28, 0x2B), ch(29, 0x1B), ch(30, 0x07), ch(31, 0x0C)}},
        BytesCase{"Tab", "\t", {ch(9, 0x0F)}}, BytesCase{"Nul", std::string(1, '\0'), {ext(0x03)}},
        BytesCase{"EnterIsCr", "\r", {enter}}, BytesCase{"LfIsEnter", "\n", {enter}},
        BytesCase{"CrLfIsOneEnter", "\r\n", {enter}},
        BytesCase{"LfCrIsTwo", "\n\r", {enter, enter}}, BytesCase{"TwoLfs", "\n\n", {enter, enter}},
        BytesCase{"TwoCrs", "\r\r", {enter, enter}}, BytesCase{"CrLfLf", "\r\n\n", {enter, enter}},
        BytesCase{"PastedLines",
                  "1 2\r\n3\n4\r",
                  {ch('1', 0x02), ch(' ', 0x39), ch('2', 0x03), enter, ch('3', 0x04), enter,
                   ch('4', 0x05), enter}},
        BytesCase{"LfNotRightBehindCr", "\ra\n", {enter, ch('a', 0x1E), enter}},
        BytesCase{"DelIsBackspace", "\x7f", {backspace}},
        BytesCase{"BsIsBackspace", "\b", {backspace}},
        BytesCase{"StrayContinuation",
                  "\x80"
                  "a",
                  {ch('a', 0x1E)}},
        BytesCase{"CutShortCharacter",
                  "\xc3"
                  "a",
                  {ch('a', 0x1E)}},
        BytesCase{"CutShortByEscape", "\xe2\x96\x1b[A", {ext(0x48)}},
        BytesCase{"OverlongSlash",
                  "\xc0\xaf"
                  "a",
                  {ch('a', 0x1E)}},
        BytesCase{"OverlongThreeBytes",
                  "\xe0\x80\xaf"
                  "a",
                  {ch('a', 0x1E)}},
        BytesCase{"Surrogate",
                  "\xed\xa0\x80"
                  "a",
                  {ch('a', 0x1E)}},
        BytesCase{"BeyondUnicode",
                  "\xf4\x90\x80\x80"
                  "a",
                  {ch('a', 0x1E)}},
        BytesCase{"BadLeadByte",
                  "\xf5\x80\x80\x80\xff"
                  "a",
                  {ch('a', 0x1E)}},
        BytesCase{"NotInTheCodePage",
                  "\xf0\x9f\x98\x80"
                  "a",
                  {ch('a', 0x1E)}}));

// --- ESC and time ---

struct TimedCase {
  const char* name;
  std::vector<std::string> chunks;
  std::vector<Key> keys;
};

class EscapeTiming : public ::testing::TestWithParam<TimedCase> {};

TEST_P(EscapeTiming, GivesTheKeys) {
  EXPECT_EQ(decode_chunks(GetParam().chunks), GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(
    Escape, EscapeTiming,
    ::testing::Values(
        TimedCase{"LoneEscIsEsc", {"\x1b"}, {esc}},
        TimedCase{"EscThenLetterLater", {"\x1b", "a"}, {esc, ch('a', 0x1E)}},
        TimedCase{"EscEscIsAltEsc", {"\x1b\x1b"}, {}},
        TimedCase{"EscEscApart", {"\x1b", "\x1b"}, {esc, esc}},
        TimedCase{"EscThenKeyApart", {"\x1b", "\x1b[B"}, {esc, ext(0x50)}},
        TimedCase{"TypedAfterEsc", {"a\x1b", "b"}, {ch('a', 0x1E), esc, ch('b', 0x30)}},
        TimedCase{"AltEnterIsNoKey", {"\x1b\ra"}, {ch('a', 0x1E)}},
        TimedCase{"AltBackspaceIsNoKey", {"\x1b\x7f"}, {}},
        TimedCase{"CutOffCsiDropped", {"\x1b[", "A"}, {ch('A', 0x1E)}},
        TimedCase{"CutOffParametersDropped", {"\x1b[1;5", "A"}, {ch('A', 0x1E)}},
        TimedCase{"CutOffTildeDropped", {"\x1b[11", "~"}, {ch('~', 0x29)}},
        TimedCase{"CutOffSs3IsAltO", {"\x1bO", "P"}, {ext(0x18), ch('P', 0x19)}},
        TimedCase{"CutOffSs3ModifierDropped", {"\x1bO5", "P"}, {ch('P', 0x19)}},
        TimedCase{"CutOffLinuxDropped", {"\x1b[[", "A"}, {ch('A', 0x1E)}},
        TimedCase{"ControlAfterIntroducerEndsTheAltForm", {"\x1bO\r", "P"}, {enter, ch('P', 0x19)}},
        TimedCase{"EscRestartsASequence", {"\x1b[1\x1b[A"}, {ext(0x48)}},
        TimedCase{"EscRestartsThenAlone", {"\x1b[1;\x1b"}, {esc}},
        TimedCase{"ControlInsideSequenceIsItsKey", {"\x1b[1\r;5D"}, {enter, ext(0x73)}},
        TimedCase{"CrLfInsideSequence", {"\x1b[\r\nA"}, {enter, ext(0x48)}},
        TimedCase{"AltLfIsNoKey", {"\r\x1b\n"}, {enter}},
        // An Esc or any sequence between a CR and an LF parts them: Enter, the key, then Ctrl-J
        // is Enter again, not the rest of the first line end.
        TimedCase{"EscBetweenCrAndLf", {"\r\x1b", "\n"}, {enter, esc, enter}},
        TimedCase{"CursorKeyBetweenCrAndLf", {"\r\x1b[A\n"}, {enter, ext(0x48), enter}},
        TimedCase{"Ss3KeyBetweenCrAndLf", {"\r\x1bOD\n"}, {enter, ext(0x4B), enter}},
        TimedCase{"ModifiedKeyBetweenCrAndLf", {"\r\x1b[1;5D\n"}, {enter, ext(0x73), enter}},
        TimedCase{"DroppedSequenceBetweenCrAndLf", {"\r\x1b[200~\n"}, {enter, enter}},
        TimedCase{"StringBetweenCrAndLf", {"\r\x1b]11;x\x07\n"}, {enter, enter}},
        TimedCase{"DelInsideSequenceIgnored",
                  {"\x1b[\x7f"
                   "A"},
                  {ext(0x48)}},
        TimedCase{"PasteMarkersAroundText",
                  {"\x1b[200~1 2\r\n\x1b[201~"},
                  {ch('1', 0x02), ch(' ', 0x39), ch('2', 0x03), enter}}));

TEST(KeyDecoderWaiting, OnlyWhileAnEscOrSequenceIsOpen) {
  KeyDecoder decoder;
  key_decoder_start(decoder, erase_del, Charset::utf8);
  KeyWord key{};
  EXPECT_FALSE(key_decoder_waiting(decoder));
  key_decoder_feed(decoder, 0xC3, key);  // half a UTF-8 character waits for no timeout
  EXPECT_FALSE(key_decoder_waiting(decoder));
  key_decoder_feed(decoder, 0x1B, key);
  EXPECT_TRUE(key_decoder_waiting(decoder));
  EXPECT_TRUE(key_decoder_time_passed(decoder, key));
  EXPECT_FALSE(key_decoder_waiting(decoder));
  EXPECT_FALSE(key_decoder_time_passed(decoder, key));  // in between keys time changes nothing
}

// --- The erase character ---

struct EraseCase {
  const char* name;
  std::uint8_t erase;
  std::string bytes;
  std::vector<Key> keys;
};

class EraseCharacter : public ::testing::TestWithParam<EraseCase> {};

TEST_P(EraseCharacter, IsBackspace) {
  EXPECT_EQ(decode(GetParam().bytes, GetParam().erase), GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(
    Erase, EraseCharacter,
    ::testing::Values(
        EraseCase{"CtrlHTerminal", 0x08, "\b\x7f", {backspace, backspace}},
        EraseCase{"UnusualControl", 0x17, "\x17\x7f\b", {backspace, backspace, backspace}},
        EraseCase{"DisabledMeansDel", 0x00, std::string("\x7f\0", 2), {backspace, ext(0x03)}},
        EraseCase{"CrStaysEnter", 0x0D, "\r\x7f", {enter, backspace}},
        EraseCase{"PrintableIgnored", '#', "#\x7f", {ch('#', 0x04), backspace}}));

// --- UTF-8 through code page 437 ---

struct Utf8Case {
  const char* name;
  std::string bytes;
  int code;  // -1: the code page has no such character, so it is dropped
};

class Utf8Characters : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Characters, GiveTheCodePageCode) {
  std::vector<Key> expected;
  if (GetParam().code >= 0) expected.push_back(ch(GetParam().code, 0));
  expected.push_back(ch('a', 0x1E));
  EXPECT_EQ(decode(GetParam().bytes + "a"), expected);
}

INSTANTIATE_TEST_SUITE_P(Utf8, Utf8Characters,
                         ::testing::Values(Utf8Case{"TwoBytes", "\xc3\xa9", 0x82},
                                           Utf8Case{"ThreeBytes", "\xe2\x96\x91", 0xB0},
                                           Utf8Case{"NotInTheCodePage", "\xd0\x96", -1},
                                           Utf8Case{"GlyphOfAControlCode", "\xe2\x98\xba", -1},
                                           Utf8Case{"GlyphOfEnter", "\xe2\x99\xaa", -1},
                                           Utf8Case{"GlyphOfEsc", "\xe2\x86\x90", -1},
                                           Utf8Case{"House", "\xe2\x8c\x82", 0x7F}));

// Every glyph of the code page, pasted: a code from 32 on is that character, a glyph of a control
// code is no key at all.
TEST(PastedGlyphs, ControlCodeGlyphsAreDroppedOthersAreTheirCode) {
  for (int code = 1; code < 255; ++code) {  // 255 shows as a blank
    const Utf8Glyph glyph = cp437_glyph(static_cast<std::uint8_t>(code));
    const std::string bytes(glyph.bytes, glyph.length);
    std::vector<Key> expected;
    if (code >= 0x20)
      expected.push_back(code < 0x7F ? ch(code, key_word_of_character(code).scan) : ch(code, 0));
    EXPECT_EQ(decode(bytes), expected) << "code " << code;
  }
}

TEST(PastedGlyphs, NeitherEraseNorEndTheLine) {
  // é, ☺ (code 1, Ctrl-A), ♪ (13, Enter), ◘ (8, Backspace), ← (27, Esc), ⌂ (127)
  EXPECT_EQ(decode("1\xc3\xa9\xe2\x98\xba\xe2\x99\xaa\xe2\x97\x98\xe2\x86\x90\xe2\x8c\x82"
                   "2"),
            (std::vector<Key>{ch('1', 0x02), ch(0x82, 0), ch(0x7F, 0), ch('2', 0x03)}));
}

// --- Other character sets: one byte, one character ---

struct CharsetCase {
  const char* name;
  Charset charset;
  std::string bytes;
  std::vector<Key> keys;
};

class CharacterSets : public ::testing::TestWithParam<CharsetCase> {};

TEST_P(CharacterSets, GiveTheirKeys) {
  EXPECT_EQ(decode_in(GetParam().charset, GetParam().bytes), GetParam().keys);
}

// 3, é and 4 as each set sends them: the é stays between the digits, so the number is malformed.
INSTANTIATE_TEST_SUITE_P(
    Charset, CharacterSets,
    ::testing::Values(
        CharsetCase{"Latin1Letter", Charset::latin1, "3\xe9" "4",
                    {ch('3', 0x04), ch(0x82, 0), ch('4', 0x05)}},
        CharsetCase{"Latin1Signs", Charset::latin1, "\xa3\xb0\xbd\xff",
                    {ch(0x9C, 0), ch(0xF8, 0), ch(0xAB, 0), ch(0x98, 0)}},
        CharsetCase{"Latin1NoBreakSpace", Charset::latin1, "\xa0", {ch(0xFF, 0)}},
        CharsetCase{"Latin1WithoutAGlyphIsItsOwnCode", Charset::latin1, "1\xd7\xae" "2",
                    {ch('1', 0x02), ch(0xD7, 0), ch(0xAE, 0), ch('2', 0x03)}},
        CharsetCase{"Latin1GlyphOfAControlCodeIsItsOwnCode", Charset::latin1, "\xa7\xb6",
                    {ch(0xA7, 0), ch(0xB6, 0)}},  // § and ¶ are the glyphs of codes 21 and 20
        CharsetCase{"Latin1ControlRangeIsItsOwnCode", Charset::latin1, "1\x85\x9b" "2",
                    {ch('1', 0x02), ch(0x85, 0), ch(0x9B, 0), ch('2', 0x03)}},
        CharsetCase{"Latin1ReadsUtf8AsTwoCharacters", Charset::latin1, "\xc3\xa9",
                    {ch(0xC3, 0), ch(0xA9, 0)}},  // Ã and © have no glyph in code page 437
        CharsetCase{"Latin1UmlautsAreLetters", Charset::latin1, "\xc4\xe4",
                    {ch(0x8E, 0), ch(0x84, 0)}},
        CharsetCase{"BytesLetter", Charset::bytes, "3\xe9" "4",
                    {ch('3', 0x04), ch(0xE9, 0), ch('4', 0x05)}},
        CharsetCase{"BytesEvery8BitByte", Charset::bytes, "\x80\x9b\xc3\xa9\xff",
                    {ch(0x80, 0), ch(0x9B, 0), ch(0xC3, 0), ch(0xA9, 0), ch(0xFF, 0)}},
        CharsetCase{"Utf8Letter", Charset::utf8, "3\xc3\xa9" "4",
                    {ch('3', 0x04), ch(0x82, 0), ch('4', 0x05)}},
        CharsetCase{"KeysAlikeInLatin1", Charset::latin1, "\x1b[A\r\n\x7f",
                    {ext(0x48), enter, backspace}},
        CharsetCase{"KeysAlikeInBytes", Charset::bytes, "\x1b[A\r\n\x7f",
                    {ext(0x48), enter, backspace}},
        CharsetCase{"SequenceBrokenInLatin1", Charset::latin1, "\x1b[1\xe9" "a",
                    {ch('a', 0x1E)}},
        CharsetCase{"AltWithAByteInBytes", Charset::bytes, "\x1b\xe9" "a",
                    {ch('a', 0x1E)}},
        CharsetCase{"MouseReportInBytes", Charset::bytes, "\x1b[M \xe9\xe9" "a",
                    {ch('a', 0x1E)}}),
    harness::case_name<CharsetCase>);

// --- Shift, Ctrl and Alt with the function keys ---

// On the PC: F1-F10 3Bh-44h, Shift 54h-5Dh, Ctrl 5Eh-67h, Alt 68h-71h; with several modifiers
// Alt counts first, then Ctrl.
struct Modifier {
  const char* name;
  int number;      // xterm's modifier number
  int scan_of_f1;  // the PC's scan code of F1 with it
};

const Modifier modifiers[] = {
    {"Shift", 2, 0x54},     {"Alt", 3, 0x68},     {"AltShift", 4, 0x68}, {"Ctrl", 5, 0x5E},
    {"CtrlShift", 6, 0x5E}, {"CtrlAlt", 7, 0x68}, {"All", 8, 0x68},
};

// The numbers of ESC [ n ~ for F1 to F10.
const int function_key_numbers[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21};

TEST(ModifiedFunctionKeys, TildeFormsGiveThePcKeyWord) {
  for (const Modifier& m : modifiers) {
    for (int k = 0; k < 10; ++k) {
      const std::string bytes =
          "\x1b[" + std::to_string(function_key_numbers[k]) + ";" + std::to_string(m.number) + "~";
      EXPECT_EQ(decode(bytes), std::vector<Key>{ext(m.scan_of_f1 + k)}) << m.name << " F" << k + 1;
    }
  }
}

TEST(ModifiedFunctionKeys, LetteredFormsOfF1ToF4GiveThePcKeyWord) {
  for (const Modifier& m : modifiers) {
    for (int k = 0; k < 4; ++k) {
      const char final_byte = static_cast<char>('P' + k);
      const std::string csi = "\x1b[1;" + std::to_string(m.number) + final_byte;
      const std::string ss3 = "\x1bO" + std::to_string(m.number) + final_byte;
      EXPECT_EQ(decode(csi), std::vector<Key>{ext(m.scan_of_f1 + k)}) << m.name << " F" << k + 1;
      EXPECT_EQ(decode(ss3), std::vector<Key>{ext(m.scan_of_f1 + k)}) << m.name << " F" << k + 1;
    }
  }
}

TEST(ModifiedFunctionKeys, EscInFrontIsAlt) {
  for (int k = 0; k < 10; ++k) {
    const std::string bytes = "\x1b\x1b[" + std::to_string(function_key_numbers[k]) + "~";
    EXPECT_EQ(decode(bytes), std::vector<Key>{ext(0x68 + k)}) << "F" << k + 1;
  }
  EXPECT_EQ(decode("\x1b\x1bOP"), std::vector<Key>{ext(0x68)});
  EXPECT_EQ(decode("\x1b\x1b[[E"), std::vector<Key>{ext(0x6C)});
  EXPECT_EQ(decode("\x1b\x1b[1;5P"), std::vector<Key>{ext(0x68)});  // Ctrl-Alt-F1 is Alt-F1
}

const KeySequence modified_keys[] = {
    {"CtrlLeft", "\x1b[1;5D", ext(0x73)},
    {"CtrlRight", "\x1b[1;5C", ext(0x74)},
    {"CtrlRightSs3", "\x1bO5C", ext(0x74)},
    {"CtrlEnd", "\x1b[1;5F", ext(0x75)},
    {"CtrlEndTilde", "\x1b[4;5~", ext(0x75)},
    {"CtrlPageDown", "\x1b[6;5~", ext(0x76)},
    {"CtrlHome", "\x1b[1;5H", ext(0x77)},
    {"CtrlHomeTilde", "\x1b[7;5~", ext(0x77)},
    {"CtrlPageUp", "\x1b[5;5~", ext(0x84)},
    {"CtrlShiftLeft", "\x1b[1;6D", ext(0x73)},
    {"ModifierOneIsTheKey", "\x1b[3;1~", ext(0x53)},
    {"EscInFrontOfF1Linux", "\x1b\x1b[[A", ext(0x68)},
    {"AltLetter", "\x1bx", ext(0x2D)},
    {"AltShiftLetter", "\x1bQ", ext(0x10)},
    {"AltDigit",
     "\x1b"
     "5",
     ext(0x7C)},
    {"AltEquals", "\x1b=", ext(0x83)},
    {"AltShiftTwo", "\x1b@", ext(0x79)},
    {"CtrlAltLetter", "\x1b\x01", ext(0x1E)},
    {"EscEscLetter", "\x1b\x1bm", ext(0x32)},
};

INSTANTIATE_TEST_SUITE_P(ModifiedKeys, KeySequences, ::testing::ValuesIn(modified_keys));

// --- Keyboard protocols an earlier program left on ---

// kitty's (CSI code ; modifiers u, with its event types, shifted and base keys and text) and
// xterm's modifyOtherKeys (CSI 27 ; modifiers ; code ~): the keys they name.
const KeySequence protocol_keys[] = {
    {"KittyCtrlC", "\x1b[99;5u", ch(3, 0x2E)},
    {"KittyEsc", "\x1b[27u", esc},
    {"KittyEnter", "\x1b[13u", enter},
    {"KittyCtrlEnter", "\x1b[13;5u", ch(10, 0x1C)},
    {"KittyTab", "\x1b[9u", ch(9, 0x0F)},
    {"KittyShiftTab", "\x1b[9;2u", ext(0x0F)},
    {"KittyBackspace", "\x1b[127u", backspace},
    {"KittySpace", "\x1b[32u", ch(' ', 0x39)},
    {"KittyLetter", "\x1b[97u", ch('a', 0x1E)},
    {"KittyShiftLetter", "\x1b[97;2u", ch('A', 0x1E)},
    {"KittyCapsLockLetter", "\x1b[97;65u", ch('A', 0x1E)},
    {"KittyShiftCapsLockLetter", "\x1b[97;66u", ch('a', 0x1E)},
    {"KittyCapsLockDigit", "\x1b[49;65u", ch('1', 0x02)},
    {"KittyNumLockDigit", "\x1b[49;129u", ch('1', 0x02)},
    {"KittyShiftDigit", "\x1b[49;2u", ch('!', 0x02)},
    {"KittyCtrlLetter", "\x1b[97;5u", ch(1, 0x1E)},
    {"KittyAltLetter", "\x1b[120;3u", ext(0x2D)},
    {"KittyCtrlAltLetter", "\x1b[120;7u", ext(0x2D)},
    {"KittyAltDigit", "\x1b[49;3u", ext(0x78)},
    {"KittyRepeat", "\x1b[99;5:2u", ch(3, 0x2E)},
    {"KittyPress", "\x1b[97;1:1u", ch('a', 0x1E)},
    {"KittyAlternateKeys", "\x1b[97:65;2u", ch('A', 0x1E)},
    {"KittyBaseKey", "\x1b[97::97;5u", ch(1, 0x1E)},
    {"KittyText", "\x1b[97;2;65u", ch('A', 0x1E)},
    {"KittyTextOfTwoCharacters", "\x1b[97;1;97:98u", ch('a', 0x1E)},
    {"KittyGlyph", "\x1b[233u", ch(0x82, 0)},
    {"KittyShiftedGlyph", "\x1b[233;2u", ch(0x82, 0)},
    {"KittyKeypad7", "\x1b[57406u", ch('7', 0x47)},
    {"KittyKeypadEnter", "\x1b[57414u", enter},
    {"KittyKeypadPoint", "\x1b[57409u", ch('.', 0x53)},
    {"KittyKeypadLeft", "\x1b[57417u", ext(0x4B)},
    {"KittyRepeatOfUp", "\x1b[1;1:2A", ext(0x48)},
    {"KittyRepeatOfF5", "\x1b[15;1:2~", ext(0x3F)},
    {"KittyF1WithCapsLock", "\x1b[1;65P", ext(0x3B)},
    {"AltInFrontOfKittyLetter", "\x1b\x1b[97u", ext(0x1E)},
    {"OtherKeysCtrlC", "\x1b[27;5;99~", ch(3, 0x2E)},
    {"OtherKeysShiftedCharacter", "\x1b[27;2;33~", ch('!', 0x02)},
    {"OtherKeysAltLetter", "\x1b[27;3;120~", ext(0x2D)},
    {"OtherKeysCtrlEnter", "\x1b[27;5;13~", ch(10, 0x1C)},
    {"OtherKeysShiftEsc", "\x1b[27;2;27~", esc},
    {"OtherKeysCtrlShiftLetter", "\x1b[27;6;65~", ch(1, 0x1E)},
};

INSTANTIATE_TEST_SUITE_P(ProtocolKeys, KeySequences, ::testing::ValuesIn(protocol_keys));

// The break key's Ctrl-C comes through a keyboard protocol where the kernel never sees it: the
// decoder says which keys came that way.
TEST(ProtocolKeys, AreMarkedAsSuch) {
  struct Marked {
    std::string bytes;
    bool protocol;
  };
  const Marked cases[] = {{"\x1b[99;5u", true}, {"\x1b[27;5;99~", true}, {"\x03", false},
                          {"\x1b[A", false},    {"\x1b[15~", false},    {"a", false}};
  for (const Marked& c : cases) {
    KeyDecoder decoder;
    key_decoder_start(decoder, erase_del, Charset::utf8);
    KeyWord key{};
    bool gave = false;
    for (const char byte : c.bytes) {
      gave = key_decoder_feed(decoder, static_cast<std::uint8_t>(byte), key);
    }
    ASSERT_TRUE(gave) << c.bytes.substr(1);
    EXPECT_EQ(decoder.protocol_key, c.protocol) << c.bytes.substr(1);
    ASSERT_TRUE(key_decoder_feed(decoder, '3', key));
    EXPECT_FALSE(decoder.protocol_key) << "the key after " << c.bytes.substr(1);
  }
}

// --- Alt with the typing keys ---

// The PC's Alt key words, from the rows of its keyboard: Alt-Q..P 10h-19h, Alt-A..L 1Eh-26h,
// Alt-Z..M 2Ch-32h, Alt-1..Alt-= 78h-83h (with Shift held too), Alt-Space a blank; no key word
// for the rest.
std::vector<Key> alt_key_on_the_pc(char c) {
  if (c == ' ') return {ch(' ', 0x39)};
  struct Row {
    std::string keys;
    std::string shifted;
    int first_scan;
  };
  const Row rows[] = {{"qwertyuiop", "QWERTYUIOP", 0x10},
                      {"asdfghjkl", "ASDFGHJKL", 0x1E},
                      {"zxcvbnm", "ZXCVBNM", 0x2C},
                      {"1234567890-=", "!@#$%^&*()_+", 0x78}};
  for (const Row& row : rows) {
    for (std::size_t k = 0; k < row.keys.size(); ++k) {
      if (c == row.keys[k] || c == row.shifted[k])
        return {ext(row.first_scan + static_cast<int>(k))};
    }
  }
  return {};
}

// ESC and a printable character, then a pause: the character's Alt key word, whether or not the
// character could have begun a longer sequence (ESC [, ESC O, ESC P, ESC -, ...).
TEST(AltCharacters, EveryPrintableCharacterGivesThePcsAltKeyOrNothing) {
  for (int c = 0x20; c < 0x7F; ++c) {
    std::vector<Key> expected = alt_key_on_the_pc(static_cast<char>(c));
    expected.push_back(ch('z', 0x2C));
    EXPECT_EQ(decode_chunks({std::string("\x1b") + static_cast<char>(c), "z"}), expected)
        << "Alt with '" << static_cast<char>(c) << "'";
  }
}

// ESC and any printable character but the introducers of longer sequences is the Alt key at
// once: the next byte, in the same read, is a key of its own. Alt-Space typed fast is a blank
// and the key behind it, and so are Alt with ! " # ... / (ESC ( B is Alt-9, then B).
TEST(AltCharacters, NeedNoPauseButTheIntroducers) {
  const std::string introducers = "[O]PX^_";
  for (int c = 0x20; c < 0x7F; ++c) {
    if (introducers.find(static_cast<char>(c)) != std::string::npos) continue;
    std::vector<Key> expected = alt_key_on_the_pc(static_cast<char>(c));
    expected.push_back(ch('2', 0x03));
    EXPECT_EQ(decode(std::string("\x1b") + static_cast<char>(c) + "2"), expected)
        << "Alt with '" << static_cast<char>(c) << "'";
  }
  EXPECT_EQ(decode("\x1b"
                   "a"
                   "\x1b"
                   "1"
                   "b"),
            (std::vector<Key>{ext(0x1E), ext(0x78), ch('b', 0x30)}));
  EXPECT_EQ(decode("\x1b \x1b "), (std::vector<Key>{ch(' ', 0x39), ch(' ', 0x39)}));
  EXPECT_EQ(decode("\x1b(B\x1b#8"),
            (std::vector<Key>{ext(0x80), ch('B', 0x30), ext(0x7A), ch('8', 0x09)}));
}

TEST(AltCharacters, AltControlKeys) {
  const struct {
    const char* name;
    std::string bytes;
    std::vector<Key> keys;
  } cases[] = {
      {"CtrlAltA", "\x1b\x01", {ext(0x1E)}},
      {"CtrlAltZ", "\x1b\x1a", {ext(0x2C)}},
      {"AltEnter", "\x1b\r", {}},
      {"AltLineFeed", "\x1b\n", {}},
      {"AltTab", "\x1b\t", {}},
      {"AltBackspaceBs", "\x1b\b", {}},
      {"AltBackspaceDel", "\x1b\x7f", {}},
      {"AltNul", std::string("\x1b\0", 2), {}},
      {"CtrlAltBackslash", "\x1b\x1c", {}},
      {"AltEsc", "\x1b\x1b", {}},
      {"AltEscThrice", "\x1b\x1b\x1b", {}},
  };
  for (const auto& c : cases) {
    std::vector<Key> expected = c.keys;
    expected.push_back(ch('z', 0x2C));
    EXPECT_EQ(decode_chunks({c.bytes, "z"}), expected) << c.name;
  }
  // The terminal's erase character, whichever it is, is Backspace with Alt too.
  EXPECT_EQ(decode("\x1b\x17", 0x17), std::vector<Key>{});
}

// --- String controls ---

struct StringCase {
  const char* name;
  std::string bytes;
};

const StringCase string_controls[] = {
    {"TmuxVersionReply", "\x1bP>|tmux 3.3a\x1b\\"},
    {"XtermVersionReply", "\x1bP>|XTerm(388)\x1b\\"},
    {"SettingReply", "\x1bP1$r0;1m\x1b\\"},
    {"ColourReplyWithSt", "\x1b]10;rgb:ffff/ffff/ffff\x1b\\"},
    {"ColourReplyWithBel", "\x1b]11;rgb:0000/0000/0000\x07"},
    {"TitleWithGlyphs", "\x1b]2;\xe2\x96\x9c \xc3\xa9t\xc3\xa9\x07"},  // 9Ch inside is no ST
    {"ClipboardReply", "\x1b]52;c;aGVsbG8=\x07"},
    {"ApplicationProgramCommand", "\x1b_Gi=31;OK\x1b\\"},
    {"PrivacyMessage", "\x1b^message\x1b\\"},
    {"StartOfString", "\x1bXsome text\x1b\\"},
    {"ControlCodesInside", "\x1bP\r\n\b\x7f\t\x01\x1b\\"},
    {"BelDoesNotEndDcs", "\x1bPa\x07z\x1b\\"},
    {"BelDoesNotEndApc", "\x1b_a\x07z\x1b\\"},
    {"EscapeBytesInside", "\x1b]0;[A~\x07"},
    {"EmptyOscWithBel", "\x1b]\x07"},
    {"EmptyDcs", "\x1bP\x1b\\"},
    {"LongDcs", "\x1bP" + std::string(70000, 'x') + "\x1b\\"},
    {"LongOscOfDigitsAndEnters",
     "\x1b]" + std::string(5000, '7') + std::string(500, '\r') + "\x07"},
};

class StringControls : public ::testing::TestWithParam<StringCase> {};

TEST_P(StringControls, AreConsumedWhole) {
  EXPECT_EQ(decode("a" + GetParam().bytes + "b"), (std::vector<Key>{ch('a', 0x1E), ch('b', 0x30)}));
}

// The terminator may come at any time: a pause anywhere behind the first byte of the string
// changes nothing, and inside the string the reader need not wake up for the timeout.
TEST_P(StringControls, APauseAtAnyByteLeaksNothing) {
  const std::string& bytes = GetParam().bytes;
  const std::size_t last_split = std::min<std::size_t>(bytes.size() - 1, 64);
  for (std::size_t split = 3; split <= last_split; ++split) {
    const std::string tail = bytes.substr(split);
    EXPECT_EQ(decode_chunks({std::string("a").append(bytes, 0, split), tail + "b"}),
              (std::vector<Key>{ch('a', 0x1E), ch('b', 0x30)}))
        << "split at " << split;
  }
  // The last split falls between the ESC and the '\\' of an ST, or in front of a BEL.
  if (bytes.size() > 3) {
    EXPECT_EQ(decode_chunks({std::string("a").append(bytes, 0, bytes.size() - 1),
                             bytes.substr(bytes.size() - 1), "b"}),
              (std::vector<Key>{ch('a', 0x1E), ch('b', 0x30)}));
  }
}

TEST_P(StringControls, ByteByByteNothingComesOut) {
  KeyDecoder decoder;
  key_decoder_start(decoder, erase_del, Charset::utf8);
  KeyWord key{};
  for (const char byte : GetParam().bytes) {
    ASSERT_FALSE(key_decoder_feed(decoder, static_cast<std::uint8_t>(byte), key));
  }
  EXPECT_FALSE(key_decoder_waiting(decoder));
  ASSERT_TRUE(key_decoder_feed(decoder, '1', key));
  EXPECT_EQ((Key{key.character, key.scan}), ch('1', 0x02));
}

INSTANTIATE_TEST_SUITE_P(Strings, StringControls, ::testing::ValuesIn(string_controls));

TEST(StringControlsWaiting, TheReaderSleepsInsideAString) {
  KeyDecoder decoder;
  key_decoder_start(decoder, erase_del, Charset::utf8);
  KeyWord key{};
  for (const char byte : std::string("\x1bP>|tm")) {
    key_decoder_feed(decoder, static_cast<std::uint8_t>(byte), key);
  }
  EXPECT_FALSE(key_decoder_waiting(decoder));
  EXPECT_FALSE(key_decoder_time_passed(decoder, key));
  key_decoder_feed(decoder, 0x1B, key);
  EXPECT_TRUE(key_decoder_waiting(decoder));  // the ESC may be the ST or the start of a key
}

INSTANTIATE_TEST_SUITE_P(
    Strings, EscapeTiming,
    ::testing::Values(
        // A string whose end never came: the next key that sends ESC ends it.
        TimedCase{"KeysInsideAStringAreSwallowed", {"\x1bPa", "12\r", "3"}, {}},
        TimedCase{"EscEndsALostString", {"\x1bPa", "12\r", "\x1b", "3"}, {ch('3', 0x04)}},
        TimedCase{"CursorKeyEndsALostString", {"\x1bPa12", "\x1b[A3"}, {ext(0x48), ch('3', 0x04)}},
        TimedCase{"AltKeyEndsALostString", {"\x1b]0;t", "\x1bx"}, {ext(0x2D)}},
        TimedCase{"EscEscAfterAString", {"\x1b]0;t\x1b\x1b[A"}, {ext(0x48)}},
        // The ST split by a pause: its '\' still belongs to it.
        TimedCase{"LateBackslashOfSt", {"\x1bPa\x1b", "\\b"}, {ch('b', 0x30)}},
        TimedCase{"EscThenPauseThenKey", {"\x1bPa\x1b", "b\\"}, {ch('b', 0x30), ch('\\', 0x2B)}},
        // An introducer and a pause is the Alt key (ESC P is also Alt-Shift-P).
        TimedCase{"AltShiftP", {"\x1bP", "a"}, {ext(0x19), ch('a', 0x1E)}},
        TimedCase{"AltShiftX", {"\x1bX", "a"}, {ext(0x2D), ch('a', 0x1E)}},
        TimedCase{"AltUnderscore", {"\x1b_", "a"}, {ext(0x82), ch('a', 0x1E)}},
        TimedCase{"AltCaret", {"\x1b^", "a"}, {ext(0x7D), ch('a', 0x1E)}},
        TimedCase{"AltBracketClose", {"\x1b]", "a"}, {ch('a', 0x1E)}},
        TimedCase{"TwoRepliesInARow",
                  {"\x1bP>|tmux 3.3a\x1b\\\x1b]10;rgb:ff/ff/ff\x07"
                   "5"},
                  {ch('5', 0x06)}}));

}  // namespace
}  // namespace symcheck
