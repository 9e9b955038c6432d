// The pseudo-terminal session: forkpty for the child, libvterm for the screen.
#include "harness/pty_session.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <vector>

#include "harness/measure.h"

namespace bench {

namespace {

// Runs a program on a pseudo-terminal and keeps a picture of its screen. Output reaches the
// picture through pump, so nothing on the screen changes unless one of the waits or finish is
// running. Keys go out through send, which also carries the emulator's answers to the program's
// queries. start comes first, and the child is reaped once, by finish, kill_child or the
// destructor, with reaped_ guarding against a second time.
constexpr double typing_first_echo = 1.0;
constexpr double typing_settle = 0.015;

// Encodes one code point: 0xE9 becomes C3 A9, and 0x2500 becomes E2 94 80.
std::string utf8(std::uint32_t code) {
  std::string out;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

}  // namespace

PtySession::~PtySession() {
  // A child that was not reaped is ended here, so that an abandoned session leaves no process
  // behind.
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
  // The screen belongs to the terminal and goes with it, so screen_ is not freed separately.
  if (terminal_ != nullptr) vterm_free(terminal_);
}

// Meant for one call per session, since it overwrites the terminal, the master descriptor and the
// pid. True means that the fork worked; a program that cannot be executed shows up later, as
// output that ends.
bool PtySession::start(const Command& command) {
  bool has_term = false;
  for (const std::string& entry : command.environment)
    if (entry.rfind("TERM=", 0) == 0) has_term = true;
  std::vector<std::string> additions = command.environment;
  if (!has_term) additions.push_back("TERM=xterm-256color");
  std::vector<std::string> envp = child_environment(additions);
  std::vector<std::string> argv = command.argv;
  std::vector<char*> argv_pointers;
  for (std::string& text : argv) argv_pointers.push_back(text.data());
  argv_pointers.push_back(nullptr);
  std::vector<char*> envp_pointers;
  for (std::string& text : envp) envp_pointers.push_back(text.data());
  envp_pointers.push_back(nullptr);

  terminal_ = vterm_new(terminal_rows, terminal_columns);
  vterm_set_utf8(terminal_, 1);
  // Set before any output is fed in, so that the first query already gets its answer.
  vterm_output_set_callback(terminal_, &PtySession::answer_terminal, this);
  screen_ = vterm_obtain_screen(terminal_);
  vterm_screen_reset(screen_, 1);

  winsize size{};
  size.ws_row = terminal_rows;
  size.ws_col = terminal_columns;
  spawn_time_ = now_seconds();
  // Gives the child the same size as the emulated screen; otherwise its line breaks and cursor
  // moves would not fit the picture.
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) return false;
  if (pid_ == 0) {
    // An ignored signal stays ignored across execve, so the default is restored in case the parent
    // ignores SIGPIPE.
    signal(SIGPIPE, SIG_DFL);
    execve(argv_pointers[0], argv_pointers.data(), envp_pointers.data());
    _exit(127);
  }
  return true;
}

// A plain callback has no object, so the session comes back through the user pointer. The call
// happens inside vterm_input_write, while pump is running.
void PtySession::answer_terminal(const char* bytes, std::size_t length, void* user) {
  auto* session = static_cast<PtySession*>(user);
  session->send(std::string(bytes, length));
}

// Handles at most one block of output. False means that the output has ended; true may also mean
// that nothing came in time, so callers compare bytes_received_ to tell the two apart.
bool PtySession::pump(double timeout_seconds) {
  if (output_ended_) return false;
  pollfd watch{master_, POLLIN, 0};
  // The fraction of a millisecond is cut off: with 0.4 ms left poll returns at once, and the
  // caller's own clock ends the wait.
  const int ready = poll(&watch, 1, static_cast<int>(timeout_seconds * 1000));
  if (ready <= 0) return true;
  char block[4096];
  const ssize_t count = read(master_, block, sizeof block);
  if (count <= 0) {
    if (count < 0 && errno == EINTR) return true;
    // On Linux, reading the master fails once the child's side is closed, so an error other than
    // an interruption counts as the end.
    output_ended_ = true;
    return false;
  }
  bytes_received_ += static_cast<std::uint64_t>(count);
  vterm_input_write(terminal_, block, static_cast<std::size_t>(count));
  return true;
}

// Tests the condition at once and after that when new bytes have arrived, so it should depend on
// the screen. Nothing is returned when the time runs out or the output ends first.
std::optional<double> PtySession::wait_for(const std::function<bool()>& condition,
                                           double timeout_seconds) {
  const double deadline = now_seconds() + timeout_seconds;
  if (condition()) return now_seconds();
  while (now_seconds() < deadline) {
    const std::uint64_t before = bytes_received_;
    if (!pump(deadline - now_seconds())) return std::nullopt;
    if (bytes_received_ != before) {
      // Taken before the condition runs, so that searching the screen does not lengthen the
      // measured time.
      const double arrival = now_seconds();
      if (condition()) return arrival;
    }
  }
  return std::nullopt;
}

// Waits in two steps: up to first_timeout for output to begin, then until idle_seconds pass
// without more. The idle time starts anew with each block, so steady output prolongs the wait
// beyond both figures.
void PtySession::wait_quiet(double first_timeout, double idle_seconds) {
  const std::uint64_t before = bytes_received_;
  const double deadline = now_seconds() + first_timeout;
  while (bytes_received_ == before && now_seconds() < deadline) {
    if (!pump(deadline - now_seconds())) return;
  }
  if (bytes_received_ == before) return;
  for (;;) {
    const std::uint64_t seen = bytes_received_;
    if (!pump(idle_seconds)) return;
    if (bytes_received_ == seen) return;
  }
}

void PtySession::send(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(master_, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    // Gives up without a report; a caller notices by the echo that does not come.
    if (written <= 0) return;
    done += static_cast<std::size_t>(written);
  }
}

// After each key this allows 1 s for an answer to begin and then wants 15 ms of silence. Eight
// echoed keys thus take at least 0.12 s, and a key without an echo costs the full second.
void PtySession::type(const std::string& keys) {
  for (const char key : keys) {
    send(std::string(1, key));
    wait_quiet(typing_first_echo, typing_settle);
  }
}

std::string PtySession::row_text(int row) const {
  std::string text;
  for (int column = 0; column < terminal_columns; ++column) {
    const std::uint32_t code = cell({row, column});
    // A cell that was not written holds 0 and is turned into a blank, so gaps keep their columns.
    text += utf8(code == 0 ? ' ' : code);
  }
  // Cuts blanks at the end, whether the program wrote them or not.
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

bool PtySession::screen_contains(const std::string& text) const {
  return count_on_screen(text) > 0;
}

// Searches row by row, so a text broken across two rows is not found. The search resumes one place
// after a match, so overlapping matches count: aa occurs twice in aaa.
int PtySession::count_on_screen(const std::string& text) const {
  int count = 0;
  for (int row = 0; row < terminal_rows; ++row)
    for (std::size_t at = row_text(row).find(text); at != std::string::npos;
         at = row_text(row).find(text, at + 1))
      ++count;
  return count;
}

// Gives 0 for an empty cell and for a place off the screen, and just the first code point where a
// cell holds combining marks.
std::uint32_t PtySession::cell(CursorCell where) const {
  VTermScreenCell content{};
  if (vterm_screen_get_cell(screen_, VTermPos{where.row, where.column}, &content) == 0) return 0;
  return content.chars[0];
}

CursorCell PtySession::cursor() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &position);
  return {position.row, position.col};
}

