// A program running in a pseudo-terminal with libvterm as the terminal: keys go in as bytes, the
// screen that libvterm draws from the program's output is read back, and the session can resize
// the terminal, signal the program, run it as a shell's job, hold the terminal's output, take the
// terminal away and time what the program does.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "harness/process.h"
#include "harness/screen.h"

namespace harness {

struct SessionOptions {
  int rows = 25;
  int columns = 80;
  std::vector<std::string> environment = {"TERM=xterm-256color", "LANG=C.UTF-8"};
  // Our own environment beneath the one above, as a benchmark runs it; a test's runs see only
  // the variables above.
  bool inherit_environment = false;
  // Runs the program as a job of a small job-control shell, in a process group of its own in
  // the foreground, as a shell does: only such a group can be stopped by SIGTSTP (the kernel
  // discards terminal stop signals for an orphaned group, which a session leader's is).
  bool job_control = false;
  // With job control: the job started in the background, as with `&`; the shell keeps the
  // terminal until foreground_to_job.
  bool background = false;
  // The terminal's modes when the program starts; cooked_modes() when empty.
  std::optional<termios> modes = std::nullopt;
  // Set to be ignored before the program starts, as `trap '' SIG`, nohup or a background job do.
  std::vector<int> ignored_signals = {};
  std::string program = {};  // the host build when empty
  std::vector<std::string> arguments = {};
  // false: the pseudo-terminal reports a size of 0 by 0 (stty rows 0 cols 0), whatever the size
  // of the terminal behind it.
  bool report_size = true;
  // false: the rows are reported as 0 and the columns as they are (stty rows 0 cols 80).
  bool report_rows = true;
  // When not 0: the extent the pseudo-terminal reports in place of rows or columns, the screen
  // kept here staying rows by columns (a terminal of 65535 by 65535 is too large to keep).
  int reported_rows = 0;
  int reported_columns = 0;
  // false: the program runs in a session of its own that has no controlling terminal, on the
  // pseudo-terminal all the same (a terminal driven after setsid()): the kernel sends it no
  // signal for the terminal's keys.
  bool controlling_terminal = true;
  // false: the terminal has no interrupt character (stty intr undef).
  bool interrupt_character = true;
  // A command that the program runs under, with its arguments before the program (setsid -w).
  std::vector<std::string> run_under = {};
  // What an earlier program left on the terminal: fed to it before the program starts (a scroll
  // region, insert mode, a character set, ...).
  std::string left_over = {};
  // Standard output to this file instead of the terminal, which stays the standard input.
  std::string stdout_path = {};
  // The terminal answers the program's queries, as a real one does.
  bool answer_queries = false;
  // The terminal's file description left non-blocking (O_NONBLOCK), as a crashed program can
  // leave it: a write that finds the terminal's queue full fails with EAGAIN instead of waiting.
  bool non_blocking = false;
};

// How the program ended, with the time and memory it used.
using ExitStatus = Ending;

class PtySession {
 public:
  explicit PtySession(int rows = 25, int columns = 80)
      : PtySession(SessionOptions{.rows = rows, .columns = columns}) {}
  explicit PtySession(const SessionOptions& options);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  bool started() const { return pid_ > 0; }

  // Writes the bytes to the terminal at once, as a paste or a fast typist does.
  void type(const std::string& bytes);
  // Types each byte once the terminal has gone quiet after the one before, as a person would.
  void type_key_by_key(const std::string& keys);
  // Writes to the terminal from the program's side, as the shell does once the run has ended.
  void write_from_program_side(const std::string& bytes) const;

  // Pumps the program's output into the terminal until the predicate holds or time runs out.
  bool wait_until(const std::function<bool()>& done,
                  std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
  bool wait_for_text(const std::string& text,
                     std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
  // The same, giving the time (now_seconds) of the read that made the condition hold.
  std::optional<double> time_until(const std::function<bool()>& condition, double timeout_seconds);
  // Pumps output for a while without a goal (to see that nothing more arrives).
  void settle(std::chrono::milliseconds quiet = std::chrono::milliseconds(150));
  // Pumps until output has come and then nothing for idle_seconds, or nothing came at all within
  // first_timeout.
  void wait_quiet(double first_timeout, double idle_seconds);
  ExitStatus wait_exit(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
  // Waits for the child to stop (SIGTSTP), reported through waitpid's WUNTRACED.
  bool wait_stopped(std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));
  void kill_program();
  // Reads what has arrived into the terminal, waiting at most the timeout for the first bytes;
  // false when nothing came.
  bool pump(int timeout_ms);

  const Screen& screen() const { return screen_; }
  std::string row(int r) const { return screen_.row(r); }
  std::string screen_text() const { return screen_.text(); }
  ScreenCursor cursor() const { return screen_.cursor(); }
  std::uint32_t character(ScreenCursor at) const { return screen_.cell(at.row, at.column).character; }
  std::vector<std::string> scrollback() const { return screen_.scrollback(); }
  std::size_t bytes_received() const { return received_.size(); }
  const std::string& received() const { return received_; }  // every byte the terminal got

  void resize(int rows, int columns);
  // The size the pseudo-terminal reports changed, with its SIGWINCH, the screen kept here left
  // as it is.
  void report_size(int rows, int columns) const;
  void send_signal(int signal_number) const;
  void close_master();  // the terminal goes away
  int pid() const { return program_; }
  double spawn_time() const { return spawn_time_; }
  // The program's CPU time so far (user and system); nothing once it has ended.
  std::optional<double> cpu_seconds_so_far() const;
  // The same from /proc/<pid>/stat, in clock ticks.
  std::optional<long> cpu_ticks_so_far() const;

  bool modes_equal_start() const;  // the terminal's modes now equal those the session began with
  termios current_modes() const;
  const termios& start_modes() const { return start_modes_; }
  // Whether the terminal wraps at the right margin: a line one longer than the row is fed to the
  // terminal (as if the program wrote it) and the last character is looked for on the next row.
  bool autowrap_on();
  // With job control, as a shell's `fg` and the end of a job's turn: the terminal's foreground
  // process group made the job's or the shell's own. Returns once the terminal reports it.
  bool foreground_to_job();
  bool foreground_to_shell();
  // Sets the terminal's modes from outside, as the shell sets its own.
  void set_modes(const termios& modes) const;
  // Suspends the terminal's output (as Ctrl-S would), so that the program's next write waits
  // until it is resumed.
  void hold_output(bool held);
  // Clears what the terminal shows, as a screen that something else drew over.
  void clear_view();

 private:
  Screen screen_;
  int master_ = -1;
  int slave_keep_ = -1;  // keeps the terminal's modes readable after the program ends
  int pid_ = -1;         // the process started: the program, or its job-control shell
  int program_ = -1;     // the program itself
  int job_events_ = -1;  // with job control: a byte 'S' each time the program stops
  int job_commands_ = -1;  // with job control: 'J' or 'S', the foreground to the job or the shell
  bool reaped_ = false;
  double spawn_time_ = 0;
  termios start_modes_{};
  std::string received_;
};

// A terminal's ordinary modes, as a shell leaves them: canonical input with echo and signals.
termios cooked_modes();

// Every field of the two, speeds and line discipline included; the fields that differ, or "".
std::string modes_difference(const termios& a, const termios& b);

}  // namespace harness
