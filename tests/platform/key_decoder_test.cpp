// The key decoder: terminal bytes to PC key words, whole and one byte at a time, with the pauses
// that settle a lone ESC or a sequence cut off.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/key_decoder.h"

namespace symcheck {
namespace {

// Drives KeyDecoder with byte strings in place of a terminal and compares the key words that come
// out. decode_chunks starts a decoder, feeds it byte by byte and reports a timeout after each
// chunk, so a chunk boundary stands for a pause; decode is the case of a single chunk. Tables of
// named cases feed the parameterised tests, while a few tests call the decoder by hand to look at
// its state between bytes. Each run starts a new decoder, so nothing carries over from one case to
// the next.
constexpr std::uint8_t erase_del = 0x7F;

// A key word as a pair, so that results compare and print.
struct Key {
  int character;
  int scan;
  bool operator==(const Key&) const = default;
};

// gtest finds PrintTo by argument-dependent lookup, so it has to stay in the type's namespace. F1
// prints as {0h, 3bh}.
void PrintTo(const Key& key, std::ostream* os) {
  *os << "{" << std::hex << key.character << "h, " << key.scan << "h}";
}

// An extended key has character 0, and the scan code alone tells which key it is.
Key ext(int scan) {
  return {0, scan};
}
Key ch(int character, int scan) {
  return {character, scan};
}

const Key enter = ch(13, 0x1C);
const Key backspace = ch(8, 0x0E);
const Key esc = ch(27, 0x01);

// Feeds the chunks in order; between two chunks, and after the last, the decoder is told that
// the timeout passed, as the host tells it when poll times out. Bytes inside a chunk follow each
// other more closely than the timeout.
std::vector<Key> decode_chunks(const std::vector<std::string>& chunks,
                               std::uint8_t erase = erase_del) {
  KeyDecoder decoder;
  key_decoder_start(decoder, erase);
  std::vector<Key> keys;
  KeyWord key{};
  for (const std::string& chunk : chunks) {
    for (const char byte : chunk) {
      // A byte yields at most one key, and key is read only when the call returns true.
      if (key_decoder_feed(decoder, static_cast<std::uint8_t>(byte), key)) {
        keys.push_back({key.character, key.scan});
      }
    }
    // A lone ESC comes out here: feeding it returns false, since a sequence might follow, and the
    // timeout settles it.
    if (key_decoder_time_passed(decoder, key)) keys.push_back({key.character, key.scan});
  }
  return keys;
}

std::vector<Key> decode(const std::string& bytes, std::uint8_t erase = erase_del) {
  return decode_chunks({bytes}, erase);
}

// --- The sequences of single keys ---

struct KeySequence {
  const char* name;
  // A plain string of bytes as the terminal sends them, ESC included.
  std::string bytes;
  Key key;
};

// Labels a failing case by its name; without this gtest would dump the struct's raw bytes.
void PrintTo(const KeySequence& c, std::ostream* os) {
  *os << c.name;
}

// Terminals spell the same key in different ways, so many keys stand here more than once: ESC O
// and a letter, ESC [ and a letter, ESC [ with a number and ~, and the Linux console's ESC [ [ and
// a letter. The numbers have gaps, 15 for F5 but 17 for F6 and 21 for F10 but 23 for F11, and the
// scan codes jump from 0x44 for F10 to 0x85 for F11. In a modifier form such as ESC [ 1 ; 5 A the
// 5 is the modifier, and it has no effect on the key.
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
    {"F11", "\x1b[23~", ext(0x85)},
    {"F12", "\x1b[24~", ext(0x86)},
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
    // Modifier forms are the plain key.
    {"CtrlUp", "\x1b[1;5A", ext(0x48)},
    {"ShiftHome", "\x1b[1;2H", ext(0x47)},
    {"CtrlF1", "\x1b[1;5P", ext(0x3B)},
    {"ShiftF4", "\x1b[1;2S", ext(0x3E)},
    {"CtrlDelete", "\x1b[3;5~", ext(0x53)},
    {"ShiftF12", "\x1b[24;2~", ext(0x86)},
    {"AltPageDown", "\x1b[6;3~", ext(0x51)},
    {"Ss3Modifier", "\x1bO5C", ext(0x4D)},
    {"Ss3ModifierF1", "\x1bO2P", ext(0x3B)},
};

class KeySequences : public ::testing::TestWithParam<KeySequence> {};

TEST_P(KeySequences, GiveTheExtendedKey) {
  // Comparing the whole list also proves that the timeout after the last byte adds no second key.
  EXPECT_EQ(decode(GetParam().bytes), std::vector<Key>{GetParam().key});
}

// One byte at a time, with pauses shorter than the timeout: nothing comes out before the last
// byte, and until then the decoder asks the reader to wait only for the timeout.
TEST_P(KeySequences, ByteByByteNothingBeforeTheLastByte) {
  KeyDecoder decoder;
  key_decoder_start(decoder, erase_del);
  const std::string& bytes = GetParam().bytes;
  KeyWord key{};
  // Stops one short of the last byte; written as k + 1 < size() because size() - 1 would wrap
  // around for an empty string.
  for (std::size_t k = 0; k + 1 < bytes.size(); ++k) {
    EXPECT_FALSE(key_decoder_feed(decoder, static_cast<std::uint8_t>(bytes[k]), key)) << k;
    EXPECT_TRUE(key_decoder_waiting(decoder)) << k;
  }
  // An ASSERT, because key holds nothing worth comparing if the last byte gave none.
  ASSERT_TRUE(key_decoder_feed(decoder, static_cast<std::uint8_t>(bytes.back()), key));
  // The outer parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ((Key{key.character, key.scan}), GetParam().key);
  EXPECT_FALSE(key_decoder_waiting(decoder));
}

// Between typed characters, a sequence gives only its key: none of its bytes leaks.
TEST_P(KeySequences, AmongCharactersGiveOnlyTheKey) {
  const std::vector<Key> expected = {ch('a', 0x1E), GetParam().key, ch('b', 0x30)};
  // The "b" follows without a pause, so the decoder must be back to plain characters right after
  // the final byte.
  EXPECT_EQ(decode("a" + GetParam().bytes + "b"), expected);
}

// No name generator is given, so gtest numbers the cases and PrintTo supplies the readable name.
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
    {"Ss3Unknown", "\x1bOM", {}},
    {"AltLetter", "\x1bx", {}},
    {"AltDigit",
     "\x1b"
     "5",
     {}},
    {"AltBracketClose", "\x1b]", {}},
    {"CharsetSelect", "\x1b(B", {}},
    {"TwoIntermediates", "\x1b#(8", {}},
    {"SequenceBrokenBy8BitByte", "\x1b[1\xc3\xa9", {}},
    {"EscapeBrokenBy8BitByte", "\x1b\xc3\xa9", {}},
};

