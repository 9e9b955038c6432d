// The console soak: runs of the built program in a pseudo-terminal, with libvterm as the
// terminal. The matrix is typed amid escape sequences the line editor must ignore, with resizes,
// stops and continues and stray signals between the keys, and each run ends in a way chosen at
// random: the final key, a malformed number, Ctrl-C, an ending signal, a crash signal, a SIGFPE
// sent from outside, or a terminal that goes away. Every run must end that way, within the time
// limit, without spinning, and with the terminal's modes as they were.
//
//   console_soak [--runs N] [--seed S] [--run K]
//
// Each run draws from a generator of its own, seeded from S and its number, so --run K replays
// run K of seed S alone.
#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "harness/dialogue.h"
#include "harness/pty_session.h"

namespace {

using harness::dialogue::Cells;
using harness::dialogue::order;
using Clock = std::chrono::steady_clock;

enum class Ending {
  final_key,
  malformed_number,
  ctrl_c,
  ending_signal,
  crash_signal,
  sent_fpe,
  terminal_gone
};
constexpr const char* ending_names[] = {"final key",     "malformed number", "Ctrl-C",
                                        "ending signal", "crash signal",     "sent SIGFPE",
                                        "terminal gone"};
constexpr int ending_count = 7;

constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int crash_signals[] = {SIGSEGV, SIGBUS, SIGILL, SIGABRT, SIGQUIT};
// Signals the program has no business ending on.
constexpr int harmless_signals[] = {SIGWINCH, SIGCONT, SIGCHLD, SIGURG};

// Keys the line editor ignores, as terminals send them, and sequences no key sends: all of them
// must leave the typed line as it is.
const char* const noise[] = {
    "\x1b[A",      "\x1bOB",   "\x1b[1;5C",        "\x1b[D",    "\x1b[H",    "\x1bOH",
    "\x1b[1~",     "\x1b[7~",  "\x1b[F",           "\x1b[4~",   "\x1bOP",    "\x1b[11~",
    "\x1b[[A",     "\x1b[15~", "\x1b[24~",         "\x1b[2~",   "\x1b[3~",   "\x1b[5~",
    "\x1b[6~",     "\x1b[Z",   "\x1b[?25h",        "\x1b[200~", "\x1b[201~", "\x1b[38;5;1m",
    "\x1b[1;2;3A", "\x1bO5A",  "\x1b[>0c",         "\x1bx",     "\t",        "\x1a",
    "\x1c",        "\x1b\x09", "\x1b[12;34;56;78~"};

// Alt forms for which the PC has no key word, terminal replies and other string controls: none of
// them is a key to the line editor either.
const char* const not_keys[] = {
    "\x1b\x1b[A",
    "\x1b[1;3A",
    "\x1b[1;5A",
    "\x1b\r",
    "\x1b;",
    "\x1bP>|tmux 3.3a\x1b\\",
    "\x1b]11;rgb:0000/0000/0000\x07",
    "\x1b]10;rgb:ffff/ffff/ffff\x1b\\",
    "\x1b_Gi=1;OK\x1b\\",
    "\x1b^pm\x1b\\",
};

// Pasted glyphs of control codes, no keys either in a UTF-8 locale. In the C locale each of their
// bytes is a character of its own, as every byte above 127 is there, so they are pasted only in
// UTF-8.
const char* const control_code_glyphs[] = {
    "\xe2\x98\xba",  // ☺, code 1
    "\xe2\x99\xaa",  // ♪, code 13
    "\xe2\x97\x98",  // ◘, code 8
    "\xe2\x86\x90",  // ←, code 27
};

struct Options {
  long runs = 200;
  std::uint64_t seed = 0;
  long only_run = 0;  // 0: all of them
};

class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}
  bool maybe(double p) { return std::bernoulli_distribution(p)(engine_); }
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  template <typename T, std::size_t N>
  const T& pick(const T (&items)[N]) {
    return items[static_cast<std::size_t>(between(0, static_cast<int>(N) - 1))];
  }

 private:
  std::mt19937_64 engine_;
};

struct Plan {
  bool c_locale;  // LANG=C rather than C.UTF-8
  Cells cells;
  int rows;
  int columns;
  bool job_control;
  Ending ending;
  int signal_number;                // of an ending by signal
  std::size_t ending_piece;         // the piece after which an ending other than the key comes
  int malformed_row;                // 1 to 4, for a malformed number
  std::vector<std::string> pieces;  // the typing: a key or a sequence to a write
  std::vector<std::string> lines;   // what each typed line shows
};

