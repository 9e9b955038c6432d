// Host events dispatched through the vector table: in forked children, since they install signal
// handlers and the handlers they dispatch end the process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/pc/process_facts.h"
#include "platform/dos_services.h"
#include "platform/posix/events.h"
#include "platform/posix/video.h"
#include "platform/process.h"
#include "platform/video_bios.h"
#include "harness/case_name.h"

namespace symcheck {
namespace {

using harness::PrintTo;

constexpr int ctrl_c_exit = 77;
constexpr int divide_fault_exit = 78;

[[noreturn]] void end_as_ctrl_c(InterruptFrame&) {
  _exit(ctrl_c_exit);
}

// Waits (up to a second) until the process sleeps in the kernel, i.e. is blocked in a call.
void wait_until_blocked(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
  for (int attempt = 0; attempt < 1000; ++attempt) {
    if (FILE* stat = std::fopen(path, "r")) {
      char state = '?';
      const int fields = std::fscanf(stat, "%*d (%*[^)]) %c", &state);
      std::fclose(stat);
      if (fields == 1 && state == 'S') return;
    }
    usleep(1000);
  }
}

// A helper process that sends the signal once this process is blocked.
void signal_me_when_blocked(int signal_number) {
  const pid_t me = getpid();
  if (fork() == 0) {
    wait_until_blocked(me);
    kill(me, signal_number);
    _exit(0);
  }
}

[[noreturn]] void block_in_read_until(int signal_number, bool program_handler) {
  posix_events_install();
  if (program_handler) dos_set_vector(0x23, end_as_ctrl_c);
  int ends[2];
  if (pipe(ends) != 0) _exit(2);
  signal_me_when_blocked(signal_number);
  std::uint8_t buffer[16];
  dos_read(static_cast<std::uint16_t>(ends[0]), buffer, sizeof buffer);
  _exit(1);
}

struct BlockedReadCase {
  const char* name;
  int signal_number;
  bool program_handler;
  int exit_code;
};

class SignalWhileBlockedInRead : public ::testing::TestWithParam<BlockedReadCase> {};

TEST_P(SignalWhileBlockedInRead, DispatchesVector23) {
  const BlockedReadCase& c = GetParam();
  EXPECT_EXIT(block_in_read_until(c.signal_number, c.program_handler),
              ::testing::ExitedWithCode(c.exit_code), "");
}

INSTANTIATE_TEST_SUITE_P(
    Signals, SignalWhileBlockedInRead,
    ::testing::Values(BlockedReadCase{"TermProgramHandler", SIGTERM, true, ctrl_c_exit},
                      BlockedReadCase{"HangUpProgramHandler", SIGHUP, true, ctrl_c_exit},
                      BlockedReadCase{"InterruptKeyProgramHandler", SIGINT, true, ctrl_c_exit},
                      BlockedReadCase{"TermDefaultHandler", SIGTERM, false, 255}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The descriptors a read reaches a blocking wait on by different ways: a pipe after its bytes
// came in one full read, a pipe that the shell left non-blocking, and a terminal.
enum class Source { pipe_after_full_read, non_blocking_pipe, terminal };

int descriptor_to_block_on(Source source) {
  int ends[2];
  switch (source) {
    case Source::pipe_after_full_read: {
      if (pipe(ends) != 0) _exit(2);
      std::uint8_t buffer[16] = {};
      if (write(ends[1], buffer, sizeof buffer) != sizeof buffer) _exit(3);
      const DosResult full = dos_read(static_cast<std::uint16_t>(ends[0]), buffer, sizeof buffer);
      if (full.carry || full.value != sizeof buffer) _exit(4);
      return ends[0];
    }
    case Source::non_blocking_pipe:
      if (pipe(ends) != 0) _exit(2);
      fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK);
      return ends[0];
    case Source::terminal: {
      const int controller = posix_openpt(O_RDWR | O_NOCTTY);
      if (controller < 0 || grantpt(controller) != 0 || unlockpt(controller) != 0) _exit(2);
      const int terminal = open(ptsname(controller), O_RDWR | O_NOCTTY);
      if (terminal < 0) _exit(3);
      return terminal;
    }
  }
  _exit(2);
}

[[noreturn]] void block_on_until_terminated(Source source) {
  posix_events_install();
  dos_set_vector(0x23, end_as_ctrl_c);
  const int fd = descriptor_to_block_on(source);
  signal_me_when_blocked(SIGTERM);
  std::uint8_t buffer[16];
  dos_read(static_cast<std::uint16_t>(fd), buffer, sizeof buffer);
  _exit(1);
}

class SignalWhileBlockedOn : public ::testing::TestWithParam<Source> {};

TEST_P(SignalWhileBlockedOn, DispatchesVector23) {
  EXPECT_EXIT(block_on_until_terminated(GetParam()), ::testing::ExitedWithCode(ctrl_c_exit), "");
}

INSTANTIATE_TEST_SUITE_P(Descriptors, SignalWhileBlockedOn,
                         ::testing::Values(Source::pipe_after_full_read, Source::non_blocking_pipe,
                                           Source::terminal),
                         [](const auto& param_info) {
                           switch (param_info.param) {
                             case Source::pipe_after_full_read: return "PipeAfterFullRead";
                             case Source::non_blocking_pipe: return "NonBlockingPipe";
                             case Source::terminal: return "Terminal";
                           }
                           return "";
                         });

// A resize during a blocked read does not fail the read, and asks for one repaint.
[[noreturn]] void read_through_a_resize() {
  posix_events_install();
  int ends[2];
  if (pipe(ends) != 0) _exit(2);
  const pid_t me = getpid();
  if (fork() == 0) {
    wait_until_blocked(me);
    kill(me, SIGWINCH);
    usleep(10 * 1000);
    [[maybe_unused]] const ssize_t ignored = write(ends[1], "ok", 2);
    _exit(0);
  }
  std::uint8_t buffer[16];
  const DosResult result = dos_read(static_cast<std::uint16_t>(ends[0]), buffer, sizeof buffer);
  if (result.carry || result.value != 2) _exit(3);
  if (!posix_take_repaint_request()) _exit(4);
  if (posix_take_repaint_request()) _exit(5);
  _exit(0);
}

TEST(HostEvents, ResizeDuringAReadAsksForOneRepaint) {
  EXPECT_EXIT(read_through_a_resize(), ::testing::ExitedWithCode(0), "");
}

bool ctrl_break_seen = false;
void note_ctrl_break(InterruptFrame&) {
  ctrl_break_seen = true;
}

// With the program's Ctrl-Break handler in vector 1Bh, the interrupt key is a Ctrl-Break only.
[[noreturn]] void interrupt_key_with_ctrl_break_handler() {
  posix_events_install();
  dos_set_vector(0x23, end_as_ctrl_c);
  dos_set_vector(0x1B, note_ctrl_break);
  raise(SIGINT);
  if (ctrl_break_seen) _exit(2);  // dispatched inside the signal handler
  dos_device_information(1);
  _exit(ctrl_break_seen ? 0 : 3);
}

TEST(HostEvents, InterruptKeyGoesToTheCtrlBreakHandlerAtTheNextDosCall) {
  EXPECT_EXIT(interrupt_key_with_ctrl_break_handler(), ::testing::ExitedWithCode(0), "");
}

// The end of a direct write (the cursor's low byte) is a flush of screen output: a break that came
// before it is dispatched there, not only at the next key read or DOS call.
[[noreturn]] void interrupt_key_before_the_end_of_a_direct_write() {
  posix_events_install();
  posix_display_start();
  dos_set_vector(0x23, end_as_ctrl_c);
  dos_set_vector(0x1B, note_ctrl_break);
  const std::uint16_t index_port = bda_read_word(0x63);
  raise(SIGINT);
  port_out(index_port, 0x0E);
  port_out(index_port + 1, 0);
  if (ctrl_break_seen) _exit(2);  // the cursor's high byte alone is no flush
  port_out(index_port, 0x0F);
  port_out(index_port + 1, 0);
  _exit(ctrl_break_seen ? 0 : 3);
}

TEST(HostEvents, InterruptKeyIsDispatchedAtTheFlushOfADirectWrite) {
  EXPECT_EXIT(interrupt_key_before_the_end_of_a_direct_write(), ::testing::ExitedWithCode(0), "");
}

[[noreturn]] void terminal_gone_at_next_call() {
  posix_events_install();
  dos_set_vector(0x23, end_as_ctrl_c);
  posix_note_terminal_gone();
  dos_device_information(1);
  _exit(1);
}

TEST(HostEvents, GoneTerminalIsACtrlCAtTheNextDosCall) {
  EXPECT_EXIT(terminal_gone_at_next_call(), ::testing::ExitedWithCode(ctrl_c_exit), "");
}

// The divide-fault handler checks the place it is given: FFFF within the first code segment.
void check_divide_fault_place(InterruptFrame& frame) {
  const bool place_right =
      frame.return_place.offset == 0xFFFF && frame.return_place.segment == dos_psp_segment() + 0x10;
  _exit(place_right ? divide_fault_exit : 1);
}

// A SIGFPE that a process sends is no division: the terminal is given back and the signal ends
// the process, and vector 00h is never called.
[[noreturn]] void sent_divide_fault() {
  posix_events_install();
  dos_set_vector(0x00, check_divide_fault_place);
  raise(SIGFPE);
  dos_device_information(1);
  _exit(2);
}

TEST(HostEvents, SentDivideFaultEndsByTheSignalWithoutVector00) {
  EXPECT_EXIT(sent_divide_fault(), ::testing::KilledBySignal(SIGFPE), "");
}

#if defined(__x86_64__) || defined(__i386__)
volatile int dividend = 7;
volatile int divisor = 0;

__attribute__((noinline, no_sanitize("undefined"))) int divide_by(int value) {
  return dividend / value;
}

[[noreturn]] void real_divide_fault() {
  posix_events_install();
  dos_set_vector(0x00, check_divide_fault_place);
  const int quotient = divide_by(divisor);
  _exit(quotient == 0 ? 2 : 3);
}

TEST(HostEvents, RealDivideFaultGoesThroughVector00AtOnce) {
  EXPECT_EXIT(real_divide_fault(), ::testing::ExitedWithCode(divide_fault_exit), "");
}
#endif

// A signal whose default action ends the process still ends it by that signal, through the
// handler that gives the terminal back first.
[[noreturn]] void end_by(int signal_number) {
  const rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  posix_events_install();
  raise(signal_number);
  _exit(1);
}

class EndingSignal : public ::testing::TestWithParam<int> {};

TEST_P(EndingSignal, EndsTheProcessByTheSameSignal) {
  EXPECT_EXIT(end_by(GetParam()), ::testing::KilledBySignal(GetParam()), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal,
                         ::testing::Values(SIGSEGV, SIGBUS, SIGILL, SIGABRT, SIGQUIT, SIGTRAP,
                                           SIGSYS, SIGUSR1, SIGALRM, SIGXCPU),
                         [](const auto& param_info) {
                           return std::string(sigabbrev_np(param_info.param));
                         });

TEST(HostEvents, RealTimeSignalEndsTheProcessByTheSameSignal) {
  EXPECT_EXIT(end_by(SIGRTMIN + 1), ::testing::KilledBySignal(SIGRTMIN + 1), "");
}

// Sends the signal from another process and returns once it has been delivered here.
void signal_from_another_process(int signal_number) {
  const pid_t me = getpid();
  const pid_t sender = fork();
  if (sender == 0) {
    kill(me, signal_number);
    _exit(0);
  }
  waitpid(sender, nullptr, 0);
}

enum class Origin : std::uint8_t { another_process, fault };

struct PassedInIgnoredCase {
  const char* name;
  int signal_number;
  Origin source;
  int exit_code;  // -1: killed by the signal
};

#if defined(__x86_64__) || defined(__i386__)
int* volatile nowhere = nullptr;

__attribute__((noinline, no_sanitize("undefined", "address"))) int read_nowhere() {
  return *static_cast<volatile int*>(nowhere);
}
#endif

void make_the_fault(int signal_number) {
#if defined(__x86_64__) || defined(__i386__)
  if (signal_number == SIGFPE) static_cast<void>(divide_by(divisor));
  if (signal_number == SIGSEGV) static_cast<void>(read_nowhere());
#else
  static_cast<void>(signal_number);
#endif
}

// A signal ignored by whoever started the process stays ignored when another process sends it;
// a fault is delivered all the same, and is met as it always is.
[[noreturn]] void with_the_signal_passed_in_ignored(const PassedInIgnoredCase& c) {
  const rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  signal(c.signal_number, SIG_IGN);
  posix_events_install();
  dos_set_vector(0x00, check_divide_fault_place);
  dos_set_vector(0x23, end_as_ctrl_c);
  if (c.source == Origin::fault) {
    make_the_fault(c.signal_number);
  } else {
    signal_from_another_process(c.signal_number);
  }
  dos_device_information(1);
  _exit(0);
}

class PassedInIgnored : public ::testing::TestWithParam<PassedInIgnoredCase> {};

TEST_P(PassedInIgnored, StaysIgnoredButAFaultIsMet) {
  const PassedInIgnoredCase& c = GetParam();
#if !defined(__x86_64__) && !defined(__i386__)
  if (c.source == Origin::fault) GTEST_SKIP() << "no known fault on this machine";
#endif
  if (c.exit_code < 0) {
    EXPECT_EXIT(with_the_signal_passed_in_ignored(c), ::testing::KilledBySignal(c.signal_number),
                "");
  } else {
    EXPECT_EXIT(with_the_signal_passed_in_ignored(c), ::testing::ExitedWithCode(c.exit_code), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Signals, PassedInIgnored,
    ::testing::Values(PassedInIgnoredCase{"Quit", SIGQUIT, Origin::another_process, 0},
                      PassedInIgnoredCase{"Interrupt", SIGINT, Origin::another_process, 0},
                      PassedInIgnoredCase{"Term", SIGTERM, Origin::another_process, 0},
                      PassedInIgnoredCase{"User1", SIGUSR1, Origin::another_process, 0},
                      PassedInIgnoredCase{"Stop", SIGTSTP, Origin::another_process, 0},
                      PassedInIgnoredCase{"SentDivide", SIGFPE, Origin::another_process, 0},
                      PassedInIgnoredCase{"SentSegv", SIGSEGV, Origin::another_process, 0},
                      PassedInIgnoredCase{"RealDivide", SIGFPE, Origin::fault, divide_fault_exit},
                      PassedInIgnoredCase{"RealSegv", SIGSEGV, Origin::fault, -1}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(HostEvents, BrokenPipeSignalIsIgnored) {
  EXPECT_EXIT(
      {
        posix_events_install();
        raise(SIGPIPE);
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// The stop request stops the process and, once it is continued, is in force again, and the
// continue asks for a repaint.
TEST(HostEvents, StopRequestStopsAndComesBack) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A group of its own that is not orphaned, so that the kernel does not discard the stop.
    setpgid(0, 0);
    posix_events_install();
    raise(SIGTSTP);
    struct sigaction current {};
    sigaction(SIGTSTP, nullptr, &current);
    if (current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN) _exit(2);
    _exit(posix_take_repaint_request() ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status));
  EXPECT_EQ(WSTOPSIG(status), SIGTSTP);
  kill(child, SIGCONT);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// In a session of its own the process group is orphaned and the kernel discards the stop: the
// handler comes back at once, and the program is asked to take the terminal back and repaint.
TEST(HostEvents, DiscardedStopAsksForTheRepaintAtOnce) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setsid();
    posix_events_install();
    if (posix_take_repaint_request()) _exit(2);
    raise(SIGTSTP);
    _exit(posix_take_repaint_request() ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFEXITED(status)) << "stopped: " << WIFSTOPPED(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace symcheck
