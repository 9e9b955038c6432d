// Whole runs of the program in plain mode: the standard streams stay on the standard handles, so
// the output is byte for byte what the dialogue writes, and the run-time error line follows it.
#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <vector>
#include <sstream>

#include "dialogue/matrix_dialogue.h"
#include "platform/memory/dos_controls.h"
#include "runtime/run_errors.h"
#include "runtime/start_stop.h"
#include "streams/standard_handle_device.h"
#include "support/program_harness.h"
#include "harness/case_name.h"
#include "harness/dialogue.h"

namespace symcheck {
namespace {

using harness::PrintTo;

using testing::run_program;

const std::string prompt_line = std::string(harness::dialogue::prompt) + "\r\n";
const std::string symmetric = std::string(harness::dialogue::symmetric) + "\r\n";
const std::string differs_1 = std::string(harness::dialogue::differs_at_first) + "\r\n";
const std::string differs_2 = std::string(harness::dialogue::differs_at_second) + "\r\n";
const std::string differs_3 = std::string(harness::dialogue::differs_at_third) + "\r\n";

// What a run writes from the prompt to the last verdict: each echoed row follows its own line
// end, then the last row's end and one empty line.
std::string dialogue_output(const std::vector<std::string>& echoed_rows,
                            const std::vector<std::string>& verdicts) {
  std::string out = prompt_line;
  for (const std::string& row : echoed_rows) out += "\r\n" + row;
  out += "\r\n\r\n";
  for (const std::string& verdict : verdicts) out += verdict;
  return out;
}

std::string error_line(const char* number, const char* place) {
  return std::string("Runtime error ") + number + " at " + place + ".\r\n";
}

const char* const typical_input = "1 2 3 4\r\n2 5 6 7\r\n3 6 8 9\r\n4 7 9 10\r\n";

TEST(PlainRun, TypicalSymmetricMatrix) {
  memory_set_input(typical_input);
  EXPECT_EQ(run_program(), 0);
  EXPECT_EQ(memory_output(),
            dialogue_output({"1234", "2567", "3689", "47910"}, {symmetric, symmetric, symmetric}));
  EXPECT_EQ(memory_output_by(OutputPath::direct_console), "");
}

TEST(PlainRun, WritesEachStatementAsItEndsOnACharacterDevice) {
  memory_set_input(typical_input);
  EXPECT_EQ(run_program(), 0);
  // The prompt, four rows of a line end and four elements, two line ends, three verdicts, and
  // the empty hand-over of the close.
  const std::vector<std::uint16_t> expected = {33,                // the prompt line
                                               2,  1, 1,  1,  1,  // "1234"
                                               2,  1, 1,  1,  1,  // "2567"
                                               2,  1, 1,  1,  1,  // "3689"
                                               2,  1, 1,  1,  2,  // "47910"
                                               2,  2, 18, 18, 18, 0};
  EXPECT_EQ(memory_write_sizes(), expected);
}

struct RunCase {
  const char* name;
  const char* input;
  std::vector<std::string> echoed_rows;
  std::vector<std::string> verdicts;
};

class PlainRunCase : public ::testing::TestWithParam<RunCase> {};

TEST_P(PlainRunCase, EchoesTheStoredValuesAndJudgesThem) {
  memory_set_input(GetParam().input);
  EXPECT_EQ(run_program(), 0);
  EXPECT_EQ(memory_output(), dialogue_output(GetParam().echoed_rows, GetParam().verdicts));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlainRunCase,
    ::testing::Values(
        RunCase{"AllSixteenOnOneLine",
                "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\r\n",
                {"1234", "5678", "9101112", "13141516"},
                {differs_1, differs_1, differs_1}},
        RunCase{"OneNumberPerLineWithEmptyLines",
                "1\r\n\r\n2\n3\n4\n2\n5\n6\n7\n\n3\n6\n8\n9\n4\n7\n9\n10\n",
                {"1234", "2567", "3689", "47910"},
                {symmetric, symmetric, symmetric}},
        RunCase{"NegativeNumbers",
                "-1 2 -3 4\r\n2 -5 6 -7\r\n-3 6 -8 9\r\n4 -7 9 -10\r\n",
                {"-12-34", "2-56-7", "-36-89", "4-79-10"},
                {symmetric, symmetric, symmetric}},
        RunCase{"LowSixteenBitsKept",
                "40000 65535 65536 65537\r\n-1 -40000 0 0\r\n0 0 2147483647 -2147483648\r\n"
                "1 0 0 0\r\n",
                {"-25536-101", "-12553600", "00-10", "1000"},
                {symmetric, symmetric, symmetric}},
        RunCase{"HexadecimalNumbers",
                "$1F $0 $ffff $10000\r\n0 1 2 3\r\n65535 2 4 5\r\n0 3 5 6\r\n",
                {"310-10", "0123", "-1245", "0356"},
                {symmetric, symmetric, symmetric}},
        RunCase{"TokenOfExactly32BytesIsOneNumber",
                "00000000000000000000000000000001 2 3 4\r\n2 5 6 7\r\n3 6 8 9\r\n4 7 9 10\r\n",
                {"1234", "2567", "3689", "47910"},
                {symmetric, symmetric, symmetric}},
        RunCase{"TokenOf33BytesIsCutIntoTwoNumbers",
                "000000000000000000000000000000001 2 3\r\n2 5 6 7\r\n3 6 8 9\r\n4 7 9 10\r\n",
                {"0123", "2567", "3689", "47910"},
                {differs_1, differs_1, differs_1}},
        RunCase{"TrailingJunkAfterTheSixteenthNumber",
                "1 2 3 4\r\n2 5 6 7\r\n3 6 8 9\r\n4 7 9 10 12a x -\r\n",
                {"1234", "2567", "3689", "47910"},
                {symmetric, symmetric, symmetric}},
        RunCase{"OnlyPair23Differs",
                "1 2 3 4\r\n2 5 6 7\r\n3 60 8 9\r\n4 7 9 10\r\n",
                {"1234", "2567", "36089", "47910"},
                {differs_3, differs_3, differs_3}},
        RunCase{"Pairs13And23Differ",
                "1 2 30 4\r\n2 5 6 7\r\n3 60 8 9\r\n4 7 9 10\r\n",
                {"12304", "2567", "36089", "47910"},
                {differs_3, differs_1, differs_3}},
        RunCase{"Pair34Differs",
                "1 2 3 4\r\n2 5 6 7\r\n3 6 8 90\r\n4 7 9 10\r\n",
                {"1234", "2567", "36890", "47910"},
                {symmetric, differs_2, symmetric}}),
    [](const ::testing::TestParamInfo<RunCase>& param) { return std::string(param.param.name); });

struct MalformedCase {
  const char* name;
  const char* input;
};

class MalformedEntry : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedEntry, StopsWith106AtTheReadAndNothingOfTheMatrixIsEchoed) {
  memory_set_input(GetParam().input);
  EXPECT_EQ(run_program(), 106);
  EXPECT_EQ(memory_output(), prompt_line + error_line("106", "0000:00DD"));
  const std::vector<OutputRun> runs = memory_output_runs();
  ASSERT_FALSE(runs.empty());
  EXPECT_EQ(runs.back(), (OutputRun{OutputPath::direct_console, error_line("106", "0000:00DD")}));
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedEntry,
                         ::testing::Values(MalformedCase{"LetterAfterDigits", "1 2 12a 4\r\n"},
                                           MalformedCase{"SignAlone", "1 2 3 4\r\n5 - 7\r\n"},
                                           MalformedCase{"Word", "x\r\n"},
                                           MalformedCase{"BeyondThirtyTwoBits", "1 2147483648\r\n"},
                                           MalformedCase{"BelowThirtyTwoBits", "1 -2147483649\r\n"},
                                           MalformedCase{"TwoToThe32", "4294967296\r\n"},
                                           MalformedCase{
                                               "AfterFifteenGoodNumbers",
                                               "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16a\r\n"}),
                         [](const ::testing::TestParamInfo<MalformedCase>& param) {
                           return std::string(param.param.name);
                         });

TEST(PlainRun, EndOfInputBeforeTheSixteenthNumberStillEchoesAndJudges) {
  memory_set_input("1 2 3 4\r\n");
  EXPECT_EQ(run_program(), 0);
  EXPECT_EQ(memory_output(),
            dialogue_output({"1234", "0000", "0000", "0000"}, {differs_1, differs_1, differs_1}));
}

// The dialogue's guard comes before anything else it does: with the stack's budget spent before
// it begins, the run stops at the guard and the prompt never appears.
TEST(PlainRun, StackSpentBeforeTheDialogueStopsWith202AtItsGuard) {
  memory_set_input(typical_input);
  const auto code = testing::exit_code_of([] {
    runtime_start();
    open_standard_streams();
    stack_top = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) + stack_budget;
    run_dialogue();
  });
  EXPECT_EQ(code, 202);
  EXPECT_EQ(memory_output(), error_line("202", "0000:007B"));
  EXPECT_EQ(memory_read_calls(), 0u);
}

