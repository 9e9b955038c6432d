// Host events: every signal the process can catch, and what it does. This is the one place that
// installs signal handlers.
//
// What each signal does, in console mode, in plain mode and when passed in ignored, is the one
// table in doc/DEVELOPING.md (Signals in detail); `reactions` below is that table in code.
//
// In console mode on a terminal whose kernel cannot send the interrupt key (not the process's
// controlling terminal, or no interrupt character), the Ctrl-C byte read from it is the same event
// as INT (posix_press_break_key).
//
// The handlers of INT, TERM, HUP, CONT and WINCH only record what arrived and wake a blocked poll
// through a self-pipe; the dispatch runs in ordinary code, at the next key read, DOS call or flush
// of screen output, through the interrupt vector table. INT, TERM and HUP (and a terminal gone)
// also ask the run to end, from which moment output that cannot move is given up after a short
// bound (output.h), so that a stalled terminal or pipe cannot keep the run from its end; a
// program that waits for input again has carried on, and the bound is called off. The others
// cannot wait for ordinary code: they give the terminal back in the handler
// (posix_terminal_give_back, the restore that every way out shares: async-signal-safe, on an
// alternate stack, its own write bounded as well) and then let the signal's default action end
// or stop the process. When the kernel discards a stop (the process group is orphaned, as under
// `sh -c` or as a terminal's own command) the handler comes back at once, and the terminal is
// taken back and repainted just as after a continue. The terminal is only given back and taken in
// the foreground: a run continued in the background (`bg`), or started there (`&`), is stopped
// by the kernel at its take, as any job that sets the terminal's modes there, and takes it once
// continued in the foreground, with the modes the shell has set by then (posix_take_terminal).
//
// A fault is delivered by the kernel even when it is ignored, so the faults keep their handler
// when passed in ignored; it then ignores only the signal that another process sent.
#include "platform/posix/events.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>

#include "platform/dos_services.h"
#include "platform/pc/default_vectors.h"
#include "platform/pc/host_events.h"
#include "platform/posix/output.h"
#include "platform/posix/terminal.h"

namespace symcheck {

namespace {

enum class Reaction : std::uint8_t {
  recorded,  // dispatched in ordinary code
  fault,     // a division through vector 00h; otherwise as `ending`
  ending,    // the terminal given back, then the signal's default action
  stop,      // the terminal given back, the stop, then taken back
  ignored,
};

struct SignalReaction {
  int signal_number;
  Reaction reaction;
};

// Every signal of the table in DEVELOPING.md but the real-time ones, whose numbers are known only
// when the program runs; they are all `ending`.
constexpr SignalReaction reactions[] = {
    {SIGINT, Reaction::recorded},  {SIGTERM, Reaction::recorded},  {SIGHUP, Reaction::recorded},
    {SIGCONT, Reaction::recorded}, {SIGWINCH, Reaction::recorded}, {SIGFPE, Reaction::fault},
    {SIGSEGV, Reaction::fault},    {SIGBUS, Reaction::fault},      {SIGILL, Reaction::fault},
    {SIGTRAP, Reaction::fault},    {SIGSYS, Reaction::fault},      {SIGABRT, Reaction::fault},
    {SIGQUIT, Reaction::ending},   {SIGUSR1, Reaction::ending},    {SIGUSR2, Reaction::ending},
    {SIGALRM, Reaction::ending},   {SIGVTALRM, Reaction::ending},  {SIGPROF, Reaction::ending},
    {SIGXCPU, Reaction::ending},   {SIGXFSZ, Reaction::ending},    {SIGIO, Reaction::ending},
#ifdef SIGPWR
    {SIGPWR, Reaction::ending},
#endif
#ifdef SIGSTKFLT
    {SIGSTKFLT, Reaction::ending},
#endif
    {SIGTSTP, Reaction::stop},     {SIGTTIN, Reaction::stop},      {SIGTTOU, Reaction::stop},
    {SIGPIPE, Reaction::ignored},
};

constexpr std::size_t alternate_stack_size = 64 * 1024;
constexpr int signal_slots = NSIG;

volatile std::sig_atomic_t break_key_seen = 0;
volatile std::sig_atomic_t termination_seen = 0;
volatile std::sig_atomic_t terminal_gone = 0;
volatile std::sig_atomic_t continued = 0;
volatile std::sig_atomic_t repaint_requested = 0;
volatile std::sig_atomic_t terminal_held_before_stop = 0;

// Filled before any handler is installed, read by the handlers.
bool passed_in_ignored[signal_slots];

int wake_pipe[2] = {-1, -1};
bool installed = false;
bool broken_pipe_ignored = false;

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
    case SIGINT:
      break_key_seen = 1;
      posix_output_note_end_requested();
      break;
    case SIGTERM:
    case SIGHUP:
      termination_seen = 1;
      posix_output_note_end_requested();
      break;
    case SIGCONT:
      continued = 1;
      repaint_requested = 1;
      break;
    case SIGWINCH: repaint_requested = 1; break;
    default: break;
  }
  wake();
}

