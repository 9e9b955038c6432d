// The typical session of the matrix dialogue as the benchmarks type it, on the suites' harness:
// the four rows of a symmetric matrix, each ended with Enter, and a space at the final key wait.
// Also the screen it leaves and the fewest bytes that can draw that screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "harness/process.h"
#include "harness/pty_session.h"

namespace bench {

using Command = harness::Program;
using RunResult = harness::Ending;
using harness::PtySession;
using harness::exited_with;
using harness::now_seconds;
using harness::file_content;
using harness::memory_file;
using harness::peak_memory_at_exit;
using harness::rewind_file;
using harness::run_command;
using harness::spawn;

inline constexpr int terminal_rows = 25;
inline constexpr int terminal_columns = 80;

// A command on a terminal of 80 by 25, with our environment beneath its own and TERM set unless
// the command sets it; the terminal answers the program's queries.
harness::SessionOptions console_options(const Command& command);

// The four typed rows, without their Enter.
const std::vector<std::string>& typical_rows();
// The same numbers as a file would hold them, one row a line.
std::string typical_plain_input();
// Every visible character of the typical session's screen at the final key wait, one CR LF per
// row down to the cursor's row, and one clear (cursor home and erase display, ESC [ H ESC [ 2 J).
std::uint64_t console_lower_bound();

bool prompt_on_screen(const PtySession& session);
// Waits for the prompt; gives the time from spawn to the read that completed it.
std::optional<double> wait_for_prompt(PtySession& session, double timeout_seconds);
// Types the four rows and waits for the three verdicts; false when they did not come.
bool type_rows_to_key_wait(PtySession& session);
// The screen's rows and the cursor are those of the typical session at the final key wait.
bool screen_as_expected(const PtySession& session);

// Key-to-echo: types one printable key at the cursor and times it until the key shows in that
// cell and the cursor stands after it, then takes it back (untimed) with the given key, so that
// any number of keys fit on one line: a line editor's erase key, or BS for a plain echo, whose
// echo of BS moves the cursor back.
inline constexpr char erase_key = 127;  // what Backspace sends on today's terminals
inline constexpr char backspace_key = 8;
std::optional<double> time_key_echo(PtySession& session, char key, char take_back);
// The keys that time_key_echo types in turn: letters, each different from the one before.
char echo_key(int index);

}  // namespace bench
