// Output that the terminal or the pipe does not take at once: a terminal left non-blocking whose
// queue fills, a terminal whose output is suspended, a terminal whose reader has stopped reading,
// a FIFO that is full and never read.
// Everything is drawn once there is room; a signal that ends the run ends it soon all the same.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "harness/builds.h"
#include "harness/case_name.h"
#include "harness/dialogue.h"
#include "harness/process.h"
#include "harness/pty_session.h"

namespace {

using harness::PrintTo;
using harness::PtySession;
using harness::SessionOptions;
using harness::dialogue::prompt;
using harness::dialogue::symmetric;
using namespace std::chrono_literals;

std::vector<std::string> rows_of(const PtySession& s, int count) {
  std::vector<std::string> rows;
  for (int row = 0; row < count; ++row) rows.push_back(s.row(row));
  return rows;
}

// A terminal left non-blocking, 200 x 40, with four rows of long numbers on the screen (a number
// takes up to 32 digits). While the reader pauses, every resize draws the screen again, about
// 320 bytes, until Linux's pseudo-terminal holds its 20 KB and a write finds it full. The writes
// wait for room: the key typed after, the matrix and the verdicts are all drawn, and autowrap is
// on again at the end.
TEST(NonBlockingTerminal, FullQueueIsWaitedForAndEverythingIsDrawn) {
  SessionOptions options;
  options.rows = 40;
  options.columns = 200;
  options.non_blocking = true;
  PtySession s(options);
  ASSERT_TRUE(s.wait_for_text(prompt));
  const std::string entry(126, '0');
  std::vector<std::string> expected = {prompt};
  for (int line = 0; line < 3; ++line) {
    s.type(entry + "\r");
    expected.push_back(entry);
  }
  const std::string last(100, '0');
  s.type(last);
  expected.push_back(last);
  ASSERT_TRUE(s.wait_until([&] { return rows_of(s, 5) == expected; })) << s.screen_text();
  s.settle();

  for (int resize = 0; resize < 120; ++resize) {
    s.resize(resize % 2 == 0 ? 39 : 40, 200);
    std::this_thread::sleep_for(10ms);
  }
  s.settle(300ms);

  s.type("\r");
  for (const char* row : {"", "0000", "0000", "0000", "0000", ""}) expected.push_back(row);
  for (int verdict = 0; verdict < 3; ++verdict) expected.push_back(symmetric);
  ASSERT_TRUE(s.wait_until([&] { return rows_of(s, 14) == expected; })) << s.screen_text();
  s.type(" ");
  const harness::ExitStatus status = s.wait_exit();
  EXPECT_EQ(status.exit_code, 0);
  EXPECT_EQ(harness::modes_difference(s.current_modes(), s.start_modes()), "");
  EXPECT_TRUE(s.autowrap_on());
}

// The terminal's output suspended (flow control: Ctrl-S where the terminal's side has it, a
// multiplexer holding a pane) while the program is in the write of an echo, and the terminal
// resized meanwhile: each SIGWINCH interrupts the blocked write, which goes on waiting. Once the
// output is resumed the rest of the session is drawn, nothing lost or doubled.
TEST(HeldOutput, ResizesWhileTheOutputIsSuspendedLoseNothing) {
  PtySession s;
  ASSERT_TRUE(s.wait_for_text(prompt));
  const std::vector<std::string>& rows = harness::dialogue::typical_rows();
  for (std::size_t row = 0; row < 3; ++row) s.type(rows[row] + "\r");
  ASSERT_TRUE(s.wait_until([&] { return s.row(3) == rows[2]; })) << s.screen_text();
  s.settle();
  s.hold_output(true);
  s.type(rows[3] + "\r");
  std::this_thread::sleep_for(100ms);  // the program is now held in the write of its echo
  for (int resize = 0; resize < 20; ++resize) {
    s.resize(resize % 2 == 0 ? 24 : 25, 80);
    std::this_thread::sleep_for(5ms);
  }
  s.hold_output(false);
  ASSERT_TRUE(s.wait_until([&] {
    return s.screen().differences({harness::dialogue::typical_screen()}).empty();
  })) << s.screen_text();
  s.type(" ");
  EXPECT_EQ(s.wait_exit().exit_code, 0);
  EXPECT_EQ(harness::modes_difference(s.current_modes(), s.start_modes()), "");
}

// How a signal ends a run: with its exit code, or by the signal itself.
struct StalledEnding {
  const char* name;
  int signal_number;
  int exit_code;  // -1: the signal's own death
};

const StalledEnding stalled_endings[] = {
    {"term", SIGTERM, 255},
    {"interrupt", SIGINT, 255},
    {"hangup", SIGHUP, 255},
    {"quit", SIGQUIT, -1},
};

// The longest a stalled run may take to end after the signal: the program gives up its output
// a quarter of a second after the signal, and the rest is the machine's.
constexpr double ending_limit_seconds = 1.0;

void expect_ended_by(const harness::ExitStatus& status, const StalledEnding& c) {
  ASSERT_FALSE(status.timed_out) << "still running after the signal";
  if (c.exit_code < 0) {
    EXPECT_EQ(status.signal, c.signal_number) << "exit " << status.exit_code;
  } else {
    EXPECT_EQ(status.exit_code, c.exit_code) << "signal " << status.signal;
  }
}

class StalledTerminal : public testing::TestWithParam<StalledEnding> {};

// A terminal whose reader has stopped (a frozen ssh link): the program is held in the write of
// an echo when the signal comes. It ends all the same, soon, and the terminal's modes are back.
TEST_P(StalledTerminal, SignalEndsTheRunWhileTheOutputCannotMove) {
  const StalledEnding& c = GetParam();
  PtySession s;
  ASSERT_TRUE(s.wait_for_text(prompt));
  s.type("1 2");
  ASSERT_TRUE(s.wait_for_text("1 2"));
  s.settle();
  s.hold_output(true);
  s.type(" 3");
  std::this_thread::sleep_for(300ms);  // the program is now held in the write of its echo
  const double sent = harness::now_seconds();
  s.send_signal(c.signal_number);
  const harness::ExitStatus status = s.wait_exit(3000ms);
  const double took = harness::now_seconds() - sent;
  s.hold_output(false);
  expect_ended_by(status, c);
  EXPECT_LT(took, ending_limit_seconds);
  EXPECT_EQ(harness::modes_difference(s.current_modes(), s.start_modes()), "");
}

INSTANTIATE_TEST_SUITE_P(StalledOutput, StalledTerminal, testing::ValuesIn(stalled_endings),
                         harness::case_name<StalledEnding>);

// A FIFO that is full and whose reader never reads: standard output of a plain run that has
// output to write. The program's own write end blocks, as a shell's redirection opens it.
class FullFifo {
 public:
  FullFifo() {
    char folder[] = "/tmp/symcheck-fifo-XXXXXX";
    if (mkdtemp(folder) == nullptr) return;
    folder_ = folder;
    path_ = folder_ + "/out";
    if (mkfifo(path_.c_str(), 0600) != 0) return;
    reader_ = open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    const int filler = open(path_.c_str(), O_WRONLY | O_NONBLOCK);
    if (reader_ < 0 || filler < 0) return;
    const std::string block(4096, 'f');
    while (write(filler, block.data(), block.size()) > 0) {
    }
    while (write(filler, block.data(), 1) > 0) {
    }
    close(filler);
    writer_ = open(path_.c_str(), O_WRONLY);
  }
  ~FullFifo() {
    if (writer_ >= 0) close(writer_);
    if (reader_ >= 0) close(reader_);
    if (!path_.empty()) unlink(path_.c_str());
    if (!folder_.empty()) rmdir(folder_.c_str());
  }
  FullFifo(const FullFifo&) = delete;
  FullFifo& operator=(const FullFifo&) = delete;
  bool ready() const { return writer_ >= 0; }
  int writer() const { return writer_; }

