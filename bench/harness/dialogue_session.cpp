// The typical session and its screen.
#include "harness/dialogue_session.h"

#include <cstdio>
#include <cstdlib>

#include "harness/measure.h"

namespace bench {

namespace {

// Types a fixed symmetric matrix into the dialogue and knows the screen that must result. The
// typed rows feed both the session and the plain input, while expected_screen feeds the byte count
// and the comparison, so a change to the matrix must be made in both lists. The session is used in
// order: prompt, rows, final key wait. Time limits turn a missing answer into nothing or false.
constexpr double verdict_timeout = 5.0;
constexpr double echo_timeout = 2.0;
constexpr int line_end_bytes = 2;
constexpr int clear_bytes = 7;  // ESC [ H ESC [ 2 J
constexpr char enter = 13;
constexpr int verdict_lines = 3;

}  // namespace

const std::vector<std::string>& typical_rows() {
  static const std::vector<std::string> rows{"1 2 3 4", "2 5 6 7", "3 6 8 9", "4 7 9 10"};
  return rows;
}

std::string typical_plain_input() {
  std::string input;
  for (const std::string& row : typical_rows()) input += row + "\n";
  return input;
}

// Rows from the top of the screen, 14 in all. The second block repeats the matrix with its numbers
// run together, so 4 7 9 10 shows as 47910.
const std::vector<std::string>& expected_screen() {
  static const std::vector<std::string> rows{prompt_text,
                                             "1 2 3 4",
                                             "2 5 6 7",
                                             "3 6 8 9",
                                             "4 7 9 10",
                                             "",
                                             "1234",
                                             "2567",
                                             "3689",
                                             "47910",
                                             "",
                                             symmetric_verdict,
                                             symmetric_verdict,
                                             symmetric_verdict};
  return rows;
}

std::uint64_t console_lower_bound() {
  std::uint64_t bytes = clear_bytes;
  // The row 47910 counts 7 bytes: its 5 characters and the line end.
  for (const std::string& row : expected_screen()) bytes += row.size() + line_end_bytes;
  return bytes;
}

bool prompt_on_screen(const PtySession& session) {
  return session.screen_contains(prompt_text);
}

std::optional<double> wait_for_prompt(PtySession& session, double timeout_seconds) {
  const std::optional<double> seen =
      session.wait_for([&] { return prompt_on_screen(session); }, timeout_seconds);
  if (!seen) return std::nullopt;
  // Both times come from now_seconds, and spawn_time is taken just before the fork, so the child's
  // start-up is included.
  return *seen - session.spawn_time();
}

bool type_rows_to_key_wait(PtySession& session) {
  // type waits for the output to settle after each key, so a row is not pushed in faster than the
  // program echoes it.
  for (const std::string& row : typical_rows()) session.type(row + enter);
  const bool verdicts =
      session
          .wait_for([&] { return session.count_on_screen(symmetric_verdict) >= verdict_lines; },
                    verdict_timeout)
          .has_value();
  // Allows 0.1 s for further output to begin, then waits for 0.05 s of silence; the verdict result
  // is already fixed.
  session.wait_quiet(0.1, 0.05);
  return verdicts;
}

bool screen_as_expected(const PtySession& session) {
  const std::vector<std::string>& rows = expected_screen();
  for (std::size_t row = 0; row < rows.size(); ++row)
    if (session.row_text(static_cast<int>(row)) != rows[row]) return false;
  // The cursor stands below the last listed row: 14 rows take up 0 to 13, so it belongs on row 14.
  return session.cursor() == CursorCell{static_cast<int>(rows.size()), 0};
}

std::optional<double> time_key_echo(PtySession& session, char key, char take_back) {
  const CursorCell home = session.cursor();
  const CursorCell after{home.row, home.column + 1};
  const double sent = now_seconds();
  // Uses send because type would wait for silence first and add that wait to the measured time.
  session.send(std::string(1, key));
  const std::optional<double> echoed = session.wait_for(
      [&] {
        // After a take-back by BS the old letter may still fill the cell, so the cursor has to
        // have moved as well.
        return session.cell(home) == static_cast<unsigned char>(key) && session.cursor() == after;
      },
      echo_timeout);
  if (!echoed) {
    if (std::getenv("BENCH_DEBUG") != nullptr)
      std::fprintf(stderr, "echo of %c not seen: home %d,%d cursor %d,%d cell %u\n", key, home.row,
                   home.column, session.cursor().row, session.cursor().column, session.cell(home));
    return std::nullopt;
  }
  session.send(std::string(1, take_back));
  // The next measurement starts from wherever the cursor is, so this waits until it is back at
  // home.
  if (!session.wait_for([&] { return session.cursor() == home; }, echo_timeout)) {
    if (std::getenv("BENCH_DEBUG") != nullptr)
      std::fprintf(stderr, "take-back of %c not seen: home %d,%d cursor %d,%d\n", key, home.row,
                   home.column, session.cursor().row, session.cursor().column);
    return std::nullopt;
  }
  return *echoed - sent;
}

// Neighbouring indexes give different letters, so a leftover cannot pass for the new key; 25 gives
// z and 26 starts again at a.
char echo_key(int index) {
  return static_cast<char>('a' + index % 26);
}

}  // namespace bench
