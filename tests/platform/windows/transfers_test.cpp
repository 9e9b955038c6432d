// The read and write results of the Windows form: what the program sees of each way a ReadFile or
// WriteFile can come back, and the order that loses no break key around a blocking transfer.
#include "platform/windows/transfers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pc/dos_errors.h"
#include "platform/windows/errors.h"
#include "harness/case_name.h"

namespace symcheck {
namespace {

using harness::PrintTo;

constexpr std::uint32_t no_error = 0;
constexpr DosResult read_fault = {true, 30};

struct VerdictCase {
  const char* name;
  TransferReport report;
  bool again;
  DosResult result;  // when not again
};

void expect_verdict(const VerdictCase& c, const TransferVerdict& verdict) {
  EXPECT_EQ(verdict.again, c.again);
  if (c.again) return;
  EXPECT_EQ(verdict.result.carry, c.result.carry);
  EXPECT_EQ(verdict.result.value, c.result.value);
}

class ReadVerdict : public testing::TestWithParam<VerdictCase> {};

TEST_P(ReadVerdict, GivesWhatTheProgramSees) {
  expect_verdict(GetParam(), windows_read_verdict(GetParam().report));
}

// Fields: succeeded, bytes, error, console, disk file, break seen.
INSTANTIATE_TEST_SUITE_P(
    Windows, ReadVerdict,
    testing::Values(
        VerdictCase{"bytes_from_a_pipe", {true, 5, no_error, false, false, false}, false, {false, 5}},
        VerdictCase{"end_of_a_file", {true, 0, no_error, false, true, false}, false, {false, 0}},
        // Input piped from a program that ended reads as the end of the input, so the entries
        // still to come read as 0, as they do from a pipe on POSIX.
        VerdictCase{"pipe_whose_writer_has_ended_is_the_end_of_input",
                    {false, 0, windows_error_broken_pipe, false, false, false},
                    false,
                    {false, 0}},
        // A console line that Ctrl-Z ends, alone on its line.
        VerdictCase{"console_end_of_input", {true, 0, no_error, true, false, false}, false, {false, 0}},
        // Ctrl-C ends a console read with success and no bytes: the break key, not the end of
        // the input, whether or not the control handler has recorded it yet.
        VerdictCase{"console_read_cut_short_by_ctrl_c",
                    {true, 0, windows_error_operation_aborted, true, false, false},
                    true,
                    {}},
        VerdictCase{"console_read_cut_short_after_the_break_was_recorded",
                    {true, 0, no_error, true, false, true},
                    true,
                    {}},
        // A pipe's end of input stays one even when a break key came meanwhile: the dispatch of
        // that key happens at the next call all the same.
        VerdictCase{"pipe_end_of_input_with_a_break_meanwhile",
                    {true, 0, no_error, false, false, true},
                    false,
                    {false, 0}},
        VerdictCase{"read_cancelled_by_the_system",
                    {false, 0, windows_error_operation_aborted, false, false, false},
                    true,
                    {}},
        // wine's handle for a descriptor the process was started without, and Windows's for a
        // directory: a handle that takes no transfer, as on POSIX.
        VerdictCase{"handle_that_takes_no_read",
                    {false, 0, windows_error_invalid_function, false, true, false},
                    false,
                    {true, dos_error_invalid_handle}},
        VerdictCase{"device_read_fault",
                    {false, 0, windows_error_read_fault, false, false, false},
                    false,
                    read_fault},
        VerdictCase{"unknown_failure",
                    {false, 0, 1450, false, false, false},
                    false,
                    {true, dos_error_general_failure}}),
    [](const testing::TestParamInfo<VerdictCase>& p) { return std::string(p.param.name); });

class WriteVerdict : public testing::TestWithParam<VerdictCase> {};

TEST_P(WriteVerdict, GivesWhatTheProgramSees) {
  expect_verdict(GetParam(), windows_write_verdict(GetParam().report));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WriteVerdict,
    testing::Values(
        VerdictCase{"all_written", {true, 18, no_error, false, false, false}, false, {false, 18}},
        VerdictCase{"part_written", {true, 7, no_error, false, false, false}, false, {false, 7}},
        // A closed pipe is a write fault, which the program reports as error 160.
        VerdictCase{"reader_gone",
                    {false, 0, windows_error_no_data, false, false, false},
                    false,
                    {true, 29}},
        VerdictCase{"disk_full_is_a_short_write",
                    {false, 0, windows_error_disk_full, false, true, false},
                    false,
                    {false, 0}},
        VerdictCase{"write_cancelled_by_the_system",
                    {false, 0, windows_error_operation_aborted, false, false, false},
                    true,
                    {}}),
    [](const testing::TestParamInfo<VerdictCase>& p) { return std::string(p.param.name); });

// The steps of a transfer under a control handler that acts itself only while a transfer is
// marked, as the Windows form's does; the call blocks for ever unless the event has been acted
// on, as a ReadFile on a silent pipe does.
enum class Step { begin, dispatch, call, end };

struct ModelledEvents {
  Step event_after;  // the control event arrives right after this step
  bool in_transfer = false;
  bool pending = false;
  bool acted_on = false;
  bool blocked_for_ever = false;

  void arrive_if(Step step) {
    if (step != event_after) return;
    pending = true;
    if (in_transfer) act();
  }
  void act() {
    pending = false;
    acted_on = true;
  }
  void transfer_begin() {
    in_transfer = true;
    arrive_if(Step::begin);
  }
  void dispatch_pending() {
    if (pending) act();
    arrive_if(Step::dispatch);
  }
  void transfer_end() {
    in_transfer = false;
    arrive_if(Step::end);
  }
};

class TransferWithEvents : public testing::TestWithParam<Step> {};

TEST_P(TransferWithEvents, NoBreakKeyWaitsBehindABlockingCall) {
  ModelledEvents events{GetParam()};
  transfer_with_events(events, [&] {
    events.arrive_if(Step::call);
    if (!events.acted_on) events.blocked_for_ever = true;
    return 0;
  });
  EXPECT_FALSE(events.blocked_for_ever);
  EXPECT_TRUE(events.acted_on);
}

std::string step_name(const testing::TestParamInfo<Step>& p) {
  switch (p.param) {
    case Step::begin: return "after_the_mark";
    case Step::dispatch: return "after_the_check";
    case Step::call: return "during_the_call";
    case Step::end: break;
  }
  return "after_the_end";
}

INSTANTIATE_TEST_SUITE_P(Windows, TransferWithEvents,
                         testing::Values(Step::begin, Step::dispatch, Step::call), step_name);

}  // namespace
}  // namespace symcheck
