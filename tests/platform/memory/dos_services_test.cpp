// The in-memory DOS's test controls, where what they do is not plain from their names.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/dos_services.h"
#include "platform/memory/dos_controls.h"
#include "platform/process.h"

namespace symcheck {
namespace {

const std::uint8_t* bytes_of(const char* text) {
  return reinterpret_cast<const std::uint8_t*>(text);
}

DosResult write_text(const std::string& text) {
  return dos_write(1, bytes_of(text.c_str()), static_cast<std::uint16_t>(text.size()));
}

TEST(MemoryInput, ChunksLimitEveryReadAndEndOfInputRepeats) {
  memory_set_input("abcdefgh", 3);
  std::uint8_t buffer[128];
  std::string got;
  std::vector<std::uint16_t> counts;
  for (int i = 0; i < 5; ++i) {
    const DosResult result = dos_read(0, buffer, sizeof buffer);
    ASSERT_FALSE(result.carry);
    counts.push_back(result.value);
    got.append(reinterpret_cast<char*>(buffer), result.value);
  }
  EXPECT_EQ(counts, (std::vector<std::uint16_t>{3, 3, 2, 0, 0}));
  EXPECT_EQ(got, "abcdefgh");
  EXPECT_EQ(memory_read_calls(), 5u);
}

TEST(MemoryInput, ReadSmallerThanInputLeavesTheRest) {
  memory_set_input("0123456789");
  std::uint8_t buffer[4];
  EXPECT_EQ(dos_read(0, buffer, 4).value, 4);
  EXPECT_EQ(memory_unread_input(), "456789");
}

TEST(MemoryInput, InjectedReadFailureHitsOnlyItsCallAndConsumesNothing) {
  memory_set_input("xy", 1);
  memory_fail_read(2, EIO);
  std::uint8_t buffer[8];
  EXPECT_EQ(dos_read(0, buffer, 8).value, 1);
  const DosResult failed = dos_read(0, buffer, 8);
  EXPECT_TRUE(failed.carry);
  EXPECT_EQ(failed.value, 30);  // the platform's 24h handler: read fault
  const DosResult after = dos_read(0, buffer, 8);
  EXPECT_FALSE(after.carry);
  EXPECT_EQ(after.value, 1);
  EXPECT_EQ(buffer[0], 'y');
}

TEST(MemoryOutput, InjectedWriteFailureEveryLater) {
  memory_fail_write(2, EBADF, 0, true);
  EXPECT_FALSE(write_text("a").carry);
  for (int i = 0; i < 3; ++i) {
    const DosResult result = write_text("b");
    EXPECT_TRUE(result.carry);
    EXPECT_EQ(result.value, 6);
  }
  EXPECT_EQ(memory_output(), "a");
}

TEST(MemoryOutput, DiskFullIsAShortWriteOfTheBytesPlaced) {
  memory_set_output_regular_file(true);
  memory_fail_write(1, ENOSPC, 5);
  const DosResult result = write_text("0123456789");
  EXPECT_FALSE(result.carry);
  EXPECT_EQ(result.value, 5);
  EXPECT_EQ(memory_output(), "01234");
}

TEST(MemoryOutput, DeviceFullIsAWriteFault) {
  memory_fail_write(1, ENOSPC, 5);
  const DosResult result = write_text("0123456789");
  EXPECT_TRUE(result.carry);
  EXPECT_EQ(result.value, 29);
}

TEST(MemoryOutput, ShortWriteTakesOnlyItsBytesAndReportsThem) {
  memory_short_write(2, 3);
  EXPECT_EQ(write_text("abcdef").value, 6);
  const DosResult result = write_text("ghijkl");
  EXPECT_FALSE(result.carry);
  EXPECT_EQ(result.value, 3);
  EXPECT_EQ(memory_output(), "abcdefghi");
}

TEST(MemoryOutput, TellsWriteCallsFromDirectConsoleOutput) {
  write_text("ab");
  dos_direct_console_output('X');
  dos_direct_console_output('Y');
  write_text("");
  write_text("c");
  EXPECT_EQ(memory_output(), "abXYc");
  EXPECT_EQ(memory_output_by(OutputPath::write_call), "abc");
  EXPECT_EQ(memory_output_by(OutputPath::direct_console), "XY");
  EXPECT_EQ(memory_output_runs(), (std::vector<OutputRun>{{OutputPath::write_call, "ab"},
                                                          {OutputPath::direct_console, "XY"},
                                                          {OutputPath::write_call, "c"}}));
  EXPECT_EQ(memory_write_sizes(), (std::vector<std::uint16_t>{2, 0, 1}));
}

TEST(MemoryHandles, OnlyHandleZeroReadsAndOnlyHandleOneWrites) {
  std::uint8_t buffer[4];
  EXPECT_EQ(dos_read(1, buffer, 4).value, 6);
  EXPECT_TRUE(dos_read(1, buffer, 4).carry);
  EXPECT_TRUE(dos_write(0, buffer, 4).carry);
  EXPECT_TRUE(dos_write(2, buffer, 4).carry);
  EXPECT_EQ(memory_write_sizes(), (std::vector<std::uint16_t>{4, 4}));
}

TEST(MemoryHandles, ClosedHandleIsInvalidAfterwards) {
  EXPECT_FALSE(dos_close(1).carry);
  const DosResult write = write_text("a");
  EXPECT_TRUE(write.carry);
  EXPECT_EQ(write.value, 6);
  const DosResult again = dos_close(1);
  EXPECT_TRUE(again.carry);
  EXPECT_EQ(again.value, 6);
  EXPECT_EQ(memory_closed_handles(), (std::vector<std::uint16_t>{1, 1}));
}

TEST(MemoryDeviceInformation, FollowsTheKindOfHandleOne) {
  EXPECT_EQ(dos_device_information(1).value, device_info_character_device);
  memory_set_output_regular_file(true);
  const DosResult file = dos_device_information(1);
  EXPECT_FALSE(file.carry);
  EXPECT_EQ(file.value & device_info_character_device, 0);
  EXPECT_EQ(dos_device_information(0).value, device_info_character_device);
}

TEST(MemoryDeviceInformation, InjectedFailureIsMapped) {
  memory_fail_device_information(EBADF);
  const DosResult result = dos_device_information(1);
  EXPECT_TRUE(result.carry);
  EXPECT_EQ(result.value, 6);
}

TEST(MemoryProcess, TerminateRecordsAndThrows) {
  EXPECT_FALSE(memory_exit_code().has_value());
  try {
    dos_terminate(106);
    FAIL() << "dos_terminate returned";
  } catch (const ProcessExit& exit) {
    EXPECT_EQ(exit.code, 106);
  }
  EXPECT_EQ(memory_exit_code(), 106);
}

void mark_frame(InterruptFrame& frame) {
  frame.ax = frame.return_place.offset;
}

TEST(MemoryVectors, ChangesAreLoggedAndRaisesUseTheTable) {
  dos_set_vector(0x3F, mark_frame);
  dos_set_vector(0x00, mark_frame);
  InterruptFrame frame{{0x00DD, 0x1000}, 0, 0, false};
  memory_raise_interrupt(0x3F, frame);
  EXPECT_EQ(frame.ax, 0x00DD);
  const std::vector<VectorChange> changes = memory_vector_changes();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].number, 0x3F);
  EXPECT_EQ(changes[1].number, 0x00);
  EXPECT_EQ(changes[1].handler, mark_frame);
}

