// The standard-handle device on the in-memory DOS: binding, the hooks that opening chooses,
// reading handle 0, writing handle 1 as a character device or a disk file, closing.
#include "streams/standard_handle_device.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/pc/dos_errors.h"
#include "platform/memory/dos_controls.h"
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

class StandardHandleDevice : public ::testing::Test {
 protected:
  void SetUp() override { memory_dos_reset(); }
};

// ---- Binding ----------------------------------------------------------------------------------

struct NameCase {
  const char* name;
  std::string given;
  std::string want;
};

class BindStreamName : public ::testing::TestWithParam<NameCase> {};

// The name, its NUL, and the rest of the field as it was: nothing past the first NUL of the
// given name is copied.
TEST_P(BindStreamName, KeepsAtMost79CharactersUpToANul) {
  TextStream stream{};
  std::memset(stream.device_name, 'q', sizeof stream.device_name);

  bind_stream(stream, counted(GetParam().given));

  std::string want = GetParam().want + '\0';
  want.resize(sizeof stream.device_name, 'q');
  EXPECT_EQ(std::string(stream.device_name, sizeof stream.device_name), want);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BindStreamName,
    ::testing::Values(NameCase{"Empty", "", ""}, NameCase{"Short", "CON", "CON"},
                      NameCase{"Exactly79", std::string(79, 'n'), std::string(79, 'n')},
                      NameCase{"Hundred", std::string(100, 'n'), std::string(79, 'n')},
                      NameCase{"Longest", std::string(255, 'n'), std::string(79, 'n')},
                      NameCase{"NulInside", std::string("AB\0CD", 5), "AB"}),
    case_name<NameCase>);

TEST(BindStream, AbandonsAnOpenOutputStreamWithItsBufferedBytes) {
  TextStream stream{};
  open_fake_output(stream, "ten bytes!");
  stream.os_handle = 7;
  stream.filled = 5;

  bind_stream(stream, counted(""));

  EXPECT_THAT(fake.calls, IsEmpty());
  EXPECT_EQ(stream.open_state, stream_closed);
  EXPECT_EQ(stream.os_handle, 0);
  EXPECT_EQ(stream.next_byte, 0);
  EXPECT_EQ(stream.filled, 0);
  EXPECT_EQ(stream.capacity, stream_capacity);
  EXPECT_EQ(stream.buffer_location, stream.inline_buffer);
  EXPECT_EQ(stream.open_hook, &handle_open);
  EXPECT_EQ(stream.transfer_hook, nullptr);
  EXPECT_EQ(stream.flush_hook, nullptr);
  EXPECT_EQ(stream.close_hook, nullptr);

  // Nothing of the dropped bytes comes out later either.
  close_stream(stream);
  EXPECT_THAT(fake.calls, IsEmpty());
  EXPECT_EQ(io_error, io_not_open);
}

// ---- Opening the standard streams -------------------------------------------------------------

TEST_F(StandardHandleDevice, OpensStandardInputOnHandleZero) {
  open_standard_streams();

  EXPECT_EQ(std_input.open_state, stream_input);
  EXPECT_EQ(std_input.os_handle, standard_input_handle);
  EXPECT_EQ(std_input.transfer_hook, &handle_read);
  EXPECT_EQ(std_input.flush_hook, nullptr);
  EXPECT_EQ(std_input.close_hook, &handle_close);
  EXPECT_EQ(std_input.device_name[0], '\0');
  EXPECT_EQ(io_error, 0);
}

struct OutputKindCase {
  const char* name;
  bool regular_file;
  bool query_fails;
  StreamHook want_transfer;
  StreamHook want_flush;
};

class StandardOutputKind : public StandardHandleDevice,
                           public ::testing::WithParamInterface<OutputKindCase> {};

TEST_P(StandardOutputKind, HooksFollowTheDeviceInformation) {
  const OutputKindCase& c = GetParam();
  memory_set_output_regular_file(c.regular_file);
  if (c.query_fails) memory_fail_device_information(EBADF);

  open_standard_streams();

  EXPECT_EQ(std_output.open_state, stream_output);
  EXPECT_EQ(std_output.os_handle, standard_output_handle);
  EXPECT_EQ(std_output.transfer_hook, c.want_transfer);
  EXPECT_EQ(std_output.flush_hook, c.want_flush);
  EXPECT_EQ(std_output.close_hook, &handle_close);
  EXPECT_EQ(io_error, 0);
}

// A failed query is not examined: its error code has bit 7 clear, like a disk file's word.
INSTANTIATE_TEST_SUITE_P(
    Table, StandardOutputKind,
    ::testing::Values(OutputKindCase{"CharacterDevice", false, false, handle_write_device,
                                     handle_write_device},
                      OutputKindCase{"DiskFile", true, false, handle_write_file, nullptr},
                      OutputKindCase{"FailedQuery", false, true, handle_write_file, nullptr}),
    case_name<OutputKindCase>);

// ---- Reading handle 0 -------------------------------------------------------------------------

class ReadStandardInput : public StandardHandleDevice,
                          public ::testing::WithParamInterface<std::size_t> {};