class ProgramSegment : public ::testing::TestWithParam<std::uint16_t> {};

TEST_P(ProgramSegment, LeavesTheErrorPlaceAsTheStatementGivesIt) {
  memory_set_psp_segment(GetParam());
  memory_set_input("12a\r\n");
  EXPECT_EQ(run_program(), 106);
  EXPECT_EQ(memory_output_by(OutputPath::direct_console), error_line("106", "0000:00DD"));
}

// The last two put the first code segment past FFFFh.
INSTANTIATE_TEST_SUITE_P(Segments, ProgramSegment,
                         ::testing::Values(0x0000, 0x1234, 0xFFEF, 0xFFF0, 0xFFF8));

// A write that fails on the character device stops the program at the statement it belongs to.
struct FailedWriteCase {
  const char* input;
  unsigned write_call;
  const char* place;
};

std::string name_of(const FailedWriteCase& c) {
  std::ostringstream os;
  os << "write " << c.write_call;
  return os.str();
}

class FailedWrite : public ::testing::TestWithParam<FailedWriteCase> {};

TEST_P(FailedWrite, StopsWithTheWriteFaultAtItsStatementsPlace) {
  const FailedWriteCase& c = GetParam();
  memory_set_input(c.input);
  memory_fail_write(c.write_call, EIO);
  EXPECT_EQ(run_program(), 160);
  EXPECT_EQ(memory_output_by(OutputPath::direct_console), error_line("160", c.place));
  // The failed write was the last one: the program stopped behind its statement.
  EXPECT_EQ(memory_write_sizes().size(), c.write_call + 1);
}