Plan make_plan(Random& random) {
  Plan plan{};
  plan.c_locale = random.maybe(0.2);
  const bool symmetric = random.maybe(0.5);
  for (int r = 0; r < order; ++r) {
    for (int c = 0; c < order; ++c) {
      plan.cells[r * order + c] = (symmetric && c < r)
                                      ? plan.cells[c * order + r]
                                      : static_cast<std::int16_t>(random.between(-99, 999));
    }
  }
  plan.rows = random.maybe(0.6) ? random.between(16, 50) : random.between(5, 15);
  plan.columns = random.between(20, 160);
  plan.job_control = random.maybe(0.4);
  plan.ending = random.maybe(0.35) ? Ending::final_key
                                   : static_cast<Ending>(random.between(1, ending_count - 1));
  plan.malformed_row = random.between(1, order);
  if (plan.ending == Ending::ending_signal) plan.signal_number = random.pick(ending_signals);
  if (plan.ending == Ending::crash_signal) plan.signal_number = random.pick(crash_signals);

  for (int row = 1; row <= order; ++row) {
    std::string line;
    for (int column = 1; column <= order; ++column) {
      if (column > 1) line += ' ';
      if (plan.ending == Ending::malformed_number && row == plan.malformed_row && column == 2) {
        line += "12a";
      } else {
        line += std::to_string(plan.cells[(row - 1) * order + (column - 1)]);
      }
    }
    plan.lines.push_back(line);
    for (const char character : line) {
      if (random.maybe(0.25)) plan.pieces.push_back(random.pick(noise));
      if (random.maybe(0.05)) plan.pieces.push_back(random.pick(not_keys));
      if (!plan.c_locale && random.maybe(0.02)) {
        plan.pieces.push_back(random.pick(control_code_glyphs));
      }
      // A character typed by mistake and taken back.
      if (random.maybe(0.03)) plan.pieces.push_back("q\x7f");
      plan.pieces.push_back(std::string(1, character));
    }
    static const char* const line_ends[] = {"\r", "\n", "\r\n"};
    plan.pieces.push_back(random.pick(line_ends));
    // The read of the malformed number ends the run once its line is given.
    if (plan.ending == Ending::malformed_number && row == plan.malformed_row) {
      plan.ending_piece = plan.pieces.size() - 1;
    }
  }
  if (plan.ending != Ending::malformed_number) {
    plan.ending_piece =
        static_cast<std::size_t>(random.between(0, static_cast<int>(plan.pieces.size()) - 1));
  }
  return plan;
}

struct Verdict {
  std::string fault;
  bool checked_screen = false;
  std::string events;  // what was done to the program besides the typing, for the report
};

double children_cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
         usage.ru_stime.tv_usec / 1e6;
}

std::vector<std::string> last_rows(const harness::PtySession& session, int rows, int count) {
  int last = rows - 1;
  while (last > 0 && session.row(last).empty()) --last;
  std::vector<std::string> found;
  for (int r = last - count + 1; r <= last; ++r) found.push_back(r >= 0 ? session.row(r) : "");
  return found;
}

// The screen's rows run together at their full width, so that a line wrapped on a narrow
// terminal is found whole, the blank it wrapped after included.
std::string unwrapped(const harness::PtySession& session) {
  const harness::Screen& screen = session.screen();
  std::string text;
  for (int r = 0; r < screen.rows(); ++r) {
    std::string row = session.row(r);
    row.resize(static_cast<std::size_t>(screen.columns()), ' ');
    text += row;
  }
  return text;
}

// Stops the program and lets it go on; the terminal must be given back while it is stopped and
// taken again after.
std::string stop_and_continue(harness::PtySession& session) {
  session.send_signal(SIGTSTP);
  if (!session.wait_stopped()) return "did not stop at SIGTSTP";
  if (!session.modes_equal_start()) {
    const termios now = session.current_modes();
    char modes[160];
    std::snprintf(modes, sizeof modes, " (lflag %o iflag %o oflag %o; after a while: %s)",
                  now.c_lflag, now.c_iflag, now.c_oflag,
                  (session.settle(std::chrono::milliseconds(300)), session.modes_equal_start())
                      ? "given back"
                      : "still held");
    return std::string("stopped without giving the terminal back") + modes;
  }
  session.send_signal(SIGCONT);
  if (!session.wait_until([&] { return !session.modes_equal_start(); })) {
    return "did not take the terminal again after SIGCONT";
  }
  return "";
}

