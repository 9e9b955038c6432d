// The stream protocol: states and hooks, output runs and transfers, the input scan, the
// statement end.
#include "streams/text_stream.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "runtime/io_error.h"
#include "harness/case_name.h"
#include "streams/fake_device.h"
#include "streams/formatted_io.h"

namespace symcheck::testing {
namespace {

using harness::case_name;
using harness::PrintTo;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// ---- States and the hook protocol ------------------------------------------------------------

enum class Start { never_bound, closed, input, output_with_ten };
enum class Operation { open_input, open_output, close };

// One row is a stream in its start condition, one operation on it, and what must be left
// afterwards. The two result fields and the transfer results are the answers the fake device's
// hooks give; a zero answer means success.
struct StateCase {
  const char* name;
  Start start;
  Operation operation;
  std::uint16_t error_before;
  std::uint16_t open_result;
  // One answer per transfer, in order. Rows that leave it empty expect their transfers to succeed.
  std::vector<std::uint16_t> transfer_results;
  std::uint16_t close_result;
  std::uint16_t want_state;
  std::uint16_t want_error;
  // The hooks called by the operation itself, in order; the open made while preparing the start
  // condition is not among them.
  std::vector<std::string> want_calls;
  // The bytes passed on by each transfer, one string per transfer, so a lost or doubled buffer
  // shows as well as a wrong one.
  std::vector<std::string> want_handed;
};

// Shorter than the 128-byte buffer, so these bytes stay buffered after the set-up and reach the
// device only when something closes the stream.
const std::string ten_bytes = "0123456789";

class StreamStates : public ::testing::TestWithParam<StateCase> {};

TEST_P(StreamStates, FollowTheHookProtocol) {
  const StateCase& c = GetParam();
  TextStream stream{};
  switch (c.start) {
    case Start::never_bound: break;
    case Start::closed: bind_fake(stream); break;
    case Start::input: open_fake_input(stream); break;
    case Start::output_with_ten: open_fake_output(stream, ten_bytes); break;
  }
  // The pending error and the hooks' answers are set only after the start condition is ready, so
  // they act on the operation under test and not on the open that prepared it.
  io_error = c.error_before;
  fake.open_result = c.open_result;
  fake.transfer_results.assign(c.transfer_results.begin(), c.transfer_results.end());
  fake.close_result = c.close_result;

  switch (c.operation) {
    case Operation::open_input: open_for_input(stream); break;
    case Operation::open_output: open_for_output(stream); break;
    case Operation::close: close_stream(stream); break;
  }

  EXPECT_EQ(stream.open_state, c.want_state);
  EXPECT_EQ(io_error, c.want_error);
  EXPECT_EQ(fake.calls, c.want_calls);
  EXPECT_EQ(fake.handed, c.want_handed);
}

// Three rules run through the rows. A failed hook never stops the later steps, so a reopen whose
// close fails still opens. A nonzero hook result replaces the error already recorded, while a zero
// one leaves it: a transfer giving 8 and a close giving 9 end with 9, but with a close giving 0
// the 8 stays. Only the open hook's own failure leaves the stream closed after an open.
const StateCase state_cases[] = {
    {"OpenInputNeverBound", Start::never_bound, Operation::open_input, 0, 0, {}, 0, 0, 102, {}, {}},
    {"OpenOutputNeverBound",
     Start::never_bound,
     Operation::open_output,
     0,
     0,
     {},
     0,
     0,
     102,
     {},
     {}},
    {"CloseNeverBound", Start::never_bound, Operation::close, 0, 0, {}, 0, 0, 103, {}, {}},
    {"CloseClosed", Start::closed, Operation::close, 0, 0, {}, 0, stream_closed, 103, {}, {}},
    {"OpenInput",
     Start::closed,
     Operation::open_input,
     0,
     0,
     {},
     0,
     stream_input,
     0,
     {"s.open"},
     {}},
    {"OpenOutput",
     Start::closed,
     Operation::open_output,
     0,
     0,
     {},
     0,
     stream_output,
     0,
     {"s.open"},
     {}},
    {"OpenHookFails",
     Start::closed,
     Operation::open_input,
     0,
     7,
     {},
     0,
     stream_closed,
     7,
     {"s.open"},
     {}},
    {"OpenIgnoresPendingError",
     Start::closed,
     Operation::open_output,
     55,
     0,
     {},
     0,
     stream_output,
     55,
     {"s.open"},
     {}},
    {"CloseInputTransfersNothing",
     Start::input,
     Operation::close,
     0,
     0,
     {},
     0,
     stream_closed,
     0,
     {"s.close"},
     {}},
    {"CloseOutputHandsBufferOn",
     Start::output_with_ten,
     Operation::close,
     0,
     0,
     {},
     0,
     stream_closed,
     0,
     {"s.transfer", "s.close"},
     {ten_bytes}},
    {"CloseWithPendingErrorStillTransfers",
     Start::output_with_ten,
     Operation::close,
     55,
     0,
     {},
     0,
     stream_closed,
     55,
     {"s.transfer", "s.close"},
     {ten_bytes}},
    {"CloseGoesOnAfterFailedTransfer",
     Start::output_with_ten,
     Operation::close,
     0,
     0,
     {8},
     0,
     stream_closed,
     8,
     {"s.transfer", "s.close"},
     {ten_bytes}},
    {"CloseHookResultReplacesTransferError",
     Start::output_with_ten,
     Operation::close,
     0,
     0,
     {8},
     9,
     stream_closed,
     9,
     {"s.transfer", "s.close"},
     {ten_bytes}},
    {"ReopenOutputClosesFirst",
     Start::output_with_ten,
     Operation::open_output,
     0,
     0,
     {},
     0,
     stream_output,
     0,
     {"s.transfer", "s.close", "s.open"},
     {ten_bytes}},
    {"ReopenInputAsOutput",
     Start::input,
     Operation::open_output,
     0,
     0,
     {},
     0,
     stream_output,
     0,
     {"s.close", "s.open"},
     {}},
    {"ReopenGoesOnAfterFailedClose",
     Start::output_with_ten,
     Operation::open_input,
     0,
     0,
     {},
     9,
     stream_input,
     9,
     {"s.transfer", "s.close", "s.open"},
     {ten_bytes}},
    {"FailedReopenEndsClosed",
     Start::input,
     Operation::open_input,
     0,
     7,
     {},
     0,
     stream_closed,
     7,
     {"s.close", "s.open"},
     {}},
};

// The row's name becomes part of the test's name, so GoogleTest needs it to be unique in the table
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, StreamStates, ::testing::ValuesIn(state_cases),
                         case_name<StateCase>);

TEST(StreamOpen, HookFindsRequestedStateAndEmptyBuffer) {
  TextStream stream{};
  open_fake_input(stream);
  // Leftover positions are planted in the open input stream, so the zeros found below can only
  // come from the reopen clearing them before it calls the hook.
  stream.next_byte = 3;
  stream.filled = 9;

  open_for_output(stream);

  // An assertion that stops the test, since the lines after it index the first recorded open. The
  // count of one also shows that the set-up's open is not recorded here.
  ASSERT_EQ(fake.opens.size(), 1u);
  EXPECT_EQ(fake.opens[0].open_state, stream_output);
  EXPECT_EQ(fake.opens[0].next_byte, 0);
  EXPECT_EQ(fake.opens[0].filled, 0);
}

TEST(StreamOpen, ReopenStartsWithEmptyBuffer) {
  TextStream stream{};
  open_fake_output(stream, ten_bytes);

  open_for_output(stream);
  // The reopen has already handed the ten digits on through its close. Had the position not gone
  // back to zero, they would still stand in front of "ab".
  put_bytes(stream, reinterpret_cast<const std::uint8_t*>("ab"), 2);

  EXPECT_EQ(buffered_output(stream), "ab");
}

// The bytes left unread before the reopen are gone: the next read asks the device afresh.
TEST(StreamOpen, ReopenedInputStartsWithEmptyBuffer) {
  TextStream stream{};
  open_fake_input(stream);
  // Reading 12 leaves 34 in the buffer, so a reopen that kept the old bytes would give 34 below
  // instead of 56, with one transfer instead of two.
  fake.fillings = {"12 34\r\n", "56\r\n"};
  EXPECT_EQ(read_integer(stream), 12);

  open_for_input(stream);

  EXPECT_EQ(read_integer(stream), 56);
  EXPECT_EQ(transfer_count(), 2);
  EXPECT_EQ(io_error, 0);
}

TEST(StreamOpen, NeverBoundRecordKeepsItsStateWord) {
  TextStream stream{};
  // A nonzero word is needed here: on a zeroed record, a refused open that wrote zero into the
  // state would go unnoticed.
  stream.open_state = 0x1234;

  open_for_input(stream);

  EXPECT_EQ(stream.open_state, 0x1234);
  EXPECT_EQ(io_error, io_never_bound);
}

// ---- Output runs and transfers ----------------------------------------------------------------

struct RunCase {
  const char* name;
  std::uint16_t buffered_before;
  std::uint16_t count;
  // The size of each transfer in order; what does not fill a whole buffer is counted in
  // want_buffered instead.
  std::vector<std::uint16_t> want_handed_sizes;
  std::uint16_t want_buffered;
};

// The buffer holds 128 bytes and is handed on as soon as it is full, not when the next byte
// arrives, so exactly 128 bytes leave 0 buffered. With 100 bytes already there, 200 more make 300,
// which is two full buffers and 44 left over.
const RunCase run_cases[] = {
    {"Nothing", 0, 0, {}, 0},
    {"LessThanBuffer", 0, 127, {}, 127},
    {"ExactlyOneBuffer", 0, 128, {128}, 0},
    {"ThreeHundred", 0, 300, {128, 128}, 44},
    {"FillsPartlyUsedBuffer", 100, 28, {128}, 0},
    {"PartlyUsedBufferThenMore", 100, 200, {128, 128}, 44},
    {"NothingOntoPartlyUsedBuffer", 100, 0, {}, 100},
};

std::string pattern(std::size_t size, char first) {
  std::string bytes;
  // The letters repeat every 23 bytes, which does not divide 128: the second buffer of a run
  // starting at 'A' begins at 'N', since 128 % 23 is 13. Buffers dropped, repeated or swapped
  // therefore change the text.
  for (std::size_t k = 0; k < size; ++k) bytes += static_cast<char>(first + k % 23);
  return bytes;
}

// The sizes are narrowed to the table's element type because vectors compare only with vectors of
// the same type.
std::vector<std::uint16_t> handed_sizes() {
  std::vector<std::uint16_t> sizes;
  for (const std::string& run : fake.handed)
    sizes.push_back(static_cast<std::uint16_t>(run.size()));
  return sizes;
}

class OutputRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(OutputRuns, PutBytesHandsFullBuffersOnInOrder) {
  const RunCase& c = GetParam();
  TextStream stream{};
  // Lower case for what was buffered and upper case for the new run, so the seam between the two
  // is visible in the joined output.
  const std::string before = pattern(c.buffered_before, 'a');
  const std::string source = pattern(c.count, 'A');
  open_fake_output(stream, before);

