// A command running in a pseudo-terminal, with libvterm as the terminal: what it writes is counted
// and drawn on a screen that the driver reads back, and keys are typed into it.
#pragma once

#include <sys/types.h>
#include <vterm.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "harness/process.h"

namespace bench {

inline constexpr int terminal_rows = 25;
inline constexpr int terminal_columns = 80;

struct CursorCell {
  int row;
  int column;
  bool operator==(const CursorCell&) const = default;
};

class PtySession {
 public:
  PtySession() = default;
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;
  ~PtySession();

  // Spawns the command on a new terminal of 80 by 25; TERM is xterm-256color unless the command
  // sets it. spawn_time is taken just before the fork.
  bool start(const Command& command);

  // Reads what has arrived, waiting at most the timeout for the first bytes. False at the end of
  // the output (the child and every holder of the terminal are gone).
  bool pump(double timeout_seconds);
  // Pumps until the condition holds on the screen; gives the time of the read that made it hold.
  std::optional<double> wait_for(const std::function<bool()>& condition, double timeout_seconds);
  // Pumps until output has come and then nothing for idle_seconds, or nothing came at all within
  // first_timeout.
  void wait_quiet(double first_timeout, double idle_seconds);

  void send(const std::string& bytes);
  // Types each byte after the terminal has settled from the one before, as a person would.
  void type(const std::string& keys);

  std::string row_text(int row) const;
  bool screen_contains(const std::string& text) const;
  int count_on_screen(const std::string& text) const;
  std::uint32_t cell(CursorCell where) const;
  CursorCell cursor() const;

  // Reads the output to its end and reaps the child; kills it if it has not ended in time.
  RunResult finish(double timeout_seconds);
  // Ends the child at once.
  void kill_child();

  // The child's CPU time so far (user and system, nanosecond clock); nothing once it has ended.
  std::optional<double> child_cpu_seconds() const;
  // The same from /proc/<pid>/stat, in clock ticks.
  std::optional<long> child_cpu_ticks() const;

  pid_t pid() const { return pid_; }
  double spawn_time() const { return spawn_time_; }
  std::uint64_t bytes_received() const { return bytes_received_; }
  bool ended() const { return output_ended_; }

 private:
  static void answer_terminal(const char* bytes, std::size_t length, void* user);

  pid_t pid_ = -1;
  int master_ = -1;
  bool output_ended_ = false;
  bool reaped_ = false;
  double spawn_time_ = 0;
  std::uint64_t bytes_received_ = 0;
  VTerm* terminal_ = nullptr;
  VTermScreen* screen_ = nullptr;
};

}  // namespace bench