// The handlers run with every signal blocked; the signal raised again is let through alone, so
// that nothing else interrupts the end. For a stop, the call returns once the process continues
// (or at once, when the kernel discards the stop).
void raise_with_default_action(int signal_number) {
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(signal_number, &default_action, nullptr);
  raise(signal_number);
  sigset_t only_this;
  sigemptyset(&only_this);
  sigaddset(&only_this, signal_number);
  sigprocmask(SIG_UNBLOCK, &only_this, nullptr);
}

bool is_arithmetic_fault(const siginfo_t* info) {
#ifdef SI_KERNEL
  if (info->si_code == SI_KERNEL) return false;
#endif
  return info->si_code > 0;
}

// kill(2), sigqueue(3) and their kin give a code of zero or less; a fault of the kernel, above.
bool sent_by_another_process(const siginfo_t* info) {
  return info->si_code <= 0 && info->si_pid != getpid();
}

void on_ending_signal(int signal_number) {
  posix_terminal_give_back();
  raise_with_default_action(signal_number);
}

// A faulting division cannot be resumed: returning from the handler would run it again. So the
// fault goes through vector 00h from here, whose handler ends the process.
void on_fault(int signal_number, siginfo_t* info, void*) {
  if (signal_number == SIGFPE && is_arithmetic_fault(info)) {
    hold_host_events();
    // The program's stop may take a while (its error line, its files): other signals still end
    // or stop it meanwhile.
    sigset_t all_but_this;
    sigfillset(&all_but_this);
    sigdelset(&all_but_this, signal_number);
    sigprocmask(SIG_UNBLOCK, &all_but_this, nullptr);
    raise_divide_fault();
  } else if (passed_in_ignored[signal_number] && sent_by_another_process(info)) {
    return;
  }
  on_ending_signal(signal_number);
}

void install(int signal_number, Reaction reaction);

void note_continued() {
  continued = 1;
  repaint_requested = 1;
  wake();
}

void on_stop_request(int signal_number) {
  const int saved_errno = errno;
  if (posix_terminal_held()) terminal_held_before_stop = 1;
  posix_terminal_give_back();
  raise_with_default_action(signal_number);
  // Continued, or the stop was discarded: the terminal is taken back at once in either case.
  install(signal_number, Reaction::stop);
  note_continued();
  errno = saved_errno;
}