  EXPECT_TRUE(put_bytes(stream, reinterpret_cast<const std::uint8_t*>(source.data()), c.count));

  EXPECT_EQ(handed_sizes(), c.want_handed_sizes);
  EXPECT_EQ(stream.next_byte, c.want_buffered);
  // The sizes alone would not catch bytes out of order; the whole output, handed on and still
  // buffered, must equal the two parts joined.
  EXPECT_EQ(all_output(stream), before + source);
  EXPECT_EQ(io_error, 0);
}

// The same table serves blanks, because a run of blanks must split at the same buffer boundaries
// as a run of bytes.
TEST_P(OutputRuns, PutBlanksHandsFullBuffersOnInOrder) {
  const RunCase& c = GetParam();
  TextStream stream{};
  const std::string before = pattern(c.buffered_before, 'a');
  open_fake_output(stream, before);

  put_blanks(stream, c.count);

  EXPECT_EQ(handed_sizes(), c.want_handed_sizes);
  EXPECT_EQ(stream.next_byte, c.want_buffered);
  EXPECT_EQ(all_output(stream), before + std::string(c.count, ' '));
}

INSTANTIATE_TEST_SUITE_P(Table, OutputRuns, ::testing::ValuesIn(run_cases), case_name<RunCase>);

TEST(OutputRuns, FailedTransfersDoNotStopTheRunsAndEachRecordsItsCode) {
  TextStream stream{};
  open_fake_output(stream);
  // 300 bytes need two transfers, and both fail. The second still takes place after the first
  // records 7, and its 9 is what remains. The put answers true all the same, since the errors
  // arose after it was accepted.
  fake.transfer_results = {7, 9};
  const std::string source = pattern(300, 'A');

  EXPECT_TRUE(put_bytes(stream, reinterpret_cast<const std::uint8_t*>(source.data()), 300));

  EXPECT_THAT(handed_sizes(), ElementsAre(128, 128));
  EXPECT_EQ(stream.next_byte, 44);
  EXPECT_EQ(all_output(stream), source);
  EXPECT_EQ(io_error, 9);
}

struct GuardCase {
  const char* name;
  Start start;
  std::uint16_t error_before;
  std::uint16_t want_error;
};

// A pending error is kept in preference to the wrong-state code: an input stream with 42 pending
// still shows 42, not io_not_open_for_output. The last row is open for output, so there only the
// pending error can cause the refusal.
const GuardCase guard_cases[] = {
    {"NeverBound", Start::never_bound, 0, io_not_open_for_output},
    {"Closed", Start::closed, 0, io_not_open_for_output},
    {"Input", Start::input, 0, io_not_open_for_output},
    {"PendingErrorOnInput", Start::input, 42, 42},
    {"PendingErrorOnOutput", Start::output_with_ten, 42, 42},
};

// The three ways to put output, each refused alike: a run of bytes, a run of blanks, and an
// empty put, which is checked all the same.
struct PutCase {
  const char* name;
  // The put's answer, true when it took the output; put_blanks gives none.
  std::optional<bool> (*put)(TextStream& stream);
};

// Longer than the buffer on purpose: added to ten buffered bytes, an accepted put would make a
// transfer and leave 82 buffered, so it would show both in the calls and in the position. It
// stands at namespace scope because the lambdas below become plain function pointers and cannot
// capture.
const std::string two_hundred_bytes(200, 'x');

const PutCase put_cases[] = {
    {"PutBytes",
     [](TextStream& stream) -> std::optional<bool> {
       return put_bytes(stream, reinterpret_cast<const std::uint8_t*>(two_hundred_bytes.data()),
                        200);
     }},
    {"PutBlanks",
     [](TextStream& stream) -> std::optional<bool> {
       put_blanks(stream, 200);
       return std::nullopt;
     }},
    {"EmptyPut",
     [](TextStream& stream) -> std::optional<bool> { return put_bytes(stream, nullptr, 0); }},
};

// Runs each guard row with each way to put, 15 tests in all.
class OutputGuards : public ::testing::TestWithParam<std::tuple<GuardCase, PutCase>> {};

TEST_P(OutputGuards, RefuseAndMoveNothing) {
  const auto& [c, put] = GetParam();
  TextStream stream{};
  switch (c.start) {
    case Start::never_bound: break;
    case Start::closed: bind_fake(stream); break;
    case Start::input: open_fake_input(stream); break;
    case Start::output_with_ten: open_fake_output(stream, ten_bytes); break;
  }
  // The state and position are noted after the set-up, so the comparison covers the put alone,
  // whatever values the start condition left.
  const std::uint16_t state_before = stream.open_state;
  const std::uint16_t next_byte_before = stream.next_byte;
  io_error = c.error_before;

  const std::optional<bool> taken = put.put(stream);

  // Empty for put_blanks, whose refusal shows only in the checks that follow.
  if (taken) {
    EXPECT_FALSE(*taken);
  }

  EXPECT_EQ(io_error, c.want_error);
  EXPECT_EQ(stream.open_state, state_before);
  EXPECT_EQ(stream.next_byte, next_byte_before);
  EXPECT_THAT(fake.calls, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, OutputGuards,
                         ::testing::Combine(::testing::ValuesIn(guard_cases),
                                            ::testing::ValuesIn(put_cases)),
                         [](const auto& row) {
                           // Both names are joined, as in "Input_PutBlanks", because either one
                           // alone would repeat across the combinations.
                           return std::string(std::get<0>(row.param).name) + "_" +
                                  std::get<1>(row.param).name;
                         });

// ---- The input scan ---------------------------------------------------------------------------

// A scanner step that records the bytes of every run and answers from a script: a number k
// means done after consuming k bytes, -1 means it took them all and wants more.
struct ScriptedStep {
  explicit ScriptedStep(std::vector<int> script) : answers(std::move(script)) {}
  std::vector<int> answers;
  std::size_t next_answer = 0;
  std::vector<std::string> runs;

  // Static, so that it fits the plain function pointer in ScannerStep; the object comes back
  // through the state pointer that step() stored.
  static ScanAnswer run(void* state, const std::uint8_t* bytes, std::uint16_t count,
                        std::uint16_t& consumed) {
    auto& self = *static_cast<ScriptedStep*>(state);
    self.runs.emplace_back(reinterpret_cast<const char*>(bytes), count);
    // A call beyond the end of the script throws and fails the test, so a script's length also
    // limits how often the step may run.
    const int answer = self.answers.at(self.next_answer++);
    if (answer < 0) {
      consumed = count;
      return ScanAnswer::more;
    }
    consumed = static_cast<std::uint16_t>(answer);
    return ScanAnswer::done;
  }
  // The result points at this object, which must stay alive and in place until the scan is over.
  ScannerStep step() { return ScannerStep{run, this}; }
};

TEST(InputScan, EmptyBufferIsFilledBeforeTheStepRuns) {
  TextStream stream{};
  open_fake_input(stream);
  fake.fillings = {"abcdef"};
  ScriptedStep step{{2}};

  scan_input(stream, step.step());

  EXPECT_THAT(step.runs, ElementsAre("abcdef"));
  EXPECT_EQ(stream.next_byte, 2);
  EXPECT_EQ(transfer_count(), 1);
}

// The first scan consumes 2 of the 6 bytes and the second starts at "cdef" and consumes 3, which
// puts the position at 5. Bytes were still unread, so the one transfer serves both scans.
TEST(InputScan, DoneLeavesTheRestForTheNextScanWithoutARefill) {
  TextStream stream{};
  open_fake_input(stream);
  fake.fillings = {"abcdef"};
  ScriptedStep first{{2}};
  ScriptedStep second{{3}};

  scan_input(stream, first.step());
  scan_input(stream, second.step());

  EXPECT_THAT(second.runs, ElementsAre("cdef"));
  EXPECT_EQ(stream.next_byte, 5);
  EXPECT_EQ(transfer_count(), 1);
}

TEST(InputScan, MoreRefillsAndRunsTheStepOnTheNewBytes) {
  TextStream stream{};
  open_fake_input(stream);
  fake.fillings = {"abc", "de", "fgh"};
  // Two answers of "more" use up "abc" and "de", and each brings a refill; the last answer takes
  // only the "f", so the position counts within the newest filling, not over all the input.
  ScriptedStep step{{-1, -1, 1}};

  scan_input(stream, step.step());

  EXPECT_THAT(step.runs, ElementsAre("abc", "de", "fgh"));
  EXPECT_EQ(stream.next_byte, 1);
  EXPECT_EQ(stream.filled, 3);
  EXPECT_EQ(transfer_count(), 3);
}

TEST(InputScan, EndOfInputWhileTheStepWantsMoreEndsTheScan) {
  TextStream stream{};
  open_fake_input(stream);
  fake.fillings = {"abc"};
  // The second transfer brings nothing, and the step must not run on an empty buffer: its script
  // has no second answer. End of input is no error, so io_error stays 0.
  ScriptedStep step{{-1}};

  scan_input(stream, step.step());

  EXPECT_THAT(step.runs, ElementsAre("abc"));
  EXPECT_EQ(stream.next_byte, stream.filled);
  EXPECT_EQ(transfer_count(), 2);
  EXPECT_EQ(io_error, 0);
}

TEST(InputScan, EveryScanAtEndOfInputAsksTheDeviceAgain) {
  TextStream stream{};
  open_fake_input(stream);
  // An empty script, since the step must not be called at all. The stream does not remember the
  // end of input, so three scans make three transfers.
  ScriptedStep step{{}};

  for (int k = 0; k < 3; ++k) scan_input(stream, step.step());

  EXPECT_THAT(step.runs, IsEmpty());
  EXPECT_EQ(transfer_count(), 3);
}

TEST(InputScan, FailedRefillEndsTheScanLikeEndOfInput) {
  TextStream stream{};
  open_fake_input(stream);
  fake.fillings = {"abc", "never given"};
  // The first transfer succeeds and the second fails with 8, so the second filling never reaches
  // the step. The buffer is left empty, not with the old "abc" in it.
  fake.transfer_results = {0, 8};
  ScriptedStep step{{-1}};

  scan_input(stream, step.step());

  EXPECT_THAT(step.runs, ElementsAre("abc"));
  EXPECT_EQ(io_error, 8);
  EXPECT_EQ(stream.next_byte, 0);
  EXPECT_EQ(stream.filled, 0);
}

struct ScanGuardCase {
  const char* name;
  Start start;
  std::uint16_t error_before;
  std::uint16_t want_error;
};

// The last row is open for input, so only the pending error can stop that scan.
const ScanGuardCase scan_guard_cases[] = {
    {"NeverBound", Start::never_bound, 0, io_not_open_for_input},
    {"Closed", Start::closed, 0, io_not_open_for_input},
    {"Output", Start::output_with_ten, 0, io_not_open_for_input},
    {"PendingError", Start::input, 42, 42},
};

class ScanGuards : public ::testing::TestWithParam<ScanGuardCase> {};

TEST_P(ScanGuards, NothingIsAskedOrConsumed) {
  const ScanGuardCase& c = GetParam();
  TextStream stream{};
  switch (c.start) {
    case Start::never_bound: break;
    case Start::closed: bind_fake(stream); break;
    case Start::input: open_fake_input(stream); break;
    case Start::output_with_ten: open_fake_output(stream, ten_bytes); break;
  }
  // Bytes are ready and the step has an answer to give, so a scan that went ahead would leave a
  // trace in both the calls and the runs.
  fake.fillings = {"abc"};
  io_error = c.error_before;
  ScriptedStep step{{0}};

  scan_input(stream, step.step());

  EXPECT_EQ(io_error, c.want_error);
  EXPECT_THAT(step.runs, IsEmpty());
  EXPECT_THAT(fake.calls, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, ScanGuards, ::testing::ValuesIn(scan_guard_cases),
                         case_name<ScanGuardCase>);

// ---- The statement end ------------------------------------------------------------------------

struct EndCase {
  const char* name;
  bool with_flush;
  Start start;
  std::uint16_t error_before;
  std::uint16_t flush_result;
  std::vector<std::string> want_calls;
  std::uint16_t want_error;
};

// The end of a statement calls the flush hook and makes no transfer of its own. A pending error
// keeps the hook from being called, and a nonzero flush result is recorded. An input stream is
// flushed in the same way as an output one.
const EndCase end_cases[] = {
    {"FlushesOutput", true, Start::output_with_ten, 0, 0, {"s.flush"}, 0},
    {"FlushResultIsRecorded", true, Start::output_with_ten, 0, 6, {"s.flush"}, 6},
    {"PendingErrorHoldsFlushBack", true, Start::output_with_ten, 42, 0, {}, 42},
    {"NoFlushHook", false, Start::output_with_ten, 0, 0, {}, 0},
    {"InputFlush", true, Start::input, 0, 0, {"s.flush"}, 0},
};

class StatementEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(StatementEnd, CallsTheFlushHookOnlyWhenPresentAndNoErrorIsPending) {
  const EndCase& c = GetParam();
  fake.with_flush = c.with_flush;
  TextStream stream{};
  // Any start other than input is opened for output here, so the table can use only these two.
  if (c.start == Start::input) {
    open_fake_input(stream);
  } else {
    open_fake_output(stream, ten_bytes);
  }
  io_error = c.error_before;
  fake.flush_result = c.flush_result;

  end_statement(stream);

  EXPECT_EQ(fake.calls, c.want_calls);
  EXPECT_EQ(io_error, c.want_error);
}

INSTANTIATE_TEST_SUITE_P(Table, StatementEnd, ::testing::ValuesIn(end_cases), case_name<EndCase>);

TEST(StatementEnd, StreamStateDoesNotMatter) {
  TextStream stream{};
  open_fake_output(stream, ten_bytes);
  close_stream(stream);
  // Closing recorded its own hook calls; they are dropped so that only the statement end's call is
  // checked.
  fake.calls.clear();

  end_statement(stream);

  // The hook stays bound after the close and is still called, and the closed state records no
  // error.
  EXPECT_THAT(fake.calls, ElementsAre("s.flush"));
  EXPECT_EQ(io_error, 0);
}

}  // namespace
}  // namespace symcheck::testing