Verdict run_once(const Plan& plan, Random& random, bool& resized) {
  harness::SessionOptions options;
  options.rows = plan.rows;
  options.columns = plan.columns;
  options.job_control = plan.job_control;
  if (plan.c_locale) options.environment = {"TERM=xterm", "LANG=C"};
  harness::PtySession session(options);
  Verdict verdict;
  // The prompt's start: a narrow terminal wraps the rest of it.
  if (!session.wait_for_text(std::string(harness::dialogue::prompt).substr(0, 7))) {
    verdict.fault = "no prompt";
    return verdict;
  }

  const bool ends_early = plan.ending != Ending::final_key;
  for (std::size_t k = 0; k < plan.pieces.size(); ++k) {
    session.type(plan.pieces[k]);
    if (ends_early && k == plan.ending_piece) break;
    if (random.maybe(0.1)) session.settle(std::chrono::milliseconds(random.between(1, 20)));
    if (random.maybe(0.004)) {
      session.resize(random.between(5, 50), random.between(20, 160));
      resized = true;
      verdict.events += " resize";
    }
    if (random.maybe(0.02)) {
      const int harmless = random.pick(harmless_signals);
      session.send_signal(harmless);
      verdict.events += " signal " + std::to_string(harmless);
    }
    if (plan.job_control && random.maybe(0.015)) {
      verdict.events += " TSTP+CONT";
      verdict.fault = stop_and_continue(session);
      if (!verdict.fault.empty()) return verdict;
    }
  }

  switch (plan.ending) {
    case Ending::final_key: {
      const std::vector<std::string> verdicts = {harness::dialogue::verdict_text(plan.cells, 1),
                                                 harness::dialogue::verdict_text(plan.cells, 2),
                                                 harness::dialogue::verdict_text(plan.cells, 3)};
      // After a resize the program keeps the size it started with, so the verdicts may lie
      // beyond what the terminal shows; a quiet spell then says the program has caught up.
      if (resized) {
        session.settle(std::chrono::milliseconds(400));
      } else if (!session.wait_until(
                     [&] { return last_rows(session, plan.rows, 3) == verdicts; })) {
        verdict.fault = "the verdicts never showed";
        return verdict;
      }
      static const char* const final_keys[] = {" ", "x", "\x1b[A", "\x1bOP", "\x1b", "\r"};
      const std::string key = random.pick(final_keys);
      session.type(key);
      break;
    }
    case Ending::malformed_number: break;
    case Ending::ctrl_c:
      // A repaint just before, while keys still wait in the terminal's queue, is what once
      // left the program blocked in a read that the interrupt key had emptied.
      if (random.maybe(0.5)) session.send_signal(SIGWINCH);
      session.type("\x03");
      break;
    case Ending::ending_signal:
    case Ending::crash_signal: session.send_signal(plan.signal_number); break;
    case Ending::sent_fpe: session.send_signal(SIGFPE); break;
    case Ending::terminal_gone: session.close_master(); break;
  }

  const harness::ExitStatus status = session.wait_exit();
  if (status.timed_out) {
    verdict.fault = "no end within the time limit";
    return verdict;
  }
  char got[64];
  std::snprintf(got, sizeof got, "exit %d, signal %d", status.exit_code, status.signal);
  auto expect_exit = [&](int code) {
    if (status.exit_code != code)
      verdict.fault = "expected exit " + std::to_string(code) + ", " + got;
  };
  switch (plan.ending) {
    case Ending::final_key: {
      expect_exit(0);
      // Without a resize a tall enough screen shows the whole dialogue as it was typed.
      if (verdict.fault.empty() && !resized && plan.rows >= 16 && plan.columns >= 40) {
        std::vector<std::string> rows = {harness::dialogue::prompt};
        rows.insert(rows.end(), plan.lines.begin(), plan.lines.end());
        rows.push_back("");
        for (int r = 1; r <= order; ++r) rows.push_back(harness::dialogue::echo_row(plan.cells, r));
        rows.push_back("");
        for (int pass = 1; pass <= 3; ++pass) {
          rows.push_back(harness::dialogue::verdict_text(plan.cells, pass));
        }
        for (std::size_t r = 0; r < rows.size(); ++r) {
          if (session.row(static_cast<int>(r)) != rows[r]) {
            verdict.fault = "row " + std::to_string(r) + " shows \"" +
                            session.row(static_cast<int>(r)) + "\", expected \"" + rows[r] + "\"";
            break;
          }
        }
        verdict.checked_screen = true;
      }
      break;
    }
    case Ending::malformed_number:
      expect_exit(106);
      if (verdict.fault.empty() &&
          unwrapped(session).find("Runtime error 106 at 0000:00DD.") == std::string::npos) {
        verdict.fault = "no error line for the malformed number:\n" + session.screen_text();
      }
      break;
    case Ending::ctrl_c:
    case Ending::ending_signal: expect_exit(255); break;
    case Ending::crash_signal:
      if (status.signal != plan.signal_number) {
        verdict.fault =
            "expected death by signal " + std::to_string(plan.signal_number) + ", " + got;
      }
      break;
    case Ending::sent_fpe:
      // A SIGFPE sent by another process is no division by zero: the program ends by the
      // signal, as the shell's kill made it, and reports no run-time error.
      if (status.signal != SIGFPE) {
        verdict.fault = std::string("expected death by SIGFPE, ") + got;
      } else if (session.screen_text().find("Runtime error") != std::string::npos) {
        verdict.fault = "a sent SIGFPE reported a run-time error:\n" + session.screen_text();
      }
      break;
    case Ending::terminal_gone:
      if (status.exit_code != 255 && status.signal != SIGHUP) {
        verdict.fault = std::string("a gone terminal gave ") + got;
      }
      break;
  }
  if (verdict.fault.empty() && plan.ending != Ending::terminal_gone &&
      !session.modes_equal_start()) {
    verdict.fault = "the terminal's modes were not given back";
  }
  return verdict;
}

