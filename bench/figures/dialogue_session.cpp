// The typical session and its screen.
#include "figures/dialogue_session.h"

#include <cstdio>
#include <cstdlib>

#include "harness/dialogue.h"

namespace bench {

namespace {

// Drives the matrix dialogue on a terminal session up to its final key wait and times single key
// echoes. A caller starts a session from the options, waits for the prompt, types the rows and
// then compares the screen. The functions here keep no state between calls, so this order rests
// with the caller. Rows, prompt and screen come from harness::dialogue. A wait that runs out gives
// nothing or false.
constexpr double verdict_timeout = 5.0;
constexpr double echo_timeout = 2.0;
constexpr int line_end_bytes = 2;
constexpr int clear_bytes = 7;  // ESC [ H ESC [ 2 J
constexpr char enter = 13;
constexpr int verdict_lines = 3;

}  // namespace

harness::SessionOptions console_options(const Command& command) {
  harness::SessionOptions options;
  options.rows = terminal_rows;
  options.columns = terminal_columns;
  // An empty argv throws std::out_of_range here, before the next line would form begin() + 1.
  options.program = command.argv.at(0);
  options.arguments.assign(command.argv.begin() + 1, command.argv.end());
  options.environment = {"TERM=xterm-256color"};
  for (const std::string& entry : command.environment) {
    // The list holds just our default TERM at this point, so clearing it drops nothing of the
    // command's.
    if (entry.rfind("TERM=", 0) == 0) options.environment.clear();
  }
  options.environment.insert(options.environment.end(), command.environment.begin(),
                             command.environment.end());
  options.inherit_environment = true;
  options.answer_queries = true;
  return options;
}

const std::vector<std::string>& typical_rows() {
  return harness::dialogue::typical_rows();
}

std::string typical_plain_input() {
  return harness::dialogue::typical_input();
}

std::uint64_t console_lower_bound() {
  // Takes a copy, so that pop_back leaves alone the list that screen_as_expected compares whole.
  std::vector<std::string> rows = harness::dialogue::typical_screen();
  rows.pop_back();  // the cursor's empty row
  std::uint64_t bytes = clear_bytes;
  for (const std::string& row : rows) bytes += row.size() + line_end_bytes;
  return bytes;
}

bool prompt_on_screen(const PtySession& session) {
  return session.screen().count(harness::dialogue::prompt) > 0;
}

std::optional<double> wait_for_prompt(PtySession& session, double timeout_seconds) {
  const std::optional<double> seen =
      session.time_until([&] { return prompt_on_screen(session); }, timeout_seconds);
  if (!seen) return std::nullopt;
  return *seen - session.spawn_time();
}

bool type_rows_to_key_wait(PtySession& session) {
  for (const std::string& row : typical_rows()) session.type_key_by_key(row + enter);
  const bool verdicts =
      session
          .time_until(
              [&] { return session.screen().count(harness::dialogue::symmetric) >= verdict_lines; },
              verdict_timeout)
          .has_value();
  // More output may follow the verdicts; the result is already taken, so this wait cannot change
  // it.
  session.wait_quiet(0.1, 0.05);
  return verdicts;
}

bool screen_as_expected(const PtySession& session) {
  const std::vector<std::string>& rows = harness::dialogue::typical_screen();
  // The last row listed is the cursor's own: with 15 rows the cursor belongs on row 14, counted
  // from 0.
  return session.screen().differences(
             {rows, harness::ScreenCursor{static_cast<int>(rows.size()) - 1, 0}}) == "";
}

std::optional<double> time_key_echo(PtySession& session, char key, char take_back) {
  const harness::ScreenCursor home = session.cursor();
  const harness::ScreenCursor after{home.row, home.column + 1};
  const double sent = now_seconds();
  session.type(std::string(1, key));
  const std::optional<double> echoed = session.time_until(
      [&] {
        // The cell alone could match a letter left by an earlier key; the cursor alone does not
        // tell what was drawn.
        return session.character(home) == static_cast<unsigned char>(key) &&
               session.cursor() == after;
      },
      echo_timeout);
  if (!echoed) {
    if (std::getenv("BENCH_DEBUG") != nullptr)
      std::fprintf(stderr, "echo of %c not seen: home %d,%d cursor %d,%d cell %u\n", key, home.row,
                   home.column, session.cursor().row, session.cursor().column,
                   session.character(home));
    return std::nullopt;
  }
  session.type(std::string(1, take_back));
  // The next call takes the cursor's place as its home, so the key must be gone before this one
  // succeeds.
  if (!session.time_until([&] { return session.cursor() == home; }, echo_timeout)) {
    if (std::getenv("BENCH_DEBUG") != nullptr)
      std::fprintf(stderr, "take-back of %c not seen: home %d,%d cursor %d,%d\n", key, home.row,
                   home.column, session.cursor().row, session.cursor().column);
    return std::nullopt;
  }
  return *echoed - sent;
}

// The index must not be negative: 0 gives a, 25 gives z and 26 gives a again.
char echo_key(int index) {
  return static_cast<char>('a' + index % 26);
}

}  // namespace bench
