// Runs build/symcheck as a child process through pipes and files.
#include "run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

// Starts a shell whose standard output is the program's input pipe. The caller gets the shell's
// pid and must kill and reap it, since a command such as "yes 1" never ends by itself.
pid_t spawn_feeder(const std::string& command, int write_end) {
  pid_t pid = fork();
  if (pid == 0) {
    dup2(write_end, 1);
    for (int fd = 3; fd < 256; ++fd) close(fd);  // so the program's pipes see their ends close
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    // _exit leaves the forked copy without running the test process's exit handlers or flushing
    // its buffered output a second time.
    _exit(127);
  }
  return pid;
}

void exec_program(const std::string& program, int stdin_fd, int stdout_fd, bool close_stdin,
                  const std::vector<std::string>& arguments) {
  if (close_stdin) {
    close(0);
  } else {
    dup2(stdin_fd, 0);
  }
  dup2(stdout_fd, 1);
  // Without this the program would hold a write end of its own input pipe and never read end of
  // input.
  for (int fd = 3; fd < 256; ++fd) close(fd);
  // An ignored signal stays ignored across execv, and run_program ignores SIGPIPE, so the default
  // is put back here.
  signal(SIGPIPE, SIG_DFL);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

// Polls every 2 ms until the deadline, then kills the child and reaps it with a blocking wait.
// Status is therefore filled in on both paths, and false means the child had to be killed.
bool wait_child(pid_t pid, Clock::time_point deadline, int& status) {
  while (Clock::now() < deadline) {
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return true;
    usleep(2000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return false;
}

}  // namespace

RunResult run_program(const RunOptions& options) {
  // Writing to a program that has already ended must fail with EPIPE, which stops the input loop
  // below, instead of killing the test process. The setting outlasts this call.
  signal(SIGPIPE, SIG_IGN);
  RunResult result;
  int input[2];
  int output[2];
  if (pipe(input) != 0 || pipe(output) != 0) std::abort();

  pid_t feeder = -1;
  if (!options.stdin_command.empty()) feeder = spawn_feeder(options.stdin_command, input[1]);

  int stdout_fd = output[1];
  if (!options.stdout_path.empty()) {
    stdout_fd = open(options.stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  // Closed before the fork, so the program inherits no reading end that would keep its output pipe
  // alive.
  if (options.close_stdout_reader) close(output[0]);

  int stdin_fd = input[0];
  if (!options.stdin_path.empty()) stdin_fd = open(options.stdin_path.c_str(), O_RDONLY);
  pid_t pid = fork();
  if (pid == 0) exec_program(options.program, stdin_fd, stdout_fd, options.close_stdin, options.arguments);
  if (stdin_fd != input[0]) close(stdin_fd);
  close(input[0]);
  // While the parent held this write end, the read loop below would never see end of file.
  close(output[1]);
  if (stdout_fd != output[1]) close(stdout_fd);

  if (feeder < 0) {
    std::size_t written = 0;
    while (written < options.input.size()) {
      ssize_t n = write(input[1], options.input.data() + written, options.input.size() - written);
      if (n <= 0) break;
      written += static_cast<std::size_t>(n);
    }
  }
  if (!options.keep_input_open) close(input[1]);

  const auto deadline = Clock::now() + options.timeout;
  // With no text to wait for, this starts true and on_seen is never called.
  bool seen = options.wait_for.empty();
  if (!options.close_stdout_reader) {
    char buffer[4096];
    while (Clock::now() < deadline) {
      pollfd p{output[0], POLLIN, 0};
      // The short poll lets a silent program still meet the deadline.
      if (poll(&p, 1, 20) <= 0) continue;
      ssize_t n = read(output[0], buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      result.output.append(buffer, static_cast<std::size_t>(n));
      // Searches all the output so far, because the text may be split between two reads.
      if (!seen && result.output.find(options.wait_for) != std::string::npos) {
        seen = true;
        if (options.on_seen) options.on_seen(pid);
      }
    }
    close(output[0]);
  }

  int status = 0;
  result.timed_out = !wait_child(pid, deadline, status);
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  if (options.keep_input_open) close(input[1]);
  if (feeder > 0) {
    kill(feeder, SIGKILL);
    waitpid(feeder, nullptr, 0);
  }
  return result;
}

}  // namespace e2e
