// A pseudo-terminal session with libvterm standing in for the terminal.
#include "harness/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "harness/builds.h"

namespace harness {

namespace {

constexpr double typing_first_echo = 1.0;
constexpr double typing_settle = 0.015;

bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

Program program_of(const SessionOptions& options) {
  // The command the program runs under, if any, with its arguments before the program.
  Program program{.argv = options.run_under,
                  .environment = options.environment,
                  .inherit_environment = options.inherit_environment,
                  .ignored_signals = options.ignored_signals};
  program.argv.push_back(options.program.empty() ? host_program() : options.program);
  program.argv.insert(program.argv.end(), options.arguments.begin(), options.arguments.end());
  return program;
}

constexpr char to_job = 'J';
constexpr char to_shell = 'S';

// The job-control shell: starts the program in a process group of its own, in the foreground or
// the background, tells the test its pid and every stop, hands the terminal's foreground to the
// job or to itself when the test says so, and ends the way the program ended.
[[noreturn]] void run_job(const Program& program, int events, int commands, bool background) {
  // A shell sets the foreground from the background too.
  signal(SIGTTOU, SIG_IGN);
  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    if (!background) tcsetpgrp(0, getpid());
    exec_program(program);
  }
  setpgid(job, job);  // from both sides, as shells do, so that it holds before either goes on
  if (write(events, &job, sizeof job) != sizeof job) _exit(126);
  while (true) {
    pollfd command{commands, POLLIN, 0};
    char which = 0;
    if (poll(&command, 1, 5) == 1 && read(commands, &which, 1) == 1) {
      tcsetpgrp(0, which == to_job ? job : getpgrp());
    }
    int status = 0;
    const pid_t changed = waitpid(job, &status, WNOHANG | WUNTRACED);
    if (changed == 0) continue;
    if (changed != job) _exit(125);
    if (WIFSTOPPED(status)) {
      const char stopped = 'S';
      if (write(events, &stopped, 1) != 1) _exit(126);
      continue;
    }
    if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
    signal(WTERMSIG(status), SIG_DFL);
    kill(getpid(), WTERMSIG(status));
    _exit(124);
  }
}

void write_all(int fd, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
}

}  // namespace

std::string modes_difference(const termios& a, const termios& b) {
  std::string difference;
  auto note = [&](const std::string& field, unsigned long x, unsigned long y) {
    if (x != y) difference += field + " " + std::to_string(x) + " vs " + std::to_string(y) + "; ";
  };
  note("c_iflag", a.c_iflag, b.c_iflag);
  note("c_oflag", a.c_oflag, b.c_oflag);
  note("c_cflag", a.c_cflag, b.c_cflag);
  note("c_lflag", a.c_lflag, b.c_lflag);
  note("c_line", a.c_line, b.c_line);
  for (int k = 0; k < NCCS; ++k) note("c_cc[" + std::to_string(k) + "]", a.c_cc[k], b.c_cc[k]);
  note("ispeed", cfgetispeed(&a), cfgetispeed(&b));
  note("ospeed", cfgetospeed(&a), cfgetospeed(&b));
  return difference;
}

termios cooked_modes() {
  termios t{};
  t.c_iflag = ICRNL | IXON | IUTF8 | BRKINT;
  t.c_oflag = OPOST | ONLCR;
  t.c_cflag = CS8 | CREAD | B38400;
  t.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | IEXTEN | ECHOCTL | ECHOKE;
  t.c_cc[VINTR] = 3;
  t.c_cc[VQUIT] = 28;
  t.c_cc[VERASE] = 127;
  t.c_cc[VKILL] = 21;
  t.c_cc[VEOF] = 4;
  t.c_cc[VSTART] = 17;
  t.c_cc[VSTOP] = 19;
  t.c_cc[VSUSP] = 26;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, B38400);
  cfsetospeed(&t, B38400);
  return t;
}

