// The ESC timeout on a pseudo-terminal, from both sides: a lone ESC is the Esc key soon after the
// timeout, and the bytes of a sequence that arrive with pauses shorter than it are still one key.
// Each case runs in a forked child whose standard input and output are the terminal's slave side.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>
#include <thread>

#include "platform/pc/process_facts.h"
#include "platform/keyboard_bios.h"
#include "platform/posix/events.h"
#include "platform/posix/keyboard.h"
#include "harness/case_name.h"

namespace symcheck {
namespace {

using harness::PrintTo;

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Time for the kernel and the scheduler beyond the timeout itself, on a busy machine.
constexpr milliseconds latest_esc{100};

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  _exit(1);
}

void require_key(KeyWord got, KeyWord want, const std::string& what) {
  if (got.character != want.character || got.scan != want.scan) {
    char detail[64];
    std::snprintf(detail, sizeof detail, ": got %02X %02X, wanted %02X %02X", got.character,
                  got.scan, want.character, want.scan);
    fail(what + detail);
  }
}

// A pseudo-terminal on the standard descriptors, with the host keyboard reading it; gives the
// master side.
int keyboard_on_a_terminal() {
  int master = -1;
  int slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) fail("openpty");
  dup2(slave, 0);
  dup2(slave, 1);
  close(slave);
  posix_events_install();
  process_set_console_mode(true);
  posix_keyboard_start();
  return master;
}

void type(int master, const std::string& bytes) {
  if (write(master, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    fail("write to the terminal");
  }
}

[[noreturn]] void lone_esc_in_time() {
  const int master = keyboard_on_a_terminal();
  const Clock::time_point typed = Clock::now();
  type(master, "\x1b");
  require_key(bios_read_key(), {27, 0x01}, "lone ESC");
  const auto waited = std::chrono::duration_cast<milliseconds>(Clock::now() - typed);
  if (waited > latest_esc) fail("Esc came after " + std::to_string(waited.count()) + " ms");
  _exit(0);
}

TEST(EscTimeout, LoneEscIsEscWithinATenthOfASecond) {
  EXPECT_EXIT(lone_esc_in_time(), ::testing::ExitedWithCode(0), "");
}

struct SlowSequence {
  const char* name;
  std::string bytes;
  int pause_ms;  // between each byte and the next
  KeyWord key;
};

// The bytes come from a writer of their own, each the pause after the one before, while the
// reader waits in the key read; a key typed well after the sequence shows that nothing of it
// was left over.
[[noreturn]] void slow_sequence_is_one_key(const SlowSequence& c) {
  const int master = keyboard_on_a_terminal();
  if (fork() == 0) {
    Clock::time_point next = Clock::now();
    for (const char byte : c.bytes) {
      std::this_thread::sleep_until(next);
      next = Clock::now() + milliseconds(c.pause_ms);
      type(master, std::string(1, byte));
    }
    std::this_thread::sleep_for(milliseconds(150));
    type(master, "x");
    _exit(0);
  }
  require_key(bios_read_key(), c.key, c.name);
  require_key(bios_read_key(), {'x', 0x2D}, "the key typed after the sequence");
  int status = 0;
  wait(&status);
  _exit(0);
}

class EscTimeoutPause : public ::testing::TestWithParam<SlowSequence> {};

TEST_P(EscTimeoutPause, LeavesTheSequenceOneKey) {
  EXPECT_EXIT(slow_sequence_is_one_key(GetParam()), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Pauses, EscTimeoutPause,
                         ::testing::Values(SlowSequence{"F5After10ms", "\x1b[15~", 10, {0, 0x3F}},
                                           SlowSequence{"F1After30ms", "\x1bOP", 30, {0, 0x3B}},
                                           SlowSequence{"UpAfter45ms", "\x1b[A", 45, {0, 0x48}}),
                         [](const ::testing::TestParamInfo<SlowSequence>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace symcheck
