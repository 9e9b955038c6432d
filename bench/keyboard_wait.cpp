// The cost of waiting for a key: the CPU time that the keyboard driver uses over a two-second
// key wait in a pseudo-terminal, against a key sent at once; then a few checks of what the host
// keyboard does with the bytes a terminal sends (split sequences, a lone ESC, a long paste, the
// modes, a hang-up).
#include <termios.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "harness/pty_session.h"

namespace {

using namespace std::chrono_literals;
using harness::PtySession;

// The driver in a pseudo-terminal whose size is not reported, with our environment.
std::unique_ptr<PtySession> start_driver(int keys, bool ignore_hang_up = false) {
  harness::SessionOptions options;
  options.program = KEYBOARD_WAIT_DRIVER;
  options.arguments = {std::to_string(keys)};
  if (ignore_hang_up) options.arguments.push_back("ignore-hang-up");
  options.environment = {};
  options.inherit_environment = true;
  options.report_size = false;
  return std::make_unique<PtySession>(options);
}

// Everything the driver writes until it ends, and how it ended.
struct Ending {
  std::string output;
  harness::ExitStatus status;
};

Ending finish(PtySession& child) {
  Ending ending;
  ending.status = child.wait_exit(5s);
  ending.output = child.received();
  return ending;
}

double cpu_ms(const harness::ExitStatus& status) {
  return status.cpu_seconds * 1000;
}

int exit_code(const harness::ExitStatus& status) {
  return status.signal != 0 ? 128 + status.signal : status.exit_code;
}

int failures = 0;

void check(bool ok, const char* what, const std::string& detail = "") {
  const bool show = !ok && !detail.empty();
  std::printf("%s  %s%s%s\n", ok ? "ok  " : "FAIL", what, show ? ": " : "",
              show ? detail.c_str() : "");
  if (!ok) ++failures;
}

// The key words as the driver writes them, then the autowrap that giving the terminal back
// switches on.
std::string keys_of(const std::vector<std::string>& words) {
  std::string all;
  for (const std::string& word : words) all += word + "\r\n";
  return all + "\x1b[?7h";
}

// The driver's whole life, start-up included, with the key sent after the wait given.
double driver_cpu_ms(std::chrono::milliseconds wait) {
  const auto child = start_driver(1);
  std::this_thread::sleep_for(wait);
  child->type("x");
  const Ending ending = finish(*child);
  check(ending.output == keys_of({"78 2D"}), "the key after the wait");
  return cpu_ms(ending.status);
}

void measure_key_wait() {
  constexpr int runs = 5;
  double waiting = 0;
  double at_once = 0;
  for (int k = 0; k < runs; ++k) {
    waiting += driver_cpu_ms(2000ms);
    at_once += driver_cpu_ms(50ms);
  }
  std::printf(
      "driver CPU time, mean of %d runs: %.3f ms with a 2 s key wait, %.3f ms with the "
      "key after 50 ms\n",
      runs, waiting / runs, at_once / runs);
}

void check_split_sequence() {
  const auto child = start_driver(2);
  std::this_thread::sleep_for(100ms);
  child->type("\x1b");
  std::this_thread::sleep_for(10ms);
  child->type("[1;5");
  std::this_thread::sleep_for(10ms);
  child->type("D\x1bO");
  std::this_thread::sleep_for(10ms);
  child->type("P");
  const Ending ending = finish(*child);
  check(ending.output == keys_of({"00 73", "00 3B"}), "sequences split across reads",
        ending.output);
}

void check_lone_escape() {
  const auto child = start_driver(2);
  std::this_thread::sleep_for(100ms);
  child->type("\x1b");
  std::this_thread::sleep_for(200ms);
  child->type("\x1b[");
  std::this_thread::sleep_for(200ms);  // a sequence cut off: dropped
  child->type("A");
  const Ending ending = finish(*child);
  check(ending.output == keys_of({"1B 01", "41 1E"}), "lone ESC and a cut-off sequence",
        ending.output);
}

void check_long_paste() {
  std::string paste;
  std::vector<std::string> expected;
  for (int k = 0; k < 200; ++k) {
    paste += static_cast<char>('a' + k % 26);
    char word[8];
    std::snprintf(word, sizeof word, "%02X", 'a' + k % 26);
    expected.push_back(word);
  }
  paste += "\r\n";
  const auto child = start_driver(201);
  std::this_thread::sleep_for(100ms);
  child->type(paste);
  const Ending ending = finish(*child);
  std::size_t lines = 0;
  bool in_order = true;
  for (std::size_t at = 0, k = 0; at + 7 <= ending.output.size(); at += 7, ++k) {
    if (k < expected.size() && ending.output.compare(at, 2, expected[k]) != 0) in_order = false;
    ++lines;
  }
  check(lines == 201 && in_order && ending.output.compare(200 * 7, 5, "0D 1C") == 0,
        "a paste of 200 characters and CR LF arrives whole", std::to_string(lines) + " keys");
}

void check_modes() {
  const auto child = start_driver(1);
  std::this_thread::sleep_for(200ms);
  const termios during = child->current_modes();
  child->type("q");
  const Ending ending = finish(*child);
  const bool raw = (during.c_lflag & (ICANON | ECHO | IEXTEN)) == 0 && (during.c_lflag & ISIG) &&
                   (during.c_iflag & (ICRNL | IXON | IXOFF)) == 0 &&
                   (during.c_oflag & OPOST) == 0 && during.c_cc[VMIN] == 1 &&
                   during.c_cc[VTIME] == 0 && during.c_cc[VQUIT] == _POSIX_VDISABLE &&
                   during.c_cc[VSUSP] == _POSIX_VDISABLE && during.c_cc[VINTR] == 3;
  check(raw, "console modes while the key is awaited");
  check(ending.output.find("\x1b[?7h") != std::string::npos, "autowrap back on at the end");
  check(exit_code(ending.status) == 0, "driver ends with 0");
}

void check_hang_up() {
  const auto child = start_driver(1, true);
  std::this_thread::sleep_for(200ms);
  child->close_master();
  const auto begun = std::chrono::steady_clock::now();
  const harness::ExitStatus status = child->wait_exit(5s);
  const auto waited = std::chrono::steady_clock::now() - begun;
  check(exit_code(status) == 255, "a terminal that is gone ends the run with 255",
        std::to_string(exit_code(status)));
  check(waited < 1s && cpu_ms(status) < 50, "and at once, without spinning",
        std::to_string(cpu_ms(status)) + " ms CPU");
}

}  // namespace

int main() {
  measure_key_wait();
  check_split_sequence();
  check_lone_escape();
  check_long_paste();
  check_modes();
  check_hang_up();
  return failures == 0 ? 0 : 1;
}