TEST_P(ReadStandardInput, TokensComeThroughWhateverTheReadsGive) {
  memory_set_input("12 -34\r\n$ff\t+5", GetParam());
  open_standard_streams();

  std::vector<std::int32_t> values;
  for (int k = 0; k < 5; ++k) values.push_back(read_integer(std_input));

  EXPECT_THAT(values, ElementsAre(12, -34, 255, 5, 0));
  EXPECT_EQ(io_error, 0);
}

INSTANTIATE_TEST_SUITE_P(ChunkSizes, ReadStandardInput, ::testing::Values(0, 1, 2, 5));

TEST_F(StandardHandleDevice, ReadAsksForAWholeBuffer) {
  memory_set_input(std::string("7").append(299, ' '));
  open_standard_streams();

  EXPECT_EQ(read_integer(std_input), 7);
  EXPECT_EQ(memory_unread_input().size(), 300u - stream_capacity);
  EXPECT_EQ(memory_read_calls(), 1u);
}

TEST_F(StandardHandleDevice, EveryReadAtEndOfInputAsksTheHandleAgain) {
  memory_set_input("");
  open_standard_streams();

  for (int k = 0; k < 3; ++k) EXPECT_EQ(read_integer(std_input), 0);

  EXPECT_EQ(memory_read_calls(), 3u);
  EXPECT_EQ(io_error, 0);
}

struct FailureCase {
  const char* name;
  int error_number;
  std::uint16_t want_error;
};

class ReadFailure : public StandardHandleDevice,
                    public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ReadFailure, PassesTheDosErrorOnAndLeavesTheBufferEmpty) {
  memory_set_input("1 2 3");
  open_standard_streams();
  memory_fail_read(1, GetParam().error_number);

  EXPECT_EQ(read_integer(std_input), 0);

  EXPECT_EQ(io_error, GetParam().want_error);
  EXPECT_EQ(std_input.next_byte, 0);
  EXPECT_EQ(std_input.filled, 0);
}

// The read fault's 30 is what the platform's own critical-error handler gives.
INSTANTIATE_TEST_SUITE_P(Table, ReadFailure,
                         ::testing::Values(FailureCase{"InvalidHandle", EBADF, 6},
                                           FailureCase{"AccessDenied", EACCES, 5},
                                           FailureCase{"GeneralFailure", EINVAL, 31},
                                           FailureCase{"ReadFault", EIO, 30}),
                         case_name<FailureCase>);

TEST_F(StandardHandleDevice, FailedRefillInsideATokenKeepsWhatWasGathered) {
  memory_set_input("42", 1);
  open_standard_streams();
  memory_fail_read(3, EACCES);

  EXPECT_EQ(read_integer(std_input), 42);
  EXPECT_EQ(io_error, dos_error_access_denied);
}

// ---- Writing handle 1 -------------------------------------------------------------------------

void write_text(const std::string& text) {
  for (std::size_t at = 0; at < text.size(); at += 200) {
    write_string(std_output, counted(text.substr(at, 200)), 0);
  }
}

TEST_F(StandardHandleDevice, CharacterDeviceGetsEveryStatement) {
  open_standard_streams();

  write_string(std_output, counted("abc"), 0);
  end_statement(std_output);
  write_integer(std_output, -7, 4);
  write_line_end(std_output);

  EXPECT_EQ(memory_output(), "abc  -7\r\n");
  EXPECT_THAT(memory_write_sizes(), ElementsAre(3, 6));
  EXPECT_EQ(io_error, 0);
}

TEST_F(StandardHandleDevice, DiskFileGetsNothingUntil128BytesOrTheClose) {
  memory_set_output_regular_file(true);
  open_standard_streams();
  const std::string text = std::string(150, 'a') + std::string(150, 'b');

  write_string(std_output, counted("0123456789"), 0);
  write_line_end(std_output);
  end_statement(std_output);
  EXPECT_THAT(memory_write_sizes(), IsEmpty());

  write_text(text);
  EXPECT_THAT(memory_write_sizes(), ElementsAre(128, 128));

  close_standard_streams();
  EXPECT_THAT(memory_write_sizes(), ElementsAre(128, 128, 56));
  EXPECT_EQ(memory_output(), "0123456789\r\n" + text);
  EXPECT_EQ(io_error, 0);
}

struct ShortWriteCase {
  const char* name;
  bool regular_file;
  std::uint16_t want_error;
};

class ShortWrite : public StandardHandleDevice,
                   public ::testing::WithParamInterface<ShortWriteCase> {};

TEST_P(ShortWrite, IsAnErrorOnlyOnADiskFile) {
  memory_set_output_regular_file(GetParam().regular_file);
  open_standard_streams();
  memory_short_write(1, 2);

  write_string(std_output, counted("abcdef"), 0);
  close_standard_streams();

  EXPECT_EQ(memory_output(), "ab");
  EXPECT_EQ(io_error, GetParam().want_error);
}

INSTANTIATE_TEST_SUITE_P(Table, ShortWrite,
                         ::testing::Values(ShortWriteCase{"CharacterDevice", false, 0},
                                           ShortWriteCase{"DiskFile", true, io_short_write}),
                         case_name<ShortWriteCase>);

