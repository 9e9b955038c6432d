// A pseudo-terminal session with libvterm standing in for the terminal.
#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

void append_utf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string cells_text(const VTermScreenCell* cells, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    std::uint32_t c = cells[i].chars[0];
    append_utf8(text, c == 0 ? ' ' : c);
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace

std::string modes_difference(const termios& a, const termios& b) {
  std::string difference;
  auto note = [&](const char* field, unsigned long x, unsigned long y) {
    if (x != y)
      difference +=
          std::string(field) + " " + std::to_string(x) + " vs " + std::to_string(y) + "; ";
  };
  note("c_iflag", a.c_iflag, b.c_iflag);
  note("c_oflag", a.c_oflag, b.c_oflag);
  note("c_cflag", a.c_cflag, b.c_cflag);
  note("c_lflag", a.c_lflag, b.c_lflag);
  note("c_line", a.c_line, b.c_line);
  for (int k = 0; k < NCCS; ++k) {
    note(("c_cc[" + std::to_string(k) + "]").c_str(), a.c_cc[k], b.c_cc[k]);
  }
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

namespace {

// The dispositions and the mask a shell hands down: ignored signals stay ignored across execve.
[[noreturn]] void exec_program(const SessionOptions& options) {
  const rlimit no_core_files{0, 0};  // the crash-signal tests leave no core files behind
  setrlimit(RLIMIT_CORE, &no_core_files);
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) signal(signal_number, SIG_DFL);
  for (const int signal_number : options.ignored_signals) signal(signal_number, SIG_IGN);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  std::vector<std::string> environment = options.environment;
#ifdef __SANITIZE_ADDRESS__
  // The sanitizer's own handlers for the faults would hide how the program found them.
  environment.push_back(
      "ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0");
#endif
  std::vector<char*> envp;
  for (auto& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> command = options.run_under;
  command.push_back(options.program);
  std::vector<char*> argv;
  for (auto& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);
  execve(argv[0], argv.data(), envp.data());
  _exit(127);
}

// The job-control shell: starts the program in a foreground group of its own, tells the test its
// pid and every stop, and ends the way the program ended.
[[noreturn]] void run_job(const SessionOptions& options, int events) {
  const pid_t job = fork();
  if (job == 0) {
    signal(SIGTTOU, SIG_IGN);
    setpgid(0, 0);
    tcsetpgrp(0, getpid());
    signal(SIGTTOU, SIG_DFL);
    close(events);
    exec_program(options);
  }
  if (write(events, &job, sizeof job) != sizeof job) _exit(126);
  while (true) {
    int status = 0;
    if (waitpid(job, &status, WUNTRACED) != job) _exit(125);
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

}  // namespace

PtySession::PtySession(const SessionOptions& options) {
  start_modes_ = cooked_modes();
  if (!options.interrupt_character) start_modes_.c_cc[VINTR] = _POSIX_VDISABLE;
  winsize size{};
  if (options.report_size) {
    size.ws_row = static_cast<unsigned short>(options.rows);
    size.ws_col = static_cast<unsigned short>(options.columns);
  }
  int events[2] = {-1, -1};
  if (options.job_control && pipe(events) != 0) std::abort();
  int slave = -1;
  if (openpty(&master_, &slave, nullptr, &start_modes_, &size) != 0) std::abort();
  // Read back as the kernel holds them, for a fair comparison, before the program can change them.
  tcgetattr(slave, &start_modes_);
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
    if (!options.job_control) exec_program(options);
    close(events[0]);
    run_job(options, events[1]);
  }
  program_ = pid_;
  if (options.job_control) {
    close(events[1]);
    job_events_ = events[0];
    if (read(job_events_, &program_, sizeof program_) != sizeof program_) std::abort();
  }
  slave_keep_ = slave;
  vterm_ = vterm_new(options.rows, options.columns);
  vterm_set_utf8(vterm_, 1);
  screen_ = vterm_obtain_screen(vterm_);
  callbacks_.sb_pushline = &PtySession::push_line;
  vterm_screen_set_callbacks(screen_, &callbacks_, this);
  vterm_screen_reset(screen_, 1);
  feed(options.left_over);
}

PtySession::~PtySession() {
  if (!reaped_ && pid_ > 0) {
    if (program_ != pid_) kill(program_, SIGKILL);
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
  if (slave_keep_ >= 0) close(slave_keep_);
  if (job_events_ >= 0) close(job_events_);
  if (vterm_) vterm_free(vterm_);
}

int PtySession::push_line(int columns, const VTermScreenCell* cells, void* user) {
  static_cast<PtySession*>(user)->scrollback_.push_back(cells_text(cells, columns));
  return 1;
}

void PtySession::type(const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = write(master_, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
}

bool PtySession::pump(int timeout_ms) {
  if (master_ < 0) return false;
  pollfd p{master_, POLLIN, 0};
  if (poll(&p, 1, timeout_ms) <= 0) return false;
  char buffer[4096];
  ssize_t n = read(master_, buffer, sizeof buffer);
  if (n <= 0) return false;
  bytes_received_ += static_cast<std::size_t>(n);
  feed(std::string_view(buffer, static_cast<std::size_t>(n)));
  return true;
}

// libvterm hands no line of a one-row screen to its scrollback, where a terminal scrolls the row
// away at every LF: the line is taken here before the LF reaches libvterm.
void PtySession::feed(std::string_view bytes) {
  int rows = 0;
  int columns = 0;
  vterm_get_size(vterm_, &rows, &columns);
  if (rows == 1) {
    for (std::size_t feed = bytes.find('\n'); feed != std::string_view::npos;
         feed = bytes.find('\n')) {
      vterm_input_write(vterm_, bytes.data(), feed);
      scrollback_.push_back(row(0));
      vterm_input_write(vterm_, "\n", 1);
      bytes.remove_prefix(feed + 1);
    }
  }
  vterm_input_write(vterm_, bytes.data(), bytes.size());
}

bool PtySession::wait_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!done()) {
    if (Clock::now() >= deadline) return false;
    pump(10);
  }
  return true;
}

bool PtySession::wait_for_text(const std::string& text, std::chrono::milliseconds timeout) {
  return wait_until([&] { return screen_text().find(text) != std::string::npos; }, timeout);
}

void PtySession::settle(std::chrono::milliseconds quiet) {
  auto last = Clock::now();
  while (Clock::now() - last < quiet) {
    if (pump(10)) last = Clock::now();
  }
}

ExitStatus PtySession::wait_exit(std::chrono::milliseconds timeout) {
  ExitStatus status;
  const auto deadline = Clock::now() + timeout;
  while (true) {
    int raw = 0;
    rusage usage{};
    pid_t done = wait4(pid_, &raw, WNOHANG, &usage);
    if (done == pid_) {
      reaped_ = true;
      status.cpu_seconds =
          static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
          static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
      while (pump(0)) {
      }
      if (WIFEXITED(raw)) status.exit_code = WEXITSTATUS(raw);
      if (WIFSIGNALED(raw)) status.signal = WTERMSIG(raw);
      return status;
    }
    if (Clock::now() >= deadline) {
      status.timed_out = true;
      return status;
    }
    pump(5);
  }
}

bool PtySession::wait_stopped(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline) {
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

std::string PtySession::row(int r) const {
  int rows = 0;
  int columns = 0;
  vterm_get_size(vterm_, &rows, &columns);
  std::vector<VTermScreenCell> cells(static_cast<std::size_t>(columns));
  for (int c = 0; c < columns; ++c) {
    vterm_screen_get_cell(screen_, VTermPos{r, c}, &cells[static_cast<std::size_t>(c)]);
  }
  return cells_text(cells.data(), columns);
}

std::string PtySession::screen_text() const {
  int rows = 0;
  int columns = 0;
  vterm_get_size(vterm_, &rows, &columns);
  std::string text;
  for (int r = 0; r < rows; ++r) text += row(r) + '\n';
  return text;
}

ScreenCursor PtySession::cursor() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &pos);
  return {pos.row, pos.col};
}

void PtySession::resize(int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);
  vterm_set_size(vterm_, rows, columns);
}

void PtySession::send_signal(int signal_number) const {
  kill(program_, signal_number);
}

void PtySession::write_from_program_side(const std::string& bytes) const {
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = write(slave_keep_, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
}

void PtySession::close_master() {
  close(master_);
  master_ = -1;
  close(slave_keep_);
  slave_keep_ = -1;
}

termios PtySession::current_modes() const {
  termios now{};
  tcgetattr(slave_keep_ >= 0 ? slave_keep_ : master_, &now);
  return now;
}

bool PtySession::autowrap_on() {
  int rows = 0;
  int columns = 0;
  vterm_get_size(vterm_, &rows, &columns);
  const std::string probe = "\r\n" + std::string(static_cast<std::size_t>(columns), '.') + "w";
  vterm_input_write(vterm_, probe.data(), probe.size());
  const ScreenCursor at = cursor();
  return at.column == 1 && row(at.row) == "w";
}

void PtySession::clear_view() {
  const std::string clear = "\x1b[H\x1b[2J";
  vterm_input_write(vterm_, clear.data(), clear.size());
}

void PtySession::hold_output(bool held) {
  if (tcflow(slave_keep_, held ? TCOOFF : TCOON) != 0) std::abort();
}

bool PtySession::modes_equal_start() const {
  return same_modes(current_modes(), start_modes_);
}

}  // namespace e2e