// Reads the output to its end before waiting for the child, because a program blocked on a full
// terminal buffer could not exit. If the output is still open at the deadline, the child is killed
// and then reaped like the others.
RunResult PtySession::finish(double timeout_seconds) {
  RunResult result;
  result.started = pid_ > 0;
  if (!result.started || reaped_) return result;
  const double deadline = now_seconds() + timeout_seconds;
  while (!output_ended_ && now_seconds() < deadline) pump(deadline - now_seconds());
  if (!output_ended_) {
    result.timed_out = true;
    kill(pid_, SIGKILL);
  }
  rusage usage{};
  wait4(pid_, &result.status, 0, &usage);
  reaped_ = true;
  result.wall_seconds = now_seconds() - spawn_time_;
  result.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  result.peak_rss_kb = usage.ru_maxrss;
  return result;
}

// Sets reaped_ after the wait, so that finish and the destructor leave the pid alone; the system
// may give that number to another process.
void PtySession::kill_child() {
  if (pid_ <= 0 || reaped_) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  reaped_ = true;
}

// Reads the child's CPU clock while it runs, in finer steps than child_cpu_ticks. After reaping,
// the pid no longer stands for our child, so nothing is returned.
std::optional<double> PtySession::child_cpu_seconds() const {
  clockid_t clock{};
  if (pid_ <= 0 || reaped_ || clock_getcpuclockid(pid_, &clock) != 0) return std::nullopt;
  timespec used{};
  if (clock_gettime(clock, &used) != 0) return std::nullopt;
  return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}

// Gives user plus system time in the kernel's clock ticks, not in seconds.
std::optional<long> PtySession::child_cpu_ticks() const {
  std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return std::nullopt;
  // The command name may hold blanks; the fields after it follow its closing parenthesis.
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  // Skips the parenthesis and the blank after it: from "7 (a b) S 1" the first field read is S.
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  long user = 0;
  long system = 0;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number == 14) user = std::stol(field);
    if (number == 15) system = std::stol(field);
  }
  return user + system;
}

}  // namespace bench
