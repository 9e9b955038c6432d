// The read path on a pipe: the bytes come through in the counts asked for, and once the pipe is
// empty a read sleeps in poll(2), which the wake-up pipe can end, never in read(2), which a
// signal that came just before it would leave asleep. Both forms of the read path are built
// against these (the portable one by SYMCHECK_PORTABLE_POSIX).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos_services.h"
#include "platform/posix/events.h"

namespace symcheck {
namespace {

constexpr std::uint16_t block = 16;

std::uint16_t handle_of(int fd) {
  return static_cast<std::uint16_t>(fd);
}

// A pipe holding the bytes, with its writing end left open so that an empty pipe blocks.
int pipe_holding(const std::string& bytes) {
  int ends[2];
  if (pipe(ends) != 0) _exit(2);
  if (write(ends[1], bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) _exit(3);
  return ends[0];
}

std::uint16_t read_block(int fd) {
  std::uint8_t buffer[block];
  const DosResult result = dos_read(handle_of(fd), buffer, block);
  if (result.carry) _exit(4);
  return result.value;
}

TEST(HostReads, PipeGivesWhatItHoldsInTheCountsAskedFor) {
  std::string bytes;
  for (int k = 0; k < 40; ++k) bytes += static_cast<char>('a' + k % 26);
  const int fd = pipe_holding(bytes);
  std::string got;
  std::vector<int> counts;
  for (int k = 0; k < 3; ++k) {
    std::uint8_t buffer[block];
    const DosResult result = dos_read(handle_of(fd), buffer, block);
    ASSERT_FALSE(result.carry);
    counts.push_back(result.value);
    got.append(reinterpret_cast<char*>(buffer), result.value);
  }
  EXPECT_EQ(counts, (std::vector<int>{16, 16, 8}));
  EXPECT_EQ(got, bytes);
  close(fd);
}

// The ways a pipe that was read from comes to be empty.
enum class Emptied { in_one_full_read, in_three_reads, on_a_handle_closed_and_reused };

// Leaves the child blocked in its next read of an empty pipe.
[[noreturn]] void read_until_blocked(Emptied emptied) {
  posix_events_install();
  const int fd = pipe_holding(std::string(emptied == Emptied::in_one_full_read ? 16 : 40, 'x'));
  switch (emptied) {
    case Emptied::in_one_full_read: read_block(fd); break;
    case Emptied::in_three_reads:
      for (int k = 0; k < 3; ++k) read_block(fd);
      break;
    case Emptied::on_a_handle_closed_and_reused: {
      // What was learnt of the first pipe must not stay with the handle number.
      read_block(fd);
      dos_close(handle_of(fd));
      const int other = pipe_holding("");
      if (other != fd) {
        if (dup2(other, fd) != fd) _exit(5);
        close(other);
      }
      break;
    }
  }
  read_block(fd);
  _exit(1);
}

constexpr long ended = -2;

// The call a process sleeps in, as /proc shows it; -1 when it cannot be seen, ended when the
// process ended without sleeping.
long sleeping_call(pid_t pid) {
  const std::string stat_path = "/proc/" + std::to_string(pid) + "/stat";
  const std::string call_path = "/proc/" + std::to_string(pid) + "/syscall";
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::ifstream stat(stat_path);
    std::string fields;
    std::getline(stat, fields);
    const std::size_t after_name = fields.rfind(") ");
    if (after_name != std::string::npos && fields.compare(after_name + 2, 1, "Z") == 0) {
      return ended;
    }
    if (after_name != std::string::npos && fields.compare(after_name + 2, 1, "S") == 0) {
      std::ifstream call(call_path);
      long number = -1;
      if (call >> number) return number;
      return -1;
    }
    usleep(1000);
  }
  return -1;
}

bool is_poll(long number) {
#ifdef SYS_poll
  if (number == SYS_poll) return true;
#endif
  return number == SYS_ppoll;
}

class EmptiedPipe : public ::testing::TestWithParam<Emptied> {};

TEST_P(EmptiedPipe, IsWaitedForInPollNotInRead) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) read_until_blocked(GetParam());
  const long call = sleeping_call(child);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_NE(call, ended) << "the reads failed: exit status " << status;
  if (call < 0) GTEST_SKIP() << "/proc does not show the call a process sleeps in";
  EXPECT_NE(call, SYS_read);
  EXPECT_TRUE(is_poll(call)) << "asleep in call " << call;
}

INSTANTIATE_TEST_SUITE_P(Ways, EmptiedPipe,
                         ::testing::Values(Emptied::in_one_full_read, Emptied::in_three_reads,
                                           Emptied::on_a_handle_closed_and_reused),
                         [](const auto& param_info) {
                           switch (param_info.param) {
                             case Emptied::in_one_full_read: return "InOneFullRead";
                             case Emptied::in_three_reads: return "InThreeReads";
                             case Emptied::on_a_handle_closed_and_reused:
                               return "OnAHandleClosedAndReused";
                           }
                           return "";
                         });

}  // namespace
}  // namespace symcheck