// Function 40h output is not among them, and a character sent after handle 1 was closed never
// reached the console.
TEST(MemoryVectors, WritesAndConsoleCharactersAreLoggedInOneOrder) {
  dos_set_vector(0x23, mark_frame);
  dos_direct_console_output('A');
  write_text("not logged");
  dos_set_vector(0x00, mark_frame);
  dos_direct_console_output('B');
  dos_close(1);
  dos_direct_console_output('C');
  const std::vector<VectorOrConsoleEvent> expected = {
      {VectorOrConsole::vector_write, 0x23},
      {VectorOrConsole::console_character, 'A'},
      {VectorOrConsole::vector_write, 0x00},
      {VectorOrConsole::console_character, 'B'},
  };
  EXPECT_EQ(memory_vector_and_console_events(), expected);
}

TEST(MemoryReset, BringsBackTheStartState) {
  memory_set_input("abc");
  memory_set_output_regular_file(true);
  memory_fail_write(1, EIO, 0, true);
  write_text("x");
  dos_set_vector(0x23, mark_frame);
  dos_direct_console_output('X');
  memory_set_psp_segment(0x2000);
  memory_set_console_mode(true);
  dos_get_verify_setting();
  dos_close(1);
  memory_dos_reset();
  std::uint8_t buffer[4];
  EXPECT_EQ(dos_read(0, buffer, 4).value, 0);
  EXPECT_EQ(write_text("ok").value, 2);
  EXPECT_EQ(memory_output(), "ok");
  EXPECT_EQ(memory_write_sizes(), (std::vector<std::uint16_t>{2}));
  EXPECT_EQ(dos_device_information(1).value, device_info_character_device);
  EXPECT_TRUE(memory_vector_is_default(0x23));
  EXPECT_TRUE(memory_vector_changes().empty());
  EXPECT_TRUE(memory_vector_and_console_events().empty());
  EXPECT_EQ(memory_verify_calls(), 0u);
  EXPECT_EQ(dos_psp_segment(), memory_default_psp_segment);
  EXPECT_FALSE(platform_console_mode());
}

}  // namespace
}  // namespace symcheck
