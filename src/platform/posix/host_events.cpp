// Host events: signal handlers that only record what arrived and wake a blocked poll through a
// self-pipe, and their dispatch in ordinary code through the interrupt vector table. The crash
// signals and the stop request, which cannot wait for ordinary code, give the terminal back in
// the handler itself.
#include "platform/posix/host_events.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>

#include "platform/default_vectors.h"
#include "platform/dos.h"
#include "platform/posix/keyboard_host.h"
#include "platform/posix/terminal_host.h"
#include "platform/process.h"

namespace symcheck {

namespace {

// The place reported for a divide fault, relative to the first code segment: the host has no code
// places, and offset FFFFh lies beyond any code of the program.
constexpr std::uint16_t divide_fault_offset = 0xFFFF;
constexpr std::uint16_t first_code_segment_paragraphs = 0x10;

constexpr std::size_t alternate_stack_size = 64 * 1024;

volatile std::sig_atomic_t interrupt_key_seen = 0;
volatile std::sig_atomic_t termination_seen = 0;
volatile std::sig_atomic_t terminal_gone = 0;
volatile std::sig_atomic_t divide_fault_seen = 0;
volatile std::sig_atomic_t continued = 0;
volatile std::sig_atomic_t repaint_requested = 0;
volatile std::sig_atomic_t terminal_held_before_stop = 0;

int wake_pipe[2] = {-1, -1};
bool installed = false;
// Set while a dispatched vector runs: the program's handlers make DOS calls of their own, and an
// event that arrives meanwhile must not be dispatched into the middle of them. A handler that
// ends the process leaves it set, so its stop runs to the end undisturbed.
bool dispatching = false;

constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int crash_signals[] = {SIGSEGV, SIGBUS, SIGILL, SIGABRT, SIGQUIT};

alignas(16) char alternate_stack[alternate_stack_size];

void wake() {
  const int saved_errno = errno;
  if (wake_pipe[1] >= 0) {
    const char byte = 0;
    [[maybe_unused]] const ssize_t ignored = write(wake_pipe[1], &byte, 1);
  }
  errno = saved_errno;
}

void record_event(int signal_number) {
  switch (signal_number) {
    case SIGINT: interrupt_key_seen = 1; break;
    case SIGTERM:
    case SIGHUP: termination_seen = 1; break;
    case SIGFPE: divide_fault_seen = 1; break;
    case SIGCONT:
      continued = 1;
      repaint_requested = 1;
      break;
    case SIGWINCH: repaint_requested = 1; break;
    default: break;
  }
  wake();
}

InterruptFrame divide_fault_frame() {
  InterruptFrame frame{};
  frame.return_place.offset = divide_fault_offset;
  frame.return_place.segment =
      static_cast<std::uint16_t>(dos_psp_segment() + first_code_segment_paragraphs);
  return frame;
}

void raise_with_default_action(int signal_number) {
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(signal_number, &default_action, nullptr);
  sigset_t only_this;
  sigemptyset(&only_this);
  sigaddset(&only_this, signal_number);
  raise(signal_number);
  sigprocmask(SIG_UNBLOCK, &only_this, nullptr);
}

bool is_instruction_fault(const siginfo_t* info) {
#ifdef SI_KERNEL
  if (info->si_code == SI_KERNEL) return false;
#endif
  return info->si_code > 0;
}

// A faulting division cannot be resumed: returning from the handler would run it again. So the
// fault goes through vector 00h from here, whose handler ends the process; a sent SIGFPE waits for
// ordinary code like every other event.
void on_divide_fault(int signal_number, siginfo_t* info, void*) {
  if (!is_instruction_fault(info)) {
    record_event(signal_number);
    return;
  }
  dispatching = true;
  InterruptFrame frame = divide_fault_frame();
  dos_get_vector(divide_fault_vector)(frame);
  terminal_give_back();
  raise_with_default_action(signal_number);
}

void install_stop_handler();

void on_stop_request(int signal_number) {
  const int saved_errno = errno;
  if (terminal_held()) terminal_held_before_stop = 1;
  terminal_give_back();
  raise_with_default_action(signal_number);
  // Here the process has been continued.
  install_stop_handler();
  errno = saved_errno;
}

void on_crash(int signal_number) {
  terminal_give_back();
  raise_with_default_action(signal_number);
}

bool inherited_as_ignored(int signal_number) {
  struct sigaction current {};
  sigaction(signal_number, nullptr, &current);
  return (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN;
}

// No SA_RESTART, so that a blocked read(2) or poll(2) returns EINTR and the event is dispatched.
void install(int signal_number, void (*handler)(int), int flags = 0) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
}

void install_stop_handler() {
  install(SIGTSTP, on_stop_request);
}

void install_divide_fault_handler() {
  struct sigaction action {};
  action.sa_sigaction = on_divide_fault;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  sigaction(SIGFPE, &action, nullptr);
}

// A process started with a standard handle closed would otherwise get the pipe in its place,
// and the program would read its own wake-ups as input.
int above_standard_handles(int fd) {
  constexpr int first_free_handle = 3;
  if (fd >= first_free_handle) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, first_free_handle);
  close(fd);
  return moved;
}

void make_wake_pipe() {
#if SYMCHECK_HOST_HAS_PIPE2
  // Both flags in the one call that makes the pipe.
  if (pipe2(wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0) {
    wake_pipe[0] = wake_pipe[1] = -1;
    return;
  }
  for (int& end : wake_pipe) end = above_standard_handles(end);
#else
  if (pipe(wake_pipe) != 0) {
    wake_pipe[0] = wake_pipe[1] = -1;
    return;
  }
  for (int& end : wake_pipe) {
    end = above_standard_handles(end);
    fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
    fcntl(end, F_SETFD, fcntl(end, F_GETFD) | FD_CLOEXEC);
  }
#endif
}

void make_alternate_stack() {
  stack_t stack{};
  stack.ss_sp = alternate_stack;
  stack.ss_size = sizeof alternate_stack;
  stack.ss_flags = 0;
  sigaltstack(&stack, nullptr);
}

void call_vector(std::uint8_t number, InterruptFrame frame = {}) {
  dos_get_vector(number)(frame);
}

// With the program's Ctrl-Break handler in vector 1Bh the key is a Ctrl-Break, as the keyboard
// services raise it, and leaves the key word 0/0 behind; otherwise DOS notices a Ctrl-C.
void dispatch_interrupt_key() {
  if (dos_get_vector(ctrl_break_vector) != platform_default_vector(ctrl_break_vector)) {
    call_vector(ctrl_break_vector);
    host_keyboard_post({0, 0});
  } else {
    call_vector(ctrl_c_vector);
  }
}

void dispatch_continue() {
  const bool retake = terminal_held_before_stop != 0 || terminal_held();
  terminal_held_before_stop = 0;
  if (retake) terminal_take();
}

}  // namespace

void host_events_install() {
  if (installed) return;
  installed = true;
  make_wake_pipe();
  make_alternate_stack();
  // A signal that the invoking shell set to be ignored (nohup, a background job) stays ignored.
  for (const int signal_number : ending_signals) {
    if (!inherited_as_ignored(signal_number)) install(signal_number, record_event);
  }
  install(SIGWINCH, record_event);
  install(SIGCONT, record_event);
  install_divide_fault_handler();
  if (!inherited_as_ignored(SIGTSTP)) install_stop_handler();
  for (const int signal_number : crash_signals) {
    install(signal_number, on_crash, SA_ONSTACK | SA_RESETHAND | SA_NODEFER);
  }
  install(SIGPIPE, SIG_IGN);
}

void host_dispatch_pending_events() {
  if (dispatching) return;
  dispatching = true;
  if (continued != 0) {
    continued = 0;
    dispatch_continue();
  }
  if (interrupt_key_seen != 0) {
    interrupt_key_seen = 0;
    dispatch_interrupt_key();
  }
  if (termination_seen != 0 || terminal_gone != 0) {
    termination_seen = 0;
    terminal_gone = 0;
    call_vector(ctrl_c_vector);
  }
  if (divide_fault_seen != 0) {
    divide_fault_seen = 0;
    call_vector(divide_fault_vector, divide_fault_frame());
  }
  dispatching = false;
}

int host_wake_fd() {
  return wake_pipe[0];
}

void host_clear_wake() {
  if (wake_pipe[0] < 0) return;
  char drained[64];
  while (read(wake_pipe[0], drained, sizeof drained) > 0) {
  }
}

void host_note_terminal_gone() {
  terminal_gone = 1;
  wake();
}

bool host_take_repaint_request() {
  if (repaint_requested == 0) return false;
  repaint_requested = 0;
  return true;
}

}  // namespace symcheck