PtySession::PtySession(const SessionOptions& options) : screen_(options.rows, options.columns) {
  start_modes_ = options.modes.value_or(cooked_modes());
  if (!options.interrupt_character) start_modes_.c_cc[VINTR] = _POSIX_VDISABLE;
  winsize size{};
  if (options.report_size) {
    size.ws_row = static_cast<unsigned short>(options.report_rows ? options.rows : 0);
    size.ws_col = static_cast<unsigned short>(options.columns);
  }
  if (options.reported_rows != 0) size.ws_row = static_cast<unsigned short>(options.reported_rows);
  if (options.reported_columns != 0) {
    size.ws_col = static_cast<unsigned short>(options.reported_columns);
  }
  const Program program = program_of(options);
  int events[2] = {-1, -1};
  int commands[2] = {-1, -1};
  if (options.job_control && (pipe(events) != 0 || pipe(commands) != 0)) std::abort();
  int slave = -1;
  if (openpty(&master_, &slave, nullptr, &start_modes_, &size) != 0) std::abort();
  // Read back as the kernel holds them, for a fair comparison, before the program can change them.
  tcgetattr(slave, &start_modes_);
  if (options.answer_queries) screen_.on_reply([this](std::string_view reply) { type(std::string(reply)); });
  spawn_time_ = now_seconds();
  pid_ = fork();
  if (pid_ < 0) std::abort();
  if (pid_ == 0) {
    close(master_);
    if (options.controlling_terminal) {
      if (login_tty(slave) != 0) _exit(127);
    } else {
      // A descriptor opened before setsid() never becomes the new session's terminal.
      if (setsid() < 0) _exit(127);
      for (int fd = 0; fd <= 2; ++fd) dup2(slave, fd);
      if (slave > 2) close(slave);
    }
    if (options.non_blocking && fcntl(0, F_SETFL, fcntl(0, F_GETFL) | O_NONBLOCK) != 0) _exit(125);
    if (!options.stdout_path.empty()) {
      const int output = open(options.stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (output < 0 || dup2(output, 1) != 1) _exit(126);
      close(output);
    }
    if (!options.job_control) exec_program(program);
    close(events[0]);
    close(commands[1]);
    // The program itself does not inherit the pipes: exec closes them.
    run_job(program, events[1], commands[0], options.background);
  }
  program_ = pid_;
  if (options.job_control) {
    close(events[1]);
    close(commands[0]);
    job_events_ = events[0];
    job_commands_ = commands[1];
    if (read(job_events_, &program_, sizeof program_) != sizeof program_) std::abort();
  }
  slave_keep_ = slave;
  screen_.feed(options.left_over);
}

PtySession::~PtySession() {
  kill_program();
  if (master_ >= 0) close(master_);
  if (slave_keep_ >= 0) close(slave_keep_);
  if (job_events_ >= 0) close(job_events_);
  if (job_commands_ >= 0) close(job_commands_);
}

void PtySession::kill_program() {
  if (reaped_ || pid_ <= 0) return;
  if (program_ != pid_) kill(program_, SIGKILL);
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  reaped_ = true;
}

void PtySession::type(const std::string& bytes) {
  if (master_ >= 0) write_all(master_, bytes);
}

void PtySession::type_key_by_key(const std::string& keys) {
  for (const char key : keys) {
    type(std::string(1, key));
    wait_quiet(typing_first_echo, typing_settle);
  }
}

void PtySession::write_from_program_side(const std::string& bytes) const {
  write_all(slave_keep_, bytes);
}

bool PtySession::pump(int timeout_ms) {
  if (master_ < 0) return false;
  pollfd p{master_, POLLIN, 0};
  if (poll(&p, 1, timeout_ms) <= 0) return false;
  char buffer[4096];
  const ssize_t n = read(master_, buffer, sizeof buffer);
  if (n <= 0) return false;
  received_.append(buffer, static_cast<std::size_t>(n));
  screen_.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
  return true;
}

bool PtySession::wait_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  return time_until(done, std::chrono::duration<double>(timeout).count()).has_value();
}

bool PtySession::wait_for_text(const std::string& text, std::chrono::milliseconds timeout) {
  return wait_until([&] { return screen_text().find(text) != std::string::npos; }, timeout);
}

std::optional<double> PtySession::time_until(const std::function<bool()>& condition,
                                             double timeout_seconds) {
  const double deadline = now_seconds() + timeout_seconds;
  if (condition()) return now_seconds();
  while (now_seconds() < deadline) {
    const int left_ms = static_cast<int>((deadline - now_seconds()) * 1000);
    if (!pump(left_ms < 10 ? left_ms : 10)) continue;
    const double arrival = now_seconds();
    if (condition()) return arrival;
  }
  return std::nullopt;
}

void PtySession::settle(std::chrono::milliseconds quiet) {
  const double idle = std::chrono::duration<double>(quiet).count();
  double last = now_seconds();
  while (now_seconds() - last < idle) {
    if (pump(10)) last = now_seconds();
  }
}

void PtySession::wait_quiet(double first_timeout, double idle_seconds) {
  const std::size_t before = received_.size();
  const double deadline = now_seconds() + first_timeout;
  while (received_.size() == before && now_seconds() < deadline) {
    pump(static_cast<int>((deadline - now_seconds()) * 1000) + 1);
  }
  if (received_.size() == before) return;
  while (pump(static_cast<int>(idle_seconds * 1000) + 1)) {
  }
}