Options parse_options(int argc, char** argv) {
  Options options;
  bool seed_given = false;
  for (int k = 1; k + 1 < argc; k += 2) {
    const std::string name = argv[k];
    if (name == "--runs") {
      options.runs = std::atol(argv[k + 1]);
    } else if (name == "--run") {
      options.only_run = std::atol(argv[k + 1]);
    } else if (name == "--seed") {
      options.seed = std::strtoull(argv[k + 1], nullptr, 0);
      seed_given = true;
    } else {
      std::fprintf(stderr, "console_soak: unknown option %s\n", name.c_str());
      std::exit(2);
    }
  }
  if (!seed_given) options.seed = static_cast<std::uint64_t>(std::time(nullptr));
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse_options(argc, argv);
  // Crash signals are sent on purpose: no core files.
  const rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  signal(SIGPIPE, SIG_IGN);

  long failures = 0;
  long screens_checked = 0;
  long endings[ending_count] = {};
  double most_cpu = 0;
  long long slowest_ms = 0;
  const auto soak_start = Clock::now();
  for (long run = 1; run <= options.runs; ++run) {
    if (options.only_run != 0 && run != options.only_run) continue;
    Random random(options.seed * 1000003 + static_cast<std::uint64_t>(run));
    const Plan plan = make_plan(random);
    const double cpu_before = children_cpu_seconds();
    const auto run_start = Clock::now();
    bool resized = false;
    Verdict verdict = run_once(plan, random, resized);
    const long long ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - run_start).count();
    const double cpu = children_cpu_seconds() - cpu_before;
    slowest_ms = std::max(slowest_ms, ms);
    most_cpu = std::max(most_cpu, cpu);
    // A program that waits for keys as it should uses a small part of the run's time.
    if (verdict.fault.empty() && cpu > 0.3 && cpu > 0.5 * static_cast<double>(ms) / 1000) {
      verdict.fault = "spun: " + std::to_string(cpu) + " s of CPU in " + std::to_string(ms) + " ms";
    }
    ++endings[static_cast<int>(plan.ending)];
    if (verdict.checked_screen) ++screens_checked;
    if (!verdict.fault.empty()) {
      ++failures;
      std::fprintf(stderr, "console soak run %ld (seed %" PRIu64 "): %s, %dx%d%s, events:%s: %s\n",
                   run, options.seed, ending_names[static_cast<int>(plan.ending)], plan.columns,
                   plan.rows, plan.job_control ? ", job control" : "",
                   verdict.events.empty() ? " none" : verdict.events.c_str(),
                   verdict.fault.c_str());
    }
  }
  std::printf(
      "console soak: %ld runs (seed %" PRIu64 ") in %lld ms, %ld failures;", options.runs,
      options.seed,
      static_cast<long long>(
          std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - soak_start).count()),
      failures);
  for (int e = 0; e < ending_count; ++e) std::printf(" %s %ld,", ending_names[e], endings[e]);
  std::printf(" screens checked %ld; slowest run %lld ms, most CPU %.3f s\n", screens_checked,
              slowest_ms, most_cpu);
  return failures == 0 ? 0 : 1;
}
