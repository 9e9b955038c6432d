// The glue every hosted form shares, driven through a form of the test's own: the dispatch of the
// recorded events through the vector table, and the DOS services served alike.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/dos_services.h"
#include "platform/pc/host_events.h"
#include "platform/pc/hosted_dos.h"
#include "platform/pc/keyboard_services.h"
#include "platform/pc/vector_table.h"

namespace symcheck {
namespace {

// What the test's form has recorded, and what the vectors' handlers saw, in order.
int break_keys_recorded = 0;
int ends_recorded = 0;
std::string seen;

bool take_break_key() {
  if (break_keys_recorded == 0) return false;
  --break_keys_recorded;
  return true;
}

bool take_end() {
  if (ends_recorded == 0) return false;
  --ends_recorded;
  return true;
}

void before_dispatch() {
  seen += "before ";
}

bool handle_is_file(std::uint16_t handle) {
  return handle == 5;
}

void give_back() {
  std::fputs("given back ", stderr);
}

void end_process(std::uint8_t code) {
  _exit(code);
}

void ctrl_break_handler(InterruptFrame&) {
  seen += "1Bh ";
}

void ctrl_c_handler(InterruptFrame&) {
  seen += "23h ";
}

// A Ctrl-Break handler that makes a DOS call, during which another break key arrives; only the
// first time, so that the second break key ends the dispatch.
bool call_made = false;
void break_handler_with_a_call(InterruptFrame&) {
  seen += "1Bh ";
  if (!call_made) {
    call_made = true;
    ++break_keys_recorded;
    dos_device_information(1);
    seen += "call-returned ";
  }
}

class HostEventsTest : public testing::Test {
 protected:
  void SetUp() override {
    break_keys_recorded = 0;
    ends_recorded = 0;
    seen.clear();
    call_made = false;
    vector_table_start({nullptr});
    keyboard_services_start({});
  }
};

TEST_F(HostEventsTest, BreakKeyWithTheProgramsHandlerRunsItAndLeavesTheKeyWord) {
  dos_set_vector(ctrl_break_interrupt, ctrl_break_handler);
  dos_set_vector(ctrl_c_interrupt, ctrl_c_handler);
  break_keys_recorded = 1;
  dispatch_host_events();
  EXPECT_EQ(seen, "before 1Bh ");
  ASSERT_EQ(keyboard_buffer().count, 1);
  EXPECT_EQ(keyboard_buffer().keys[keyboard_buffer().first].character, 0);
  EXPECT_EQ(keyboard_buffer().keys[keyboard_buffer().first].scan, 0);
}

TEST_F(HostEventsTest, BreakKeyWithoutTheProgramsHandlerIsDossCtrlC) {
  dos_set_vector(ctrl_c_interrupt, ctrl_c_handler);
  break_keys_recorded = 1;
  dispatch_host_events();
  EXPECT_EQ(seen, "before 23h ");
  EXPECT_EQ(keyboard_buffer().count, 0);
}

TEST_F(HostEventsTest, EndGoesThroughVector23hOnceForEachEnd) {
  dos_set_vector(ctrl_break_interrupt, ctrl_break_handler);
  dos_set_vector(ctrl_c_interrupt, ctrl_c_handler);
  ends_recorded = 2;
  break_keys_recorded = 1;
  dispatch_host_events();
  EXPECT_EQ(seen, "before 1Bh 23h 23h ");
  dispatch_host_events();
  EXPECT_EQ(seen, "before 1Bh 23h 23h before ");
}

// The event that arrives inside a handler's own DOS call waits until the handler has returned,
// and is then dispatched by the same dispatch.
TEST_F(HostEventsTest, EventDuringAHandlersCallWaitsForTheHandler) {
  dos_set_vector(ctrl_break_interrupt, break_handler_with_a_call);
  break_keys_recorded = 1;
  dispatch_host_events();
  EXPECT_EQ(seen, "before 1Bh call-returned 1Bh ");
  EXPECT_EQ(break_keys_recorded, 0);
}

// In a child of its own, since the hold lasts for the rest of the process.
TEST_F(HostEventsTest, NothingIsDispatchedOnceHeld) {
  dos_set_vector(ctrl_break_interrupt, ctrl_break_handler);
  EXPECT_EXIT(
      {
        hold_host_events();
        break_keys_recorded = 1;
        ends_recorded = 1;
        dispatch_host_events();
        dos_device_information(1);
        const bool untouched = seen.empty() && break_keys_recorded == 1 && ends_recorded == 1;
        std::fputs(untouched ? "untouched" : "dispatched", stderr);
        _exit(0);
      },
      testing::ExitedWithCode(0), "^untouched$");
}

TEST_F(HostEventsTest, DeviceInformationDispatchesFirstAndTellsAFileFromADevice) {
  dos_set_vector(ctrl_break_interrupt, ctrl_break_handler);
  break_keys_recorded = 1;
  const DosResult device = dos_device_information(1);
  EXPECT_EQ(seen, "before 1Bh ");
  EXPECT_FALSE(device.carry);
  EXPECT_EQ(device.value, device_info_character_device);
  const DosResult file = dos_device_information(5);
  EXPECT_FALSE(file.carry);
  EXPECT_EQ(file.value, 0);
}

TEST_F(HostEventsTest, VerifySwitchIsOff) {
  EXPECT_EQ(dos_get_verify_setting(), 0);
}

TEST_F(HostEventsTest, TerminateGivesBackThenEndsWithTheCode) {
  EXPECT_EXIT(dos_terminate(201), testing::ExitedWithCode(201), "given back");
}

}  // namespace

const HostEvents host_events = {take_break_key, take_end, before_dispatch};
const HostedDos hosted_dos = {handle_is_file, give_back, end_process};

}  // namespace symcheck