 private:
  std::string folder_;
  std::string path_;
  int reader_ = -1;
  int writer_ = -1;
};

class FullFifoOutput : public testing::TestWithParam<StalledEnding> {};

TEST_P(FullFifoOutput, SignalEndsThePlainRunWhileTheOutputCannotMove) {
  const StalledEnding& c = GetParam();
  const FullFifo fifo;
  ASSERT_TRUE(fifo.ready());
  const pid_t pid = harness::spawn({.argv = {harness::host_program()}}, harness::null_device,
                                   fifo.writer());
  ASSERT_GT(pid, 0);
  std::this_thread::sleep_for(300ms);  // the program is now held in its first write
  const double sent = harness::now_seconds();
  kill(pid, c.signal_number);
  const harness::Ending ending = harness::wait_for_end(pid, 3.0, sent);
  expect_ended_by(ending, c);
  EXPECT_LT(ending.wall_seconds, ending_limit_seconds);
}

INSTANTIATE_TEST_SUITE_P(StalledOutput, FullFifoOutput, testing::ValuesIn(stalled_endings),
                         harness::case_name<StalledEnding>);

// `timeout 1 symcheck > full-fifo`, as a user types it: timeout's TERM ends the run, and timeout
// returns with its own code.
TEST(FullFifoOutput, TimeoutReturns) {
  const FullFifo fifo;
  ASSERT_TRUE(fifo.ready());
  const harness::Ending ending = harness::run_command(
      {.argv = {"/usr/bin/timeout", "1", harness::host_program()}}, harness::null_device, fifo.writer(), 5.0);
  ASSERT_FALSE(ending.timed_out) << "timeout did not return";
  EXPECT_EQ(ending.exit_code, 124);
  EXPECT_LT(ending.wall_seconds, 1.0 + ending_limit_seconds);
}

}  // namespace
