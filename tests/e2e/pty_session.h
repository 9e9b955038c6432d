// Runs build/symcheck in a pseudo-terminal with libvterm as the terminal: keys go in as bytes,
// and the screen libvterm draws from the program's output can be read row by row.
#pragma once

#include <termios.h>
#include <vterm.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

struct ScreenCursor {
  int row;
  int column;
};

struct ExitStatus {
  int exit_code = -1;  // -1 when it ended by a signal or did not end
  int signal = 0;
  bool stopped = false;  // reported stopped (SIGTSTP) instead of ended
  bool timed_out = false;
  double cpu_seconds = 0;  // user and system time the process used, once it has ended
};

struct SessionOptions {
  int rows = 25;
  int columns = 80;
  std::vector<std::string> environment = {"TERM=xterm-256color", "LANG=C.UTF-8"};
  // Runs the program as a job of a small job-control shell, in a process group of its own in
  // the foreground, as a shell does: only such a group can be stopped by SIGTSTP (the kernel
  // discards terminal stop signals for an orphaned group, which a session leader's is).
  bool job_control = false;
  // Set to be ignored before the program starts, as `trap '' SIG`, nohup or a background job do.
  std::vector<int> ignored_signals = {};
  std::string program = SYMCHECK_BINARY;  // the program to run, without arguments
  // false: the pseudo-terminal reports a size of 0 by 0 (stty rows 0 cols 0), whatever the size
  // of the terminal behind it.
  bool report_size = true;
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
};

class PtySession {
 public:
  explicit PtySession(int rows = 25, int columns = 80)
      : PtySession(SessionOptions{rows, columns}) {}
  explicit PtySession(const SessionOptions& options);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  void type(const std::string& bytes);
  // Writes to the terminal from the program's side, as the shell does once the run has ended.
  void write_from_program_side(const std::string& bytes) const;
  // Pumps the program's output into the terminal until the predicate holds or time runs out.
  bool wait_until(const std::function<bool()>& done,
                  std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
  bool wait_for_text(const std::string& text,
                     std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
  // Pumps output for a while without a goal (to see that nothing more arrives).
  void settle(std::chrono::milliseconds quiet = std::chrono::milliseconds(150));
  ExitStatus wait_exit(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
  // Waits for the child to stop (SIGTSTP), reported through waitpid's WUNTRACED.
  bool wait_stopped(std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));

  std::string row(int r) const;     // the row's text in UTF-8, trailing blanks removed
  std::string screen_text() const;  // all rows, each followed by '\n'
  ScreenCursor cursor() const;
  const std::vector<std::string>& scrollback() const { return scrollback_; }
  std::size_t bytes_received() const { return bytes_received_; }

  void resize(int rows, int columns);
  void send_signal(int signal_number) const;
  void close_master();  // the terminal goes away
  int pid() const { return program_; }
  bool modes_equal_start() const;  // the terminal's modes now equal those the session began with
  termios current_modes() const;
  const termios& start_modes() const { return start_modes_; }
  // Whether the terminal wraps at the right margin: a line one longer than the row is fed to the
  // terminal (as if the program wrote it) and the last character is looked for on the next row.
  bool autowrap_on();
  // Suspends the terminal's output (as Ctrl-S would), so that the program's next write waits
  // until it is resumed.
  void hold_output(bool held);
  // Clears what the terminal shows, as a screen that something else drew over.
  void clear_view();

 private:
  bool pump(int timeout_ms);
  void feed(std::string_view bytes);
  static int push_line(int columns, const VTermScreenCell* cells, void* user);

  int master_ = -1;
  int slave_keep_ = -1;  // keeps the terminal's modes readable after the program ends
  int pid_ = -1;         // the process forkpty started: the program, or its job-control shell
  int program_ = -1;     // the program itself
  int job_events_ = -1;  // with job control: a byte 'S' each time the program stops
  bool reaped_ = false;
  termios start_modes_{};
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  VTermScreenCallbacks callbacks_{};
  std::vector<std::string> scrollback_;
  std::size_t bytes_received_ = 0;
};

// A terminal's ordinary modes, as a shell leaves them: canonical input with echo and signals.
termios cooked_modes();

// Every field of the two, speeds and line discipline included; the fields that differ, or "".
std::string modes_difference(const termios& a, const termios& b);

}  // namespace e2e
