// Formatted writing (texts, integers, widths, the line end) and reading (integer tokens across
// fillings of the buffer, the integer syntax).
#include "streams/formatted_io.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "runtime/io_error.h"
#include "harness/case_name.h"
#include "streams/fake_device.h"

namespace symcheck::testing {
namespace {

using harness::case_name;
using harness::PrintTo;

using namespace std::string_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks the number formatter and the integer parser on their own, then the stream routines that
// use a buffer, with the fake device behind it. Writing tests join what the device was handed with
// what is still buffered, so the result does not depend on when a hand-over happened. Reading
// tests cut the input into fillings and count the transfers, which shows when the reader asks for
// more. Errors gather in the shared io_error, and a pending one stops later reads and writes, so
// several tests set it or let it arise before a second call.
constexpr std::int32_t int32_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32_max = std::numeric_limits<std::int32_t>::max();

// The length comes from the result itself, so no terminating NUL is needed.
std::string text_of(const DecimalText& text) {
  return std::string(reinterpret_cast<const char*>(text.characters), text.length);
}

// ---- Writing ----------------------------------------------------------------------------------

struct DecimalCase {
  std::int32_t value;
  const char* want;
};

class FormatDecimal : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(FormatDecimal, GivesTheDigitsWithoutLeadingZeros) {
  EXPECT_EQ(text_of(format_decimal(GetParam().value)), GetParam().want);
}

// The edge rows are 0, which must still give one digit, and int32_min, whose positive counterpart
// does not fit in 32 bits, so a plain negation would overflow.
INSTANTIATE_TEST_SUITE_P(Table, FormatDecimal,
                         ::testing::Values(DecimalCase{0, "0"}, DecimalCase{-5, "-5"},
                                           DecimalCase{7, "7"}, DecimalCase{10, "10"},
                                           DecimalCase{-1, "-1"}, DecimalCase{1000000, "1000000"},
                                           DecimalCase{int32_max, "2147483647"},
                                           DecimalCase{int32_min, "-2147483648"}));

// Every change in the number of digits, on both sides of zero, as the standard library writes it.
TEST(FormatDecimal, MatchesTheStandardTextAtEveryChangeOfLength) {
  // Held in 64 bits so that the loop's last step, from 1000000000 to 10000000000, does not
  // overflow. The values themselves fit in 32 bits, the largest from the loop being 1000000001.
  std::vector<std::int64_t> values{int32_min, int32_max, int32_min + 1, int32_max - 1};
  for (std::int64_t power = 1; power <= 1000000000; power *= 10) {
    // For the power 1000 this gives 999, 1000 and 1001, and the same three negated.
    for (const std::int64_t near : {power - 1, power, power + 1}) {
      values.push_back(near);
      values.push_back(-near);
    }
  }
  for (const std::int64_t value : values) {
    EXPECT_EQ(text_of(format_decimal(static_cast<std::int32_t>(value))), std::to_string(value));
  }
}

struct IntegerFieldCase {
  std::int32_t value;
  std::int16_t width;
  const char* want;
};

class WriteInteger : public ::testing::TestWithParam<IntegerFieldCase> {};

TEST_P(WriteInteger, RightAlignsInTheField) {
  TextStream stream{};
  open_fake_output(stream);

  write_integer(stream, GetParam().value, GetParam().width);

  EXPECT_EQ(all_output(stream), GetParam().want);
  EXPECT_EQ(io_error, 0);
}

// The sign counts towards the width: -42 has three characters, so width 4 adds one blank and width
// 3 none. A width that is too small or negative never cuts the number. Width -32768 is the lowest
// 16-bit value: taking the length 1 from it in 16 bits would wrap to 32767 and pad with that many
// blanks.
INSTANTIATE_TEST_SUITE_P(
    Table, WriteInteger,
    ::testing::Values(IntegerFieldCase{0, 0, "0"}, IntegerFieldCase{-5, 0, "-5"},
                      IntegerFieldCase{42, 5, "   42"}, IntegerFieldCase{-42, 1, "-42"},
                      IntegerFieldCase{-42, 3, "-42"}, IntegerFieldCase{-42, 4, " -42"},
                      IntegerFieldCase{7, -3, "7"}, IntegerFieldCase{7, -32768, "7"},
                      IntegerFieldCase{int32_min, 0, "-2147483648"},
                      IntegerFieldCase{int32_min, 12, " -2147483648"}));

struct TextFieldCase {
  std::string text;
  std::int16_t width;
  std::string want;
};

class WriteString : public ::testing::TestWithParam<TextFieldCase> {};

TEST_P(WriteString, RightAlignsInTheField) {
  TextStream stream{};
  open_fake_output(stream);

  write_string(stream, counted(GetParam().text), GetParam().width);

  EXPECT_EQ(all_output(stream), GetParam().want);
  EXPECT_EQ(io_error, 0);
}

// The last row pads with 300 - 255 = 45 blanks. Its width does not fit in a byte, and the 300
// characters are more than the buffer holds, so part of them reaches the device by transfers
// before the write returns.
INSTANTIATE_TEST_SUITE_P(
    Table, WriteString,
    ::testing::Values(TextFieldCase{"abc", 5, "  abc"}, TextFieldCase{"abc", 3, "abc"},
                      TextFieldCase{"abc", 2, "abc"}, TextFieldCase{"abc", 0, "abc"},
                      TextFieldCase{"abc", -3, "abc"}, TextFieldCase{"abc", -32768, "abc"},
                      TextFieldCase{"", 3, "   "}, TextFieldCase{"", 0, ""},
                      TextFieldCase{std::string(255, 'z'), 300,
                                    std::string(45, ' ') + std::string(255, 'z')}));

// The stream is open for input, so a state check would record an error. With no text and no
// padding there is nothing to write, and io_error stays 0.
TEST(WriteString, EmptyTextWithoutFieldTouchesNotEvenTheStateCheck) {
  TextStream stream{};
  open_fake_input(stream);

  write_string(stream, counted(""), 0);

  EXPECT_EQ(io_error, 0);
}

// Width 1 asks for one blank, which makes this a real write, so the same input stream is now
// refused.
TEST(WriteString, EmptyTextInAFieldIsChecked) {
  TextStream stream{};
  open_fake_input(stream);

  write_string(stream, counted(""), 1);

  EXPECT_EQ(io_error, io_not_open_for_output);
}

TEST(WriteInteger, OnAnInputStreamRecords105) {
  TextStream stream{};
  open_fake_input(stream);

  write_integer(stream, 5, 0);

  EXPECT_EQ(io_error, io_not_open_for_output);
}

TEST(WriteItems, WithAPendingErrorWriteNothing) {
  TextStream stream{};
  open_fake_output(stream);
  // Neither a hook nor a state check in this test gives 42, so finding it afterwards shows that
  // none of the three calls replaced or cleared it.
  io_error = 42;

  // Width 6 would add blanks, so padding that slipped past the error check would show up as well.
  write_string(stream, counted("abc"), 6);
  write_integer(stream, 17, 6);
  write_line_end(stream);

  EXPECT_EQ(all_output(stream), "");
  EXPECT_THAT(fake.calls, IsEmpty());
  EXPECT_EQ(io_error, 42);
}

TEST(WriteLineEnd, BuffersCrLfThenFlushes) {
  TextStream stream{};
  open_fake_output(stream, "abc");

  write_line_end(stream);

  EXPECT_THAT(fake.calls, ElementsAre("s.flush"));
  // One hand-over of five bytes: the flush comes after both line-end characters are in the buffer.
  EXPECT_THAT(fake.handed, ElementsAre("abc\r\n"));
  EXPECT_EQ(stream.next_byte, 0);
}

TEST(WriteLineEnd, WithoutFlushHookTheLineStaysBuffered) {
  // Set before opening, since the open hook decides then whether the stream gets a flush hook.
  fake.with_flush = false;
  TextStream stream{};
  open_fake_output(stream, "abc");

  write_line_end(stream);

  EXPECT_THAT(fake.calls, IsEmpty());
  EXPECT_EQ(buffered_output(stream), "abc\r\n");
}

// The 127 bytes and the carriage return fill the 128-byte buffer, so a transfer runs and fails
// with 7. The line feed is still stored, in the emptied buffer, and the flush then hands it over
// alone. The flush gives 0, which does not wipe out the 7.
TEST(WriteLineEnd, FailedTransferInsideTheLineEndDoesNotHoldTheFlushBack) {
  TextStream stream{};
  open_fake_output(stream, std::string(127, 'x'));
  fake.transfer_results = {7};

  write_line_end(stream);

  EXPECT_THAT(fake.calls, ElementsAre("s.transfer", "s.flush"));
  EXPECT_THAT(fake.handed, ElementsAre(std::string(127, 'x') + "\r", "\n"));
  EXPECT_EQ(io_error, 7);
}

TEST(WriteLineEnd, FlushResultIsRecorded) {
  TextStream stream{};
  open_fake_output(stream);
  fake.flush_result = 6;

  write_line_end(stream);

  EXPECT_EQ(io_error, 6);
}

// The fake gives input streams a flush hook too, so the empty call list shows that the state is
// checked before the hook is called.
TEST(WriteLineEnd, OnAnInputStreamRecords105AndCallsNoHook) {
  TextStream stream{};
  open_fake_input(stream);

  write_line_end(stream);

  EXPECT_EQ(io_error, io_not_open_for_output);
  EXPECT_THAT(fake.calls, IsEmpty());
}

// ---- Reading integer tokens -------------------------------------------------------------------

struct ReadCase {
  const char* name;
  std::vector<std::string> fillings;
  // One entry per read_integer: the value, and the number of transfers made so far.
  std::vector<std::int32_t> want_values;
  // Counted from the opening and not reset between reads: {2, 3} means two transfers for the first
  // read and one more for the second.
  std::vector<std::uint16_t> want_transfers;
  // Looked at after the last read only. Once it is set, the remaining reads give 0 without a
  // transfer.
  std::uint16_t want_error;
};

// Defined ahead of the table because variables in one source file are initialised in the order
// they stand, and the rows copy this string.
const std::string zeros32(32, '0');

// A token at the end of a filling needs another transfer to learn whether it goes on. With "  1"
// and "2 3", the first read joins 1 and 2 and stops at the blank, after two transfers; the second
// takes 3 and needs a third transfer to find the end of input. Some literals are split because a
// hex escape takes in every hex digit after it: "\x1a" followed directly by 5 would be read as one
// escape. The s suffix keeps the bytes after an embedded NUL.
const ReadCase read_cases[] = {
    {"SignedTokenAmongBlanks", {"  -17\r\n"}, {-17, 0}, {1, 2}, 0},
    {"FourNumbersOnOneFilling", {"1 -2 +3 $a\r\n"}, {1, -2, 3, 10}, {1, 1, 1, 1}, 0},
    {"TokenStraddlesTwoFillings", {"  1", "2 3"}, {12, 3}, {2, 3}, 0},
    {"TokenStraddlesThreeFillings", {"-", "4", "2\r\n"}, {-42}, {3}, 0},
    {"SeparatorsStraddleFillings", {" \r\n", "\t ", " 5"}, {5}, {4}, 0},
    {"LineEndLeftForNextRead", {"5\r\n", "6\r\n"}, {5, 6}, {1, 2}, 0},
    {"ControlCodesSeparateButDelBelongsToAToken",
     {"1\t2\0"s
      "3\x01"
      "4\x1f"
      "5\x7f"},
     {1, 2, 3, 4, 0},
     {1, 1, 1, 1, 2},
     106},
    {"EndOfInputBeforeAnyToken", {}, {0, 0, 0}, {1, 2, 3}, 0},
    {"OnlySeparatorsThenEnd", {"  \r\n"}, {0, 0}, {2, 3}, 0},
    {"CtrlZBeforeTokenIsNeverConsumed",
     {" \x1a"
      "5"},
     {0, 0, 0},
     {1, 1, 1},
     0},
    {"CtrlZEndsAToken",
     {"7\x1a"
      "8"},
     {7, 0, 0},
     {1, 1, 1},
     0},
    {"CtrlZAtStartOfRefill", {"12", "\x1a"}, {12, 0}, {2, 2}, 0},
    {"TokenOfExactly32BytesIsOneNumber", {std::string(31, '0') + "7"}, {7, 0}, {1, 2}, 0},
    {"TokenCutAfter32Bytes", {zeros32 + "7"}, {0, 7}, {1, 2}, 0},
    {"CutTokenStraddlingFillings",
     {std::string(20, '0'), std::string(12, '0') + "1"},
     {0, 1},
     {2, 3},
     0},
    {"FullRoomAnswersWithoutAskingForMore", {zeros32, "1"}, {0, 1}, {1, 3}, 0},
    {"LongTokenCutIntoTwoBadOnes", {std::string(31, '1') + "xy"}, {0, 0}, {1, 1}, 106},
    {"LettersAfterDigits", {"12abc 5"}, {0, 0}, {1, 1}, 106},
    {"BelowTheSigned32BitRange", {"-2147483649 5"}, {0, 0}, {1, 1}, 106},
    {"Beyond32Bits", {"4294967296 5"}, {0, 0}, {1, 1}, 106},
    {"EdgesOfTheSigned32BitRange", {"-2147483648 2147483647"}, {int32_min, int32_max}, {1, 2}, 0},
    {"HighBytesAreTokenBytes", {"\xff"}, {0}, {2}, 106},
};

class ReadInteger : public ::testing::TestWithParam<ReadCase> {};

// A token has room for 32 bytes. Of 32 zeros and a 7, the first read takes the zeros and gives 0,
// and the second finds the 7 as a number of its own. When the 32 bytes also end the filling, the
// first read returns after one transfer, because a full token needs no look at what follows.
TEST_P(ReadInteger, TakesTheNextTokenWhereverItStands) {
  const ReadCase& c = GetParam();
  TextStream stream{};
  open_fake_input(stream);
  fake.fillings.assign(c.fillings.begin(), c.fillings.end());

  std::vector<std::int32_t> values;
  std::vector<std::uint16_t> transfers;
  for (std::size_t k = 0; k < c.want_values.size(); ++k) {
    values.push_back(read_integer(stream));
    transfers.push_back(transfer_count());
  }

  EXPECT_EQ(values, c.want_values);
  EXPECT_EQ(transfers, c.want_transfers);
  EXPECT_EQ(io_error, c.want_error);
}

INSTANTIATE_TEST_SUITE_P(Table, ReadInteger, ::testing::ValuesIn(read_cases), case_name<ReadCase>);

std::string unread(const TextStream& stream) {
  return std::string(reinterpret_cast<const char*>(stream.buffer_location + stream.next_byte),
                     stream.filled - stream.next_byte);
}

// Of the seven bytes, two blanks and three token bytes are consumed, so next_byte stops at 5, on
// the carriage return.
TEST(ReadInteger, ByteThatEndsTheTokenStaysUnread) {
  TextStream stream{};
  open_fake_input(stream);
  fake.fillings = {"  -17\r\n"};

  EXPECT_EQ(read_integer(stream), -17);
  EXPECT_EQ(unread(stream), "\r\n");
}

// The token is gathered up to the blank before it is judged, so the letters are consumed along
// with the digits.
TEST(ReadInteger, RejectedTokenStaysConsumed) {
  TextStream stream{};
  open_fake_input(stream);
  fake.fillings = {"12abc 5"};

  EXPECT_EQ(read_integer(stream), 0);
  EXPECT_EQ(io_error, io_bad_integer);
  EXPECT_EQ(unread(stream), " 5");
}

TEST(ReadInteger, WithPendingErrorConsumesNothing) {
  TextStream stream{};
  open_fake_input(stream);
  fake.fillings = {"5"};
  io_error = 42;

  EXPECT_EQ(read_integer(stream), 0);
  EXPECT_EQ(io_error, 42);
  // The buffer is empty here, so a read that got past the error check would have had to call the
  // transfer hook.
  EXPECT_THAT(fake.calls, IsEmpty());
}

TEST(ReadInteger, OnAnOutputStreamRecords104AndGivesZero) {
  TextStream stream{};
  open_fake_output(stream);

  EXPECT_EQ(read_integer(stream), 0);
  EXPECT_EQ(io_error, io_not_open_for_input);
}

TEST(ReadInteger, FailedRefillKeepsWhatWasGathered) {
  TextStream stream{};
  open_fake_input(stream);
  fake.fillings = {"12"};
  // The first transfer succeeds and brings "12"; the second, made to see whether the token goes
  // on, fails with 8. The digits gathered so far are still converted. The next read finds the
  // error pending and makes no third transfer.
  fake.transfer_results = {0, 8};

  EXPECT_EQ(read_integer(stream), 12);
  EXPECT_EQ(io_error, 8);
  EXPECT_EQ(read_integer(stream), 0);
  EXPECT_EQ(transfer_count(), 2);
}

// ---- The integer syntax -----------------------------------------------------------------------

struct ParseCase {
  std::string token;
  bool accepted;
  std::int32_t value;
};

class ParseInteger : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseInteger, AcceptsSignedDecimalAndHexadecimalInRange) {
  const ParseCase& c = GetParam();
  // A value no row expects, so a parser that accepts a token without storing its result fails the
  // comparison.
  std::int32_t value = 12345;
  const bool accepted = parse_integer(reinterpret_cast<const std::uint8_t*>(c.token.data()),
                                      static_cast<std::uint16_t>(c.token.size()), value);
  EXPECT_EQ(accepted, c.accepted) << '"' << c.token << '"';
  // What a rejected token leaves in value is not checked.
  if (c.accepted) {
    EXPECT_EQ(value, c.value) << '"' << c.token << '"';
  }
}

// Decimal tokens must lie in the signed range, so 2147483648 is refused while -2147483648 is
// accepted. Hexadecimal digits may fill all 32 bits and are taken as a bit pattern: $FFFFFFFF is
// -1, its negation is 1, and -$80000000 wraps back to int32_min. Leading zeros do not count
// towards the limit. 4294967296 is 2 to the power 32 and would come out as 0 if the overflow went
// unnoticed. The byte 0xC1 is the letter A with its top bit set, and must not pass for a digit.
const ParseCase parse_cases[] = {
    // decimal
    {"0", true, 0},
    {"17", true, 17},
    {"+17", true, 17},
    {"-17", true, -17},
    {"-0", true, 0},
    {"-0000", true, 0},
    {"0000000000000000000000000000042", true, 42},
    {"2147483647", true, int32_max},
    {"-2147483648", true, int32_min},
    {"268435455", true, 268435455},
    {"2147483648", false, 0},
    {"-2147483649", false, 0},
    {"3000000000", false, 0},
    {"4294967295", false, 0},
    {"-4294967295", false, 0},
    {"4294967296", false, 0},
    {"2684354559", false, 0},
    {"12abc", false, 0},
    {"1-", false, 0},
    {"+-1", false, 0},
    {"--1", false, 0},
    {"+", false, 0},
    {"-", false, 0},
    {"1.5", false, 0},
    // hexadecimal
    {"$", false, 0},
    {"-$", false, 0},
    {"+$", false, 0},
    {"$0", true, 0},
    {"$ff", true, 255},
    {"$FF", true, 255},
    {"$aBcD", true, 0xABCD},
    {"+$ff", true, 255},
    {"-$10", true, -16},
    {"-$0", true, 0},
    {"$7FFFFFFF", true, int32_max},
    {"$FFFFFFFF", true, -1},
    {"$80000000", true, int32_min},
    {"-$80000000", true, int32_min},
    {"-$FFFFFFFF", true, 1},
    {"$0000000000000000000000000FF", true, 255},
    {"$100000000", false, 0},
    {"$1FFFFFFFF", false, 0},
    {"$fg", false, 0},
    {"$-1", false, 0},
    {"$$1", false, 0},
    {"${", false, 0},
    {"$\xc1", false, 0},
    {"1$", false, 0},
};

// The rows have no name field, so gtest numbers them, and the token added to each failure message
// tells which one it was.
INSTANTIATE_TEST_SUITE_P(Table, ParseInteger, ::testing::ValuesIn(parse_cases));

}  // namespace
}  // namespace symcheck::testing