const char* const symmetric_input = typical_input;
const char* const pairs_13_and_23_input = "1 2 30 4\r\n2 5 6 7\r\n3 60 8 9\r\n4 7 9 10\r\n";
const char* const pair_34_input = "1 2 3 4\r\n2 5 6 7\r\n3 6 8 90\r\n4 7 9 10\r\n";

INSTANTIATE_TEST_SUITE_P(Statements, FailedWrite,
                         ::testing::Values(FailedWriteCase{symmetric_input, 1, "0000:009C"},
                                           FailedWriteCase{symmetric_input, 2, "0000:0106"},
                                           FailedWriteCase{symmetric_input, 3, "0000:013F"},
                                           FailedWriteCase{symmetric_input, 6, "0000:013F"},
                                           FailedWriteCase{symmetric_input, 7, "0000:0106"},
                                           FailedWriteCase{symmetric_input, 17, "0000:0106"},
                                           FailedWriteCase{symmetric_input, 21, "0000:013F"},
                                           FailedWriteCase{symmetric_input, 22, "0000:015C"},
                                           FailedWriteCase{symmetric_input, 23, "0000:016B"},
                                           FailedWriteCase{symmetric_input, 24, "0000:0233"},
                                           FailedWriteCase{symmetric_input, 26, "0000:0233"},
                                           FailedWriteCase{pairs_13_and_23_input, 24, "0000:0215"},
                                           FailedWriteCase{pairs_13_and_23_input, 25, "0000:01B1"},
                                           FailedWriteCase{pair_34_input, 25, "0000:01EE"}));

}  // namespace
}  // namespace symcheck