bool inherited_as_ignored(int signal_number) {
  struct sigaction current {};
  sigaction(signal_number, nullptr, &current);
  return (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN;
}

// No SA_RESTART, so that a blocked read(2) or poll(2) returns EINTR and the event is dispatched.
void install(int signal_number, Reaction reaction) {
  struct sigaction action {};
  sigfillset(&action.sa_mask);
  switch (reaction) {
    case Reaction::recorded:
      sigemptyset(&action.sa_mask);
      action.sa_handler = record_event;
      break;
    case Reaction::fault:
      action.sa_sigaction = on_fault;
      // A division runs the program's stop from the handler, on the program's own stack; only
      // the other faults may come from a stack that has run out.
      action.sa_flags = signal_number == SIGFPE ? SA_SIGINFO : SA_SIGINFO | SA_ONSTACK;
      break;
    case Reaction::ending:
      action.sa_handler = on_ending_signal;
      action.sa_flags = SA_ONSTACK;
      break;
    case Reaction::stop:
      action.sa_handler = on_stop_request;
      action.sa_flags = SA_ONSTACK;
      break;
    case Reaction::ignored: action.sa_handler = SIG_IGN; break;
  }
  sigaction(signal_number, &action, nullptr);
}

void install_unless_passed_in_ignored(int signal_number, Reaction reaction) {
  if (signal_number <= 0 || signal_number >= signal_slots) return;
  passed_in_ignored[signal_number] = inherited_as_ignored(signal_number);
  if (passed_in_ignored[signal_number] && reaction != Reaction::fault) return;
  install(signal_number, reaction);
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

bool end_pending() {
  return break_key_seen != 0 || termination_seen != 0 || terminal_gone != 0;
}

// First at every dispatch: a continue takes the terminal back, when the program held it before
// the stop, and an end that is pending is noted again, in case the program's wait for input
// called it off between the signal and its dispatch.
void before_dispatch() {
  if (continued != 0) {
    continued = 0;
    const bool retake = terminal_held_before_stop != 0 || posix_terminal_held();
    terminal_held_before_stop = 0;
    if (retake) posix_take_terminal();
  }
  if (end_pending()) posix_output_note_end_requested();
}

bool take_break_key() {
  if (break_key_seen == 0) return false;
  break_key_seen = 0;
  return true;
}

// A terminal that is gone ends the session as a hang-up does.
bool take_end() {
  if (termination_seen == 0 && terminal_gone == 0) return false;
  termination_seen = 0;
  terminal_gone = 0;
  return true;
}

}  // namespace

const HostEvents host_events = {take_break_key, take_end, before_dispatch};

void posix_events_install() {
  if (installed) return;
  installed = true;
  make_wake_pipe();
  make_alternate_stack();
  for (const SignalReaction& entry : reactions) {
    install_unless_passed_in_ignored(entry.signal_number, entry.reaction);
  }
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
    install_unless_passed_in_ignored(signal_number, Reaction::ending);
  }
}

void posix_press_break_key() {
  break_key_seen = 1;
  posix_output_note_end_requested();
  dispatch_host_events();
}

// A take in the background stops the process until it is continued: then it is tried again,
// which in the foreground reads the modes that the shell set at `fg`, and in the background stops
// once more. A run that a signal is ending does not take the terminal at all, so a job killed in
// the background (TERM, then CONT) ends without touching it.
void posix_take_terminal() {
  while (!end_pending() && posix_terminal_take() == PosixTake::interrupted) {
  }
}

void posix_ignore_broken_pipe() {
  if (broken_pipe_ignored) return;
  broken_pipe_ignored = true;
  install(SIGPIPE, Reaction::ignored);
}

int posix_wake_fd() {
  return wake_pipe[0];
}

void posix_clear_wake() {
  if (wake_pipe[0] < 0) return;
  char drained[64];
  while (read(wake_pipe[0], drained, sizeof drained) > 0) {
  }
}

bool posix_events_pending() {
  return end_pending() || continued != 0 || repaint_requested != 0;
}

void posix_note_terminal_gone() {
  terminal_gone = 1;
  posix_output_note_end_requested();
  wake();
}

void posix_note_waiting_for_input() {
  if (!end_pending()) posix_output_call_off_end();
}

bool posix_take_repaint_request() {
  if (repaint_requested == 0) return false;
  repaint_requested = 0;
  return true;
}

}  // namespace symcheck
