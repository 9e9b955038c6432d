// The console's control events: the handler runs on a thread of its own, so it records what
// arrived and wakes the main thread, which dispatches it through the interrupt vector table at
// its next DOS call or key wait, as the POSIX form dispatches its signals. Only when the main
// thread is held up in a transfer that no event ends does the handler act itself, and an ending
// whose stop has not ended the process within the system's grace it ends there (control_events.h).
// A fault that cannot wait (a crash) gives the console back in the exception filter.
#include <windows.h>

#include <atomic>

#include "platform/dos_services.h"
#include "platform/pc/default_vectors.h"
#include "platform/pc/host_events.h"
#include "platform/windows/control_events.h"
#include "platform/windows/host.h"

namespace symcheck {

static_assert(control_c_event == CTRL_C_EVENT);
static_assert(control_break_event == CTRL_BREAK_EVENT);
static_assert(control_close_event == CTRL_CLOSE_EVENT);
static_assert(control_logoff_event == CTRL_LOGOFF_EVENT);
static_assert(control_shutdown_event == CTRL_SHUTDOWN_EVENT);

namespace {

// How long a close or logoff event holds the system's end of the process off, while the main
// thread runs the stop: Windows ends the process itself a few seconds after such an event (five
// after a close), and the handler ends it first.
constexpr DWORD ending_grace_ms = 4000;
// How long a console read that Ctrl-C cut short waits for the control handler to record the key:
// the console ends the read before the handler's thread has run.
constexpr DWORD break_key_arrival_ms = 100;

std::atomic<bool> break_key_seen{false};
// Counts every break key, so that a transfer can tell whether one came while it was under way.
std::atomic<std::uint32_t> break_keys{0};
std::atomic<bool> termination_seen{false};
std::atomic<bool> repaint_requested{false};

HANDLE wake_event = nullptr;
HANDLE main_thread = nullptr;
bool installed = false;

// Transfers nest: a handler that a dispatch inside a transfer runs may make transfers of its own,
// and the outer one is still under way when they end.
std::atomic<int> transfers_under_way{0};

// A ReadFile or WriteFile on a pipe or a file waits for no event, and wine cancels no such
// transfer from another thread. So an event that finds the main thread held up in one is acted
// on here, with the main thread suspended, as a signal handler on POSIX acts in the middle of a
// read(2): the stop the vector starts then ends the process from this thread.
void act_for_blocked_main_thread() {
  if (main_thread == nullptr || SuspendThread(main_thread) == static_cast<DWORD>(-1)) return;
  // SuspendThread only asks for the suspension; reading the thread's context waits for it.
  CONTEXT context{};
  context.ContextFlags = CONTEXT_CONTROL;
  GetThreadContext(main_thread, &context);
  if (transfers_under_way.load() > 0) dispatch_host_events();
  ResumeThread(main_thread);
}

void note_event() {
  SetEvent(wake_event);
  act_for_blocked_main_thread();
}

// The calls that take_control_event makes, on the control handler's thread.
struct ControlHandler {
  void note_break_key() {
    break_key_seen = true;
    ++break_keys;
    note_event();
  }
  void note_ending() {
    termination_seen = true;
    note_event();
  }
  void hold_for_the_stop() { Sleep(ending_grace_ms); }
  // The stop is held up on the main thread, perhaps inside a lock that an orderly exit would
  // wait for, so the process ends here and now.
  void end_process(std::uint8_t code) {
    windows_console_give_back();
    TerminateProcess(GetCurrentProcess(), code);
  }
};

BOOL WINAPI on_control_event(DWORD event) {
  ControlHandler handler;
  return take_control_event(handler, event) ? TRUE : FALSE;
}

// A faulting division cannot be resumed, so it goes through vector 00h from here, whose handler
// ends the process. Any other fault ends the process as Windows ends it, with the console given
// back first.
LONG WINAPI on_unhandled_exception(EXCEPTION_POINTERS* exception) {
  const DWORD code = exception->ExceptionRecord->ExceptionCode;
  if (code == EXCEPTION_INT_DIVIDE_BY_ZERO || code == EXCEPTION_INT_OVERFLOW) {
    hold_host_events();
    raise_divide_fault();
  }
  windows_console_give_back();
  return EXCEPTION_CONTINUE_SEARCH;
}

bool take_break_key() {
  return break_key_seen.exchange(false);
}

bool take_end() {
  return termination_seen.exchange(false);
}

}  // namespace

// An event that the control handler recorded while it found the main thread dispatching (and so
// left to it) is taken by the look after the dispatch ends.
const HostEvents host_events = {take_break_key, take_end, nullptr};

void windows_events_install() {
  if (installed) return;
  installed = true;
  wake_event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &main_thread, 0,
                  FALSE, DUPLICATE_SAME_ACCESS);
  SetUnhandledExceptionFilter(on_unhandled_exception);
  SetConsoleCtrlHandler(on_control_event, TRUE);
}

std::uint32_t windows_transfer_begin() {
  const std::uint32_t seen = break_keys;
  ++transfers_under_way;
  return seen;
}

bool windows_transfer_end(std::uint32_t break_keys_at_begin) {
  --transfers_under_way;
  return break_keys != break_keys_at_begin;
}

void windows_await_control_event() {
  if (!break_key_seen && !termination_seen) {
    WaitForSingleObject(wake_event, break_key_arrival_ms);
  }
  dispatch_host_events();
}

HANDLE windows_wake_event() {
  return wake_event;
}

void windows_note_console_gone() {
  termination_seen = true;
}

void windows_note_resize() {
  repaint_requested = true;
}

bool windows_take_repaint_request() {
  return repaint_requested.exchange(false);
}

}  // namespace symcheck