ExitStatus PtySession::wait_exit(std::chrono::milliseconds timeout) {
  ExitStatus status;
  const double deadline = now_seconds() + std::chrono::duration<double>(timeout).count();
  while (!reaped_) {
    int raw = 0;
    rusage usage{};
    if (wait4(pid_, &raw, WNOHANG, &usage) == pid_) {
      reaped_ = true;
      // What the program wrote before it ended is in the terminal's queue.
      while (pump(0)) {
      }
      status.status = raw;
      status.cpu_seconds = cpu_seconds_of(usage);
      status.wall_seconds = now_seconds() - spawn_time_;
      status.peak_rss_kb = usage.ru_maxrss;
      if (WIFEXITED(raw)) status.exit_code = WEXITSTATUS(raw);
      if (WIFSIGNALED(raw)) status.signal = WTERMSIG(raw);
      return status;
    }
    if (now_seconds() >= deadline) {
      status.timed_out = true;
      return status;
    }
    pump(5);
  }
  status.timed_out = true;  // reaped before: its end is no longer known
  return status;
}

bool PtySession::wait_stopped(std::chrono::milliseconds timeout) {
  const double deadline = now_seconds() + std::chrono::duration<double>(timeout).count();
  while (now_seconds() < deadline) {
    if (job_events_ >= 0) {
      pollfd p{job_events_, POLLIN, 0};
      char event = 0;
      if (poll(&p, 1, 5) == 1 && read(job_events_, &event, 1) == 1 && event == 'S') return true;
    } else {
      int raw = 0;
      if (waitpid(pid_, &raw, WNOHANG | WUNTRACED) == pid_ && WIFSTOPPED(raw)) return true;
    }
    pump(5);
  }
  return false;
}

void PtySession::resize(int rows, int columns) {
  report_size(rows, columns);
  screen_.resize(rows, columns);
}

void PtySession::report_size(int rows, int columns) const {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);
}

void PtySession::send_signal(int signal_number) const {
  kill(program_, signal_number);
}

void PtySession::close_master() {
  close(master_);
  master_ = -1;
  close(slave_keep_);
  slave_keep_ = -1;
}

std::optional<double> PtySession::cpu_seconds_so_far() const {
  clockid_t clock{};
  if (program_ <= 0 || reaped_ || clock_getcpuclockid(program_, &clock) != 0) return std::nullopt;
  timespec used{};
  if (clock_gettime(clock, &used) != 0) return std::nullopt;
  return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}

std::optional<long> PtySession::cpu_ticks_so_far() const {
  std::ifstream stat("/proc/" + std::to_string(program_) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return std::nullopt;
  // The command name may hold blanks; the fields after it follow its closing parenthesis.
  const std::size_t close_paren = line.rfind(')');
  if (close_paren == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(close_paren + 2));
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

termios PtySession::current_modes() const {
  termios now{};
  tcgetattr(slave_keep_ >= 0 ? slave_keep_ : master_, &now);
  return now;
}

bool PtySession::modes_equal_start() const {
  return same_modes(current_modes(), start_modes_);
}

bool PtySession::autowrap_on() {
  const std::string probe = "\r\n" + std::string(static_cast<std::size_t>(screen_.columns()), '.') + "w";
  screen_.feed(probe);
  const ScreenCursor at = cursor();
  return at.column == 1 && row(at.row) == "w";
}

void PtySession::clear_view() {
  screen_.feed("\x1b[H\x1b[2J");
}

namespace {

// Asks the job-control shell to hand over the foreground, and waits until the terminal (whose
// master side answers for it) names the group.
bool hand_foreground(int commands, int master, char which, pid_t group) {
  if (commands < 0 || write(commands, &which, 1) != 1) return false;
  const double deadline = now_seconds() + 3.0;
  while (now_seconds() < deadline) {
    if (tcgetpgrp(master) == group) return true;
    usleep(1000);
  }
  return false;
}

}  // namespace

bool PtySession::foreground_to_job() {
  return hand_foreground(job_commands_, master_, to_job, program_);
}

bool PtySession::foreground_to_shell() {
  return hand_foreground(job_commands_, master_, to_shell, pid_);
}

void PtySession::set_modes(const termios& modes) const {
  tcsetattr(slave_keep_, TCSANOW, &modes);
}

void PtySession::hold_output(bool held) {
  if (tcflow(slave_keep_, held ? TCOOFF : TCOON) != 0) std::abort();
}

}  // namespace harness