// Borrows the struct of the known sequences; its key stays empty and these tests don't read it.
class UnknownSequences : public ::testing::TestWithParam<KeySequence> {};

// A sequence has to be followed to its end even when it means nothing, or its tail would show up
// as typed characters. The number cases guard against wrapping: 65540 is 65536 + 4, so cut to
// sixteen bits it would read as 4 and pass for the End key. An 8-bit byte inside a sequence breaks
// it off, and the character that this byte begins is lost with it.
TEST_P(UnknownSequences, AreDroppedWhole) {
  EXPECT_EQ(decode(GetParam().bytes), std::vector<Key>{});
  EXPECT_EQ(decode("a" + GetParam().bytes + "b"), (std::vector<Key>{ch('a', 0x1E), ch('b', 0x30)}));
}

TEST_P(UnknownSequences, ByteByByteLeakNothing) {
  KeyDecoder decoder;
  key_decoder_start(decoder, erase_del);
  KeyWord key{};
  for (const char byte : GetParam().bytes) {
    EXPECT_FALSE(key_decoder_feed(decoder, static_cast<std::uint8_t>(byte), key));
  }
  // False here means that the sequence closed by itself and left no ESC for the timeout to
  // release.
  EXPECT_FALSE(key_decoder_time_passed(decoder, key));
  // A plain letter must come through at once as the first key of the whole run.
  ASSERT_TRUE(key_decoder_feed(decoder, 'z', key));
  EXPECT_EQ((Key{key.character, key.scan}), ch('z', 0x2C));
}

INSTANTIATE_TEST_SUITE_P(Unknown, UnknownSequences, ::testing::ValuesIn(unknown_sequences));

// --- Plain bytes, line ends, Backspace ---

struct BytesCase {
  const char* name;
  // Built from a pointer, a std::string ends at the first NUL, so the cases with a NUL give a
  // length. Some literals are split because a hex escape takes in every hex digit after it: in
  // "\x80a" the a would belong to the escape.
  std::string bytes;
  std::vector<Key> keys;
};

