// The host DOS services on real descriptors: the failures that reach the program, and the ones
// that must not kill it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/dos_services.h"
#include "platform/posix/events.h"
#include "harness/case_name.h"

namespace symcheck {
namespace {

using harness::PrintTo;

void program_style_critical_error(InterruptFrame& frame) {
  std::uint16_t result = static_cast<std::uint16_t>(150 + (frame.di & 0x1F));
  if ((frame.ax >> 8) < 0x39) result = 0xFFFF;
  frame.ax = result;
  frame.carry = true;
}

// Ends the child with the DOS error of a failed call, or 1 when the call did not fail.
[[noreturn]] void exit_with_error_of(DosResult result) {
  _exit(result.carry ? result.value : 1);
}

const std::uint8_t some_bytes[] = {'a', 'b', 'c'};

// A descriptor number that no test opens.
constexpr std::uint16_t unused_descriptor = 900;

enum class Target { closed_pipe, full_device };
enum class Handler { platform_default, program_style };

[[noreturn]] void write_to(Target target, Handler handler) {
  posix_events_install();
  if (handler == Handler::program_style) dos_set_vector(0x24, program_style_critical_error);
  int fd = -1;
  if (target == Target::closed_pipe) {
    int ends[2];
    if (pipe(ends) != 0) _exit(2);
    close(ends[0]);
    fd = ends[1];
  } else {
    fd = open("/dev/full", O_WRONLY);
    if (fd < 0) _exit(3);
  }
  exit_with_error_of(dos_write(static_cast<std::uint16_t>(fd), some_bytes, sizeof some_bytes));
}

struct WriteFaultCase {
  const char* name;
  Target target;
  Handler handler;
  int exit_code;
};

class HostWriteFault : public ::testing::TestWithParam<WriteFaultCase> {};

TEST_P(HostWriteFault, IsACriticalErrorNotDeath) {
  const WriteFaultCase& c = GetParam();
  if (c.target == Target::full_device && access("/dev/full", W_OK) != 0) {
    GTEST_SKIP() << "no /dev/full";
  }
  EXPECT_EXIT(write_to(c.target, c.handler), ::testing::ExitedWithCode(c.exit_code), "");
}

INSTANTIATE_TEST_SUITE_P(
    Targets, HostWriteFault,
    ::testing::Values(WriteFaultCase{"ClosedPipeProgramHandler", Target::closed_pipe,
                                     Handler::program_style, 160},
                      WriteFaultCase{"ClosedPipeDefaultHandler", Target::closed_pipe,
                                     Handler::platform_default, 29},
                      WriteFaultCase{"FullDeviceProgramHandler", Target::full_device,
                                     Handler::program_style, 160},
                      WriteFaultCase{"FullDeviceDefaultHandler", Target::full_device,
                                     Handler::platform_default, 29}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(HostHandles, BadDescriptorIsInvalidHandle) {
  std::uint8_t buffer[4];
  const DosResult read = dos_read(unused_descriptor, buffer, sizeof buffer);
  EXPECT_TRUE(read.carry);
  EXPECT_EQ(read.value, 6);
  const DosResult write = dos_write(unused_descriptor, some_bytes, sizeof some_bytes);
  EXPECT_TRUE(write.carry);
  EXPECT_EQ(write.value, 6);
  const DosResult close_result = dos_close(unused_descriptor);
  EXPECT_TRUE(close_result.carry);
  EXPECT_EQ(close_result.value, 6);
}

TEST(HostHandles, ReadingADirectoryIsAnInvalidHandle) {
  const int fd = open("/", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  std::uint8_t buffer[4];
  const DosResult read = dos_read(static_cast<std::uint16_t>(fd), buffer, sizeof buffer);
  close(fd);
  EXPECT_TRUE(read.carry);
  EXPECT_EQ(read.value, 6);
}

TEST(HostHandles, ReadAndWriteMoveTheBytesAndEndOfInputIsZero) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  EXPECT_EQ(dos_write(static_cast<std::uint16_t>(ends[1]), some_bytes, 3).value, 3);
  EXPECT_EQ(dos_write(static_cast<std::uint16_t>(ends[1]), some_bytes, 0).value, 0);
  close(ends[1]);
  std::uint8_t buffer[8] = {};
  const DosResult first = dos_read(static_cast<std::uint16_t>(ends[0]), buffer, sizeof buffer);
  EXPECT_FALSE(first.carry);
  EXPECT_EQ(first.value, 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 3), "abc");
  const DosResult end = dos_read(static_cast<std::uint16_t>(ends[0]), buffer, sizeof buffer);
  EXPECT_FALSE(end.carry);
  EXPECT_EQ(end.value, 0);
  close(ends[0]);
}

// A write of nothing on a pipe that is full, as the stop's last flush of an empty buffer makes
// it: it comes back at once. An alarm ends a child that waits instead.
[[noreturn]] void write_nothing_to_a_full_pipe() {
  alarm(2);
  int ends[2];
  if (pipe(ends) != 0) _exit(2);
  fcntl(ends[1], F_SETFL, O_NONBLOCK);
  while (write(ends[1], some_bytes, sizeof some_bytes) > 0) {
  }
  fcntl(ends[1], F_SETFL, 0);
  const DosResult result = dos_write(static_cast<std::uint16_t>(ends[1]), some_bytes, 0);
  _exit(!result.carry && result.value == 0 ? 0 : 3);
}

TEST(HostHandles, WriteOfNothingNeverWaitsForRoom) {
  EXPECT_EXIT(write_nothing_to_a_full_pipe(), ::testing::ExitedWithCode(0), "");
}

TEST(HostHandles, WriteOfNothingStillTellsAHandleThatIsNotOpen) {
  const DosResult result = dos_write(unused_descriptor, some_bytes, 0);
  EXPECT_TRUE(result.carry);
  EXPECT_EQ(result.value, 6);
}

// A handler of vector 23h that comes back: the program carries on after the end it was asked for.
void carry_on(InterruptFrame&) {}

// A blocking pipe that is full; a helper process reads it empty after the delay.
int full_pipe_emptied_after(useconds_t delay) {
  int ends[2];
  if (pipe(ends) != 0) _exit(2);
  fcntl(ends[1], F_SETFL, O_NONBLOCK);
  while (write(ends[1], some_bytes, sizeof some_bytes) > 0) {
  }
  fcntl(ends[1], F_SETFL, 0);
  if (fork() == 0) {
    close(ends[1]);
    usleep(delay);
    char drained[4096];
    while (read(ends[0], drained, sizeof drained) > 0) {
    }
    _exit(0);
  }
  close(ends[0]);
  return ends[1];
}

// A pipe that is empty; a helper process writes a byte into it shortly.
int pipe_written_shortly() {
  int ends[2];
  if (pipe(ends) != 0) _exit(2);
  if (fork() == 0) {
    close(ends[0]);
    usleep(20 * 1000);
    [[maybe_unused]] const ssize_t ignored = write(ends[1], some_bytes, 1);
    _exit(0);
  }
  close(ends[1]);
  return ends[0];
}

constexpr useconds_t reader_back_after = 600 * 1000;  // well past the bound of an ending

// After TERM, output that cannot move is given up within the bound; once the program has waited
// for input again it has carried on, and output waits for room without limit again.
[[noreturn]] void write_after_an_end_that_was_handled(bool waits_for_input_between) {
  alarm(5);
  posix_events_install();
  dos_set_vector(0x23, carry_on);
  raise(SIGTERM);
  dos_device_information(1);  // the end is dispatched, and the handler comes back
  if (waits_for_input_between) {
    std::uint8_t byte = 0;
    if (dos_read(static_cast<std::uint16_t>(pipe_written_shortly()), &byte, 1).value != 1) _exit(4);
  }
  const int output = full_pipe_emptied_after(reader_back_after);
  const DosResult written = dos_write(static_cast<std::uint16_t>(output), some_bytes, 3);
  if (written.carry) _exit(5);
  _exit(written.value == 3 ? 0 : 6);
}

struct HandledEndCase {
  const char* name;
  bool waits_for_input_between;
  int exit_code;
};

class HostWriteAfterAnEnd : public ::testing::TestWithParam<HandledEndCase> {};

TEST_P(HostWriteAfterAnEnd, GivesUpWithinTheBoundUntilTheProgramWaitsForInput) {
  const HandledEndCase& c = GetParam();
  EXPECT_EXIT(write_after_an_end_that_was_handled(c.waits_for_input_between),
              ::testing::ExitedWithCode(c.exit_code), "");
}

INSTANTIATE_TEST_SUITE_P(
    Writes, HostWriteAfterAnEnd,
    ::testing::Values(HandledEndCase{"straight_after_the_end_given_up", false, 6},
                      HandledEndCase{"after_a_wait_for_input_written_whole", true, 0}),
    harness::case_name<HandledEndCase>);

TEST(HostHandles, RegularFileIsReadInFullBlocksToItsEnd) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::string content;
  for (int k = 0; k < 300; ++k) content += static_cast<char>('a' + k % 26);
  ASSERT_EQ(write(fileno(file), content.data(), content.size()), 300);
  ASSERT_EQ(lseek(fileno(file), 0, SEEK_SET), 0);
  std::string got;
  std::vector<int> counts;
  std::uint8_t buffer[128];
  for (int k = 0; k < 4; ++k) {
    const DosResult read =
        dos_read(static_cast<std::uint16_t>(fileno(file)), buffer, sizeof buffer);
    ASSERT_FALSE(read.carry);
    counts.push_back(read.value);
    got.append(reinterpret_cast<char*>(buffer), read.value);
  }
  std::fclose(file);
  EXPECT_EQ(counts, (std::vector<int>{128, 128, 44, 0}));
  EXPECT_EQ(got, content);
}

// Input that is not there yet is waited for, also on a descriptor the shell left non-blocking,
// and on a terminal, which cannot be asked for its bytes without waiting.
[[noreturn]] void read_when_input_comes(bool terminal) {
  posix_events_install();
  int source = -1;
  int sink = -1;
  if (terminal) {
    sink = posix_openpt(O_RDWR | O_NOCTTY);
    if (sink < 0 || grantpt(sink) != 0 || unlockpt(sink) != 0) _exit(2);
    source = open(ptsname(sink), O_RDWR | O_NOCTTY);
  } else {
    int ends[2];
    if (pipe(ends) != 0) _exit(2);
    fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK);
    source = ends[0];
    sink = ends[1];
  }
  if (source < 0) _exit(2);
  if (fork() == 0) {
    usleep(20 * 1000);
    [[maybe_unused]] const ssize_t ignored = write(sink, "xyz\n", 4);
    _exit(0);
  }
  std::uint8_t buffer[16];
  const DosResult result = dos_read(static_cast<std::uint16_t>(source), buffer, sizeof buffer);
  if (result.carry) _exit(100 + result.value % 100);
  _exit(result.value == 4 && std::string(reinterpret_cast<char*>(buffer), 4) == "xyz\n" ? 0 : 1);
}

TEST(HostHandles, NonBlockingDescriptorWaitsForInput) {
  EXPECT_EXIT(read_when_input_comes(false), ::testing::ExitedWithCode(0), "");
}

TEST(HostHandles, TerminalIsReadWhenInputComes) {
  EXPECT_EXIT(read_when_input_comes(true), ::testing::ExitedWithCode(0), "");
}

enum class Descriptor { regular_file, pipe_end, null_device, closed };

struct DeviceCase {
  const char* name;
  Descriptor descriptor;
  std::uint16_t expected;
};

class HostDeviceInformation : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(HostDeviceInformation, MarksAllButRegularFilesAsCharacterDevices) {
  int fd = -1;
  int other = -1;
  std::FILE* file = nullptr;
  switch (GetParam().descriptor) {
    case Descriptor::regular_file:
      file = std::tmpfile();
      ASSERT_NE(file, nullptr);
      fd = fileno(file);
      break;
    case Descriptor::pipe_end: {
      int ends[2];
      ASSERT_EQ(pipe(ends), 0);
      fd = ends[1];
      other = ends[0];
      break;
    }
    case Descriptor::null_device: fd = open("/dev/null", O_WRONLY); break;
    case Descriptor::closed: fd = unused_descriptor; break;
  }
  ASSERT_GE(fd, 0);
  const DosResult result = dos_device_information(static_cast<std::uint16_t>(fd));
  EXPECT_FALSE(result.carry);
  EXPECT_EQ(result.value, GetParam().expected);
  if (other >= 0) close(other);
  if (file != nullptr) {
    std::fclose(file);
  } else if (fd != unused_descriptor) {
    close(fd);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Descriptors, HostDeviceInformation,
    ::testing::Values(DeviceCase{"RegularFile", Descriptor::regular_file, 0},
                      DeviceCase{"Pipe", Descriptor::pipe_end, device_info_character_device},
                      DeviceCase{"NullDevice", Descriptor::null_device,
                                 device_info_character_device},
                      DeviceCase{"FailedQuery", Descriptor::closed, device_info_character_device}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// A descriptor that the shell left non-blocking waits for room instead of failing with EAGAIN.
[[noreturn]] void write_to_full_nonblocking_pipe() {
  posix_events_install();
  int ends[2];
  if (pipe(ends) != 0) _exit(2);
  fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) | O_NONBLOCK);
  static std::uint8_t filler[4096];
  while (write(ends[1], filler, sizeof filler) > 0) {
  }
  if (errno != EAGAIN) _exit(3);
  if (fork() == 0) {
    close(ends[1]);
    usleep(20 * 1000);
    static std::uint8_t drained[1 << 17];
    [[maybe_unused]] const ssize_t ignored = read(ends[0], drained, sizeof drained);
    _exit(0);
  }
  const DosResult result = dos_write(static_cast<std::uint16_t>(ends[1]), some_bytes, 3);
  _exit(result.carry ? 4 : result.value);
}

TEST(HostHandles, NonBlockingDescriptorWaitsForRoom) {
  EXPECT_EXIT(write_to_full_nonblocking_pipe(), ::testing::ExitedWithCode(3), "");
}

TEST(HostTerminate, EndsWithTheReturnCode) {
  EXPECT_EXIT(dos_terminate(106), ::testing::ExitedWithCode(106), "");
}

}  // namespace
}  // namespace symcheck
