// The cost of waiting for a key: the CPU time that the keyboard driver uses over a two-second
// key wait in a pseudo-terminal, against a key sent at once; then a few checks of what the host
// keyboard does with the bytes a terminal sends (split sequences, a lone ESC, a long paste, the
// modes, a hang-up).
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct Child {
  pid_t pid;
  int master;
};

Child start_driver(int keys, bool ignore_hang_up = false) {
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid < 0) {
    std::perror("forkpty");
    std::exit(2);
  }
  if (pid == 0) {
    const std::string count = std::to_string(keys);
    execl(KEYBOARD_WAIT_DRIVER, KEYBOARD_WAIT_DRIVER, count.c_str(),
          ignore_hang_up ? "ignore-hang-up" : static_cast<char*>(nullptr),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  return {pid, master};
}

void send(const Child& child, const std::string& bytes) {
  if (write(child.master, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    std::perror("write");
  }
}

// Everything the driver writes until it ends (or the master reports the end), and its rusage.
struct Ending {
  std::string output;
  int status;
  rusage usage;
};

Ending finish(const Child& child) {
  Ending ending{};
  char bytes[4096];
  for (;;) {
    pollfd fd{child.master, POLLIN, 0};
    if (poll(&fd, 1, 5000) <= 0) break;
    const ssize_t got = read(child.master, bytes, sizeof bytes);
    if (got <= 0) break;
    ending.output.append(bytes, static_cast<std::size_t>(got));
  }
  wait4(child.pid, &ending.status, 0, &ending.usage);
  close(child.master);
  return ending;
}

double cpu_ms(const rusage& usage) {
  const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

int exit_code(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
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
  Child child = start_driver(1);
  std::this_thread::sleep_for(wait);
  send(child, "x");
  const Ending ending = finish(child);
  check(ending.output == keys_of({"78 2D"}), "the key after the wait");
  return cpu_ms(ending.usage);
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
  Child child = start_driver(2);
  std::this_thread::sleep_for(100ms);
  send(child, "\x1b");
  std::this_thread::sleep_for(10ms);
  send(child, "[1;5");
  std::this_thread::sleep_for(10ms);
  send(child, "D\x1bO");
  std::this_thread::sleep_for(10ms);
  send(child, "P");
  const Ending ending = finish(child);
  check(ending.output == keys_of({"00 73", "00 3B"}), "sequences split across reads",
        ending.output);
}

void check_lone_escape() {
  Child child = start_driver(2);
  std::this_thread::sleep_for(100ms);
  send(child, "\x1b");
  std::this_thread::sleep_for(200ms);
  send(child, "\x1b[");
  std::this_thread::sleep_for(200ms);  // a sequence cut off: dropped
  send(child, "A");
  const Ending ending = finish(child);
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
  Child child = start_driver(201);
  std::this_thread::sleep_for(100ms);
  send(child, paste);
  const Ending ending = finish(child);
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
  Child child = start_driver(1);
  std::this_thread::sleep_for(200ms);
  termios during{};
  tcgetattr(child.master, &during);
  send(child, "q");
  const Ending ending = finish(child);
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
  Child child = start_driver(1, true);
  std::this_thread::sleep_for(200ms);
  close(child.master);
  int status = 0;
  rusage usage{};
  const auto begun = std::chrono::steady_clock::now();
  wait4(child.pid, &status, 0, &usage);
  const auto waited = std::chrono::steady_clock::now() - begun;
  check(exit_code(status) == 255, "a terminal that is gone ends the run with 255",
        std::to_string(exit_code(status)));
  check(waited < 1s && cpu_ms(usage) < 50, "and at once, without spinning",
        std::to_string(cpu_ms(usage)) + " ms CPU");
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