void PrintTo(const BytesCase& c, std::ostream* os) {
  *os << c.name;
}

class PlainBytes : public ::testing::TestWithParam<BytesCase> {};

TEST_P(PlainBytes, GiveTheirKeys) {
  EXPECT_EQ(decode(GetParam().bytes), GetParam().keys);
}

// CR and LF each give Enter, but an LF directly behind a CR is swallowed: "\r\n\n" gives two
// Enters, and "\ra\n" also gives two because the a stands between. Control characters carry the
// scan code of their letter's key, so byte 1 has that of A, 0x1E. Malformed UTF-8, whether cut
// short, overlong, a surrogate or beyond U+10FFFF, gives no key, and the a behind it shows that
// the decoder picks up again with the next good byte.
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
  // Within a chunk the bytes come without a pause; after each chunk the timeout passes.
  std::vector<std::string> chunks;
  std::vector<Key> keys;
};

void PrintTo(const TimedCase& c, std::ostream* os) {
  *os << c.name;
}

class EscapeTiming : public ::testing::TestWithParam<TimedCase> {};

TEST_P(EscapeTiming, GivesTheKeys) {
  EXPECT_EQ(decode_chunks(GetParam().chunks), GetParam().keys);
}

// Only a lone ESC turns into a key at the timeout; a sequence that has begun is dropped, and what
// arrives later counts as typed. A second ESC settles what came before it: a lone ESC comes out as
// a key, an unfinished sequence vanishes. Control characters inside a sequence act at once and
// leave it open, so ESC [ 1 CR ; 5 A gives Enter and then Up. In CR ESC LF the LF no longer stands
// right behind the CR, so it is an Enter of its own.
INSTANTIATE_TEST_SUITE_P(
    Escape, EscapeTiming,
    ::testing::Values(
        TimedCase{"LoneEscIsEsc", {"\x1b"}, {esc}},
        TimedCase{"EscThenLetterLater", {"\x1b", "a"}, {esc, ch('a', 0x1E)}},
        TimedCase{"EscEsc", {"\x1b\x1b"}, {esc, esc}},
        TimedCase{"EscEscThenKey", {"\x1b\x1b[B"}, {esc, ext(0x50)}},
        TimedCase{"TypedAfterEsc", {"a\x1b", "b"}, {ch('a', 0x1E), esc, ch('b', 0x30)}},
        TimedCase{"AltEnterIsEnter", {"\x1b\r"}, {enter}},
        TimedCase{"AltBackspaceIsBackspace", {"\x1b\x7f"}, {backspace}},
        TimedCase{"CutOffCsiDropped", {"\x1b[", "A"}, {ch('A', 0x1E)}},
        TimedCase{"CutOffParametersDropped", {"\x1b[1;5", "A"}, {ch('A', 0x1E)}},
        TimedCase{"CutOffTildeDropped", {"\x1b[11", "~"}, {ch('~', 0x29)}},
        TimedCase{"CutOffSs3Dropped", {"\x1bO", "P"}, {ch('P', 0x19)}},
        TimedCase{"CutOffLinuxDropped", {"\x1b[[", "A"}, {ch('A', 0x1E)}},
        TimedCase{"CutOffEscapeTailDropped", {"\x1b(", "B"}, {ch('B', 0x30)}},
        TimedCase{"EscRestartsASequence", {"\x1b[1\x1b[A"}, {ext(0x48)}},
        TimedCase{"EscRestartsThenAlone", {"\x1b[1;\x1b"}, {esc}},
        TimedCase{"ControlInsideSequenceIsItsKey", {"\x1b[1\r;5A"}, {enter, ext(0x48)}},
        TimedCase{"CrLfInsideSequence", {"\x1b[\r\nA"}, {enter, ext(0x48)}},
        TimedCase{"LfBehindEscIsEnter", {"\r\x1b\n"}, {enter, enter}},
        TimedCase{"DelInsideSequenceIgnored",
                  {"\x1b[\x7f"
                   "A"},
                  {ext(0x48)}},
        TimedCase{"PasteMarkersAroundText",
                  {"\x1b[200~1 2\r\n\x1b[201~"},
                  {ch('1', 0x02), ch(' ', 0x39), ch('2', 0x03), enter}}));