TEST_F(StandardHandleDevice, FullDiskIsAShortWrite) {
  memory_set_output_regular_file(true);
  open_standard_streams();
  memory_fail_write(1, ENOSPC, 5);

  write_text(std::string(128, 'x'));

  EXPECT_EQ(io_error, io_short_write);
  EXPECT_EQ(memory_output(), std::string(5, 'x'));
  EXPECT_EQ(std_output.next_byte, 0);
}

struct WriteFailureCase {
  const char* name;
  bool regular_file;
  int error_number;
  std::uint16_t want_error;
};

class WriteFailure : public StandardHandleDevice,
                     public ::testing::WithParamInterface<WriteFailureCase> {};

TEST_P(WriteFailure, PassesTheDosErrorOnAndEmptiesTheBuffer) {
  const WriteFailureCase& c = GetParam();
  memory_set_output_regular_file(c.regular_file);
  open_standard_streams();
  memory_fail_write(1, c.error_number);

  write_text(std::string(130, 'x'));
  end_statement(std_output);

  EXPECT_EQ(io_error, c.want_error);
  // The failed hand-over's bytes are gone; the two after it wait in the buffer.
  EXPECT_EQ(std_output.next_byte, 2);
}

// The write fault's 29 is what the platform's own critical-error handler gives.
INSTANTIATE_TEST_SUITE_P(Table, WriteFailure,
                         ::testing::Values(WriteFailureCase{"DeviceInvalidHandle", false, EBADF, 6},
                                           WriteFailureCase{"FileAccessDenied", true, EACCES, 5},
                                           WriteFailureCase{"FileGeneralFailure", true, EINVAL, 31},
                                           WriteFailureCase{"DeviceWriteFault", false, EPIPE, 29}),
                         case_name<WriteFailureCase>);

struct EmptyCloseCase {
  const char* name;
  bool regular_file;
};

class EmptyClose : public StandardHandleDevice,
                   public ::testing::WithParamInterface<EmptyCloseCase> {};

TEST_P(EmptyClose, WritesNothingAndIsNoError) {
  memory_set_output_regular_file(GetParam().regular_file);
  open_standard_streams();

  close_standard_streams();

  EXPECT_THAT(memory_write_sizes(), ElementsAre(0));
  EXPECT_EQ(memory_output(), "");
  EXPECT_EQ(io_error, 0);
  EXPECT_EQ(std_input.open_state, stream_closed);
  EXPECT_EQ(std_output.open_state, stream_closed);
}

INSTANTIATE_TEST_SUITE_P(Table, EmptyClose,
                         ::testing::Values(EmptyCloseCase{"CharacterDevice", false},
                                           EmptyCloseCase{"DiskFile", true}),
                         case_name<EmptyCloseCase>);

// A stop that begins inside a hand-over (here: from the critical-error handler) closes
// std_output from within it; the buffer is already empty, so nothing goes out twice.
void closing_critical_error_handler(InterruptFrame& frame) {
  close_stream(std_output);
  frame.carry = true;
  frame.ax = 29;
}

TEST_F(StandardHandleDevice, CloseInsideAHandOverFindsTheBufferEmpty) {
  open_standard_streams();
  dos_set_vector(critical_error_interrupt, closing_critical_error_handler);
  memory_fail_write(1, EIO);

  write_string(std_output, counted("abc"), 0);
  end_statement(std_output);

  EXPECT_THAT(memory_write_sizes(), ElementsAre(3, 0));
  EXPECT_EQ(std_output.open_state, stream_closed);
}

// ---- Closing ----------------------------------------------------------------------------------

struct CloseCase {
  std::uint16_t handle;
  std::vector<std::uint16_t> want_closed;
  std::uint16_t want_error;
};

class HandleClose : public StandardHandleDevice, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(HandleClose, LeavesTheStandardHandlesOpen) {
  TextStream stream{};
  bind_stream(stream, counted(""));
  open_for_input(stream);
  stream.os_handle = GetParam().handle;

  close_stream(stream);

  EXPECT_EQ(memory_closed_handles(), GetParam().want_closed);
  EXPECT_EQ(io_error, GetParam().want_error);
  EXPECT_EQ(stream.open_state, stream_closed);
}

// The in-memory DOS serves only handles 0 and 1, so closing handle 5 fails as an invalid handle.
INSTANTIATE_TEST_SUITE_P(Table, HandleClose,
                         ::testing::Values(CloseCase{0, {}, 0}, CloseCase{1, {}, 0},
                                           CloseCase{2, {}, 0}, CloseCase{3, {}, 0},
                                           CloseCase{4, {}, 0}, CloseCase{5, {5}, 6}));

TEST(CloseStandardStreams, ClosesInputFirstThenHandsOutputOnAndClosesIt) {
  open_fake_input(std_input, "in");
  open_fake_output(std_output, "left", "out");

  close_standard_streams();

  EXPECT_THAT(fake.calls, ElementsAre("in.close", "out.transfer", "out.close"));
  EXPECT_THAT(fake.handed, ElementsAre("left"));
}

}  // namespace
}  // namespace symcheck::testing
