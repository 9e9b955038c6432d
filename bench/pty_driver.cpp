// Runs one command in a pseudo-terminal of 80 by 25 and reports, one NAME=VALUE a line: the time
// from spawn to the prompt, the bytes it wrote to the terminal in the typical session, whether its
// screen at the final key wait is the expected one, the CPU time it used across a two-second key
// wait, its exit status, and the key-to-echo latency over typed keys (on its first input line,
// taken back one by one, before the session is finished).
//
//   pty_driver [--keys N] [--no-dialogue] PROGRAM [ARGUMENTS...]
//
// With --no-dialogue the command is taken for a plain echo program: only the keys are timed,
// then Ctrl-D ends it.
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "figures/dialogue_session.h"
#include "figures/measure.h"
#include "harness/pty_session.h"

namespace {

using namespace bench;

constexpr double prompt_timeout = 5.0;
constexpr double key_wait_seconds = 2.0;
constexpr double end_timeout = 10.0;

void report_end(const RunResult& end) {
  if (end.timed_out) {
    std::cout << "exit=timed-out\n";
  } else if (WIFEXITED(end.status)) {
    std::cout << "exit=" << WEXITSTATUS(end.status) << "\n";
  } else {
    std::cout << "exit=signal-" << WTERMSIG(end.status) << "\n";
  }
}

void typical_session(const Command& command) {
  PtySession session(console_options(command));
  if (!session.started()) {
    std::cout << "error=cannot-start\n";
    return;
  }
  const std::optional<double> prompt = wait_for_prompt(session, prompt_timeout);
  if (!prompt) {
    std::cout << "prompt=not-seen\n";
    report_end(session.wait_exit(harness::milliseconds_of(end_timeout)));
    return;
  }
  std::cout << "spawn_to_prompt_ms=" << *prompt * 1000 << "\n";
  const bool waiting = type_rows_to_key_wait(session);
  std::cout << "verdicts=" << (waiting ? "seen" : "not-seen") << "\n";
  std::cout << "screen=" << (screen_as_expected(session) ? "as-expected" : "different") << "\n";
  const std::optional<double> before = session.cpu_seconds_so_far();
  const std::optional<long> ticks_before = session.cpu_ticks_so_far();
  const double end = now_seconds() + key_wait_seconds;
  while (now_seconds() < end)
    if (!session.pump(static_cast<int>((end - now_seconds()) * 1000))) usleep(10000);
  const std::optional<double> after = session.cpu_seconds_so_far();
  const std::optional<long> ticks_after = session.cpu_ticks_so_far();
  if (before && after) std::cout << "key_wait_cpu_ms=" << (*after - *before) * 1000 << "\n";
  if (ticks_before && ticks_after)
    std::cout << "key_wait_cpu_ticks=" << *ticks_after - *ticks_before << "\n";
  session.type(" ");
  const RunResult result = session.wait_exit(harness::milliseconds_of(end_timeout));
  std::cout << "bytes=" << session.bytes_received() << "\n";
  std::cout << "lower_bound_bytes=" << console_lower_bound() << "\n";
  report_end(result);
}

void echo_latency(const Command& command, int keys, bool dialogue) {
  PtySession session(console_options(command));
  if (!session.started() || (dialogue && !wait_for_prompt(session, prompt_timeout))) {
    std::cout << "echo=not-ready\n";
    return;
  }
  session.wait_quiet(0.2, 0.05);
  std::vector<double> latency;
  for (int i = 0; i < keys; ++i) {
    const std::optional<double> one =
        time_key_echo(session, echo_key(i), dialogue ? erase_key : backspace_key);
    if (!one) break;
    latency.push_back(*one);
  }
  std::cout << "echo_keys=" << latency.size() << "\n";
  if (!latency.empty()) {
    std::cout << "echo_median_us=" << median(latency) * 1e6 << "\n";
    std::cout << "echo_p90_us=" << percentile(latency, 0.9) * 1e6 << "\n";
  }
  if (dialogue) {
    type_rows_to_key_wait(session);
    session.type(" ");
  } else {
    session.type("\x04");
  }
  session.wait_exit(harness::milliseconds_of(end_timeout));
}

}  // namespace

int main(int argc, char** argv) {
  int keys = 200;
  bool dialogue = true;
  int first = 1;
  for (; first < argc; ++first) {
    const std::string argument = argv[first];
    if (argument == "--keys" && first + 1 < argc) {
      keys = std::stoi(argv[++first]);
    } else if (argument == "--no-dialogue") {
      dialogue = false;
    } else {
      break;
    }
  }
  if (first >= argc) {
    std::cerr << "usage: pty_driver [--keys N] [--no-dialogue] PROGRAM [ARGUMENTS...]\n";
    return 2;
  }
  const Command command{std::vector<std::string>(argv + first, argv + argc), {}};
  if (dialogue) typical_session(command);
  echo_latency(command, keys, dialogue);
  return 0;
}