TEST(KeyDecoderWaiting, OnlyWhileAnEscOrSequenceIsOpen) {
  KeyDecoder decoder;
  key_decoder_start(decoder, erase_del);
  KeyWord key{};
  EXPECT_FALSE(key_decoder_waiting(decoder));
  key_decoder_feed(decoder, 0xC3, key);  // half a UTF-8 character waits for no timeout
  EXPECT_FALSE(key_decoder_waiting(decoder));
  // The ESC takes over from the half character and opens a possible sequence, so from here on a
  // timeout matters.
  key_decoder_feed(decoder, 0x1B, key);
  EXPECT_TRUE(key_decoder_waiting(decoder));
  // The timeout releases the ESC and closes the state, which is why the second call below returns
  // false.
  EXPECT_TRUE(key_decoder_time_passed(decoder, key));
  EXPECT_FALSE(key_decoder_waiting(decoder));
  EXPECT_FALSE(key_decoder_time_passed(decoder, key));  // in between keys time changes nothing
}

// --- The erase character ---

struct EraseCase {
  const char* name;
  // The terminal's erase character as handed to key_decoder_start; 0 stands for none.
  std::uint8_t erase;
  std::string bytes;
  std::vector<Key> keys;
};

void PrintTo(const EraseCase& c, std::ostream* os) {
  *os << c.name;
}

class EraseCharacter : public ::testing::TestWithParam<EraseCase> {};

TEST_P(EraseCharacter, IsBackspace) {
  EXPECT_EQ(decode(GetParam().bytes, GetParam().erase), GetParam().keys);
}

// The erase character is Backspace in addition to DEL and BS, not in their place: with 0x17 set,
// all three bytes give Backspace. Some values are not taken over. With 0 a NUL byte is still its
// own key, CR stays Enter, and a printable character such as # still types itself, since it could
// not be entered otherwise.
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

void PrintTo(const Utf8Case& c, std::ostream* os) {
  *os << c.name;
}

class Utf8Characters : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Characters, GiveTheCodePageCode) {
  std::vector<Key> expected;
  // Characters from outside ASCII carry scan code 0, as no key of the PC keyboard is assigned to
  // them.
  if (GetParam().code >= 0) expected.push_back(ch(GetParam().code, 0));
  expected.push_back(ch('a', 0x1E));
  // The a behind the character shows that exactly its own bytes were consumed, also when it is
  // dropped.
  EXPECT_EQ(decode(GetParam().bytes + "a"), expected);
}

// The bytes C3 A9 decode to U+00E9, which is code 0x82. The last two cases reach codes that are
// also control characters: the glyph of 0x01 comes with scan 0, where a typed byte 1 has 0x1E, and
// the house gives character 0x7F although a raw 0x7F byte is Backspace.
INSTANTIATE_TEST_SUITE_P(Utf8, Utf8Characters,
                         ::testing::Values(Utf8Case{"TwoBytes", "\xc3\xa9", 0x82},
                                           Utf8Case{"ThreeBytes", "\xe2\x96\x91", 0xB0},
                                           Utf8Case{"NotInTheCodePage", "\xd0\x96", -1},
                                           Utf8Case{"GlyphOfAControlCode", "\xe2\x98\xba", 0x01},
                                           Utf8Case{"House", "\xe2\x8c\x82", 0x7F}));

// --- The PC's key words for characters ---

TEST(KeyWordOfCharacter, EveryPrintableAsciiHasItsKey) {
  for (int c = 0x20; c < 0x7F; ++c) {
    // Scan 0 is the answer for characters without a key, so no printable one may have it.
    EXPECT_NE(key_word_of_character(static_cast<std::uint8_t>(c)).scan, 0) << c;
  }
}

TEST(KeyWordOfCharacter, RowsOfTheKeyboard) {
  const std::vector<Key> expected = {ch('q', 0x10), ch('P', 0x19),  ch(']', 0x1B), ch('a', 0x1E),
                                     ch('`', 0x29), ch('\\', 0x2B), ch('|', 0x2B), ch('z', 0x2C),
                                     ch('/', 0x35), ch('=', 0x0D),  ch(0x80, 0),   ch(0xFF, 0)};
  std::vector<Key> got;
  for (const Key& k : expected) {
    const KeyWord word = key_word_of_character(static_cast<std::uint8_t>(k.character));
    got.push_back({word.character, word.scan});
  }
  // Compared as whole lists, so that a failure shows all the pairs together.
  EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace symcheck
