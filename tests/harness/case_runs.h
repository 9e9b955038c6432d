// Runs a case of the shared tables against a program in a pseudo-terminal or through pipes and
// files, and compares the run with what the case expects.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "harness/cases.h"
#include "harness/process.h"
#include "harness/pty_session.h"

namespace harness {

enum class Transport { pipes, files };
const char* transport_name(Transport transport);

// A plain case with the transport a run gives it: both for a case of ordinary handles, the pipes
// alone for one whose handles are its point.
struct PlainRun {
  std::size_t index;  // in cases::plain_cases(), the same for every build
  Transport transport;
  std::string name;  // the transport and the case's name
};
std::vector<PlainRun> plain_runs();

// The plain case's run: its input and output through pipes or files, its handles set up as the
// case says.
RunResult run_plain_case(const cases::PlainCase& c, const std::string& program,
                         Transport transport);

// The byte strings as C escapes, for a failure message that shows every byte.
std::string escaped(const std::string& bytes);

// A run under wine that wine itself ended: the program writes nothing on standard error, so
// whatever is there is wine's own, saying why it could not start the program or went down. The
// run's exit code is then wine's, not the program's.
bool wine_failed(const RunResult& result);
// How the run ended, for a failure's message: wine's failure named as such with what it wrote,
// or else the program's exit code or signal, and after how long.
std::string wine_run_report(const RunResult& result);

// How long a console run waits, and how long the screen must stay quiet after each group of keys.
struct ConsoleTiming {
  std::chrono::milliseconds start{5000};  // for the prompt
  std::chrono::milliseconds step{5000};   // for the end
  std::chrono::milliseconds quiet{30};
  std::chrono::milliseconds quiet_after_escape{120};
};

struct ConsoleEnd {
  std::vector<std::string> screen;      // every row of the terminal
  std::vector<std::string> scrollback;  // the rows that scrolled off its top, oldest first
  ScreenCursor cursor;
  ExitStatus status;
  bool prompt_seen = false;
  bool modes_given_back = false;
};

// Starts the program with the options (their size replaced by the case's), waits for the prompt,
// types the case's groups of keys (the terminal's forms), the break key when the case asks, and
// waits for the end.
ConsoleEnd run_console_case(const cases::ConsoleCase& c, SessionOptions options,
                            const ConsoleTiming& timing = {});

// The rows, cursor and exit code of the run that differ from the case's; "" when none does.
std::string console_differences(const cases::ConsoleCase& c, const std::vector<std::string>& rows,
                                ScreenCursor cursor, int exit_code);

}  // namespace harness
