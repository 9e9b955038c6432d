// Spawning, feeding, timing and reaping child processes.
#include "harness/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "harness/builds.h"

extern char** environ;

namespace harness {

namespace {

constexpr int highest_descriptor_closed = 256;

std::string variable_name(const std::string& entry) {
  return entry.substr(0, entry.find('='));
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> result;
  for (std::string& text : strings) result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}

void place_descriptor(int fd, int target) {
  if (fd == closed_handle) return;  // closed once every other is in place
  const bool null = fd == null_device;
  if (null) fd = open("/dev/null", O_RDWR);
  if (fd < 0) _exit(126);
  if (fd != target) dup2(fd, target);
  if (null && fd != target) close(fd);
}

void place_descriptors(const int (&sources)[3]) {
  for (int target = 0; target < 3; ++target) place_descriptor(sources[target], target);
  for (int target = 0; target < 3; ++target)
    if (sources[target] == closed_handle) close(target);
}

}  // namespace

std::vector<std::string> child_environment(const std::vector<std::string>& additions,
                                           bool inherit) {
  std::vector<std::string> result;
  if (inherit) {
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string text = *entry;
      bool replaced = false;
      for (const std::string& addition : additions)
        if (variable_name(addition) == variable_name(text)) replaced = true;
      if (!replaced) result.push_back(text);
    }
  }
  for (const std::string& addition : additions) result.push_back(addition);
#ifdef __SANITIZE_ADDRESS__
  // The sanitizer's own handlers for the faults would hide how the program found them.
  result.push_back("ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0");
#endif
  return result;
}

void exec_program(const Program& program) {
  const rlimit no_core_files{0, 0};  // the crash-signal tests leave no core files behind
  setrlimit(RLIMIT_CORE, &no_core_files);
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) signal(signal_number, SIG_DFL);
  for (const int signal_number : program.ignored_signals) signal(signal_number, SIG_IGN);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  // So that the pipes of other children see their ends close.
  for (int fd = 3; fd < highest_descriptor_closed; ++fd) close(fd);
  std::vector<std::string> argv = program.argv;
  std::vector<std::string> envp = child_environment(program.environment, program.inherit_environment);
  std::vector<char*> argv_pointers = pointers(argv);
  std::vector<char*> envp_pointers = pointers(envp);
  execve(argv_pointers[0], argv_pointers.data(), envp_pointers.data());
  _exit(127);
}

pid_t spawn(const Program& program, int input_fd, int output_fd, int error_fd) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // Moved out of the way first, so that no target descriptor overwrites a source.
  int sources[3] = {input_fd, output_fd, error_fd};
  for (int& fd : sources)
    if (fd >= 0 && fd <= 2) fd = fcntl(fd, F_DUPFD, 3);
  place_descriptors(sources);
  exec_program(program);
}

double now_seconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double cpu_seconds_of(const rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

bool exited_with(const Ending& ending, int code) {
  return !ending.timed_out && WIFEXITED(ending.status) && WEXITSTATUS(ending.status) == code;
}

Ending wait_for_end(pid_t pid, double timeout_seconds, double started) {
  Ending ending;
  // A process descriptor wakes the wait at the child's end; without one, it polls.
  const int pid_fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  const double deadline = started + timeout_seconds;
  rusage usage{};
  while (true) {
    const pid_t done = wait4(pid, &ending.status, WNOHANG, &usage);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) break;
    const double left = deadline - now_seconds();
    if (left <= 0) {
      ending.timed_out = true;
      kill(pid, SIGKILL);
      while (wait4(pid, &ending.status, 0, &usage) < 0 && errno == EINTR) {
      }
      break;
    }
    if (pid_fd >= 0) {
      pollfd watch{pid_fd, POLLIN, 0};
      poll(&watch, 1, static_cast<int>(left * 1000) + 1);
    } else {
      usleep(2000);
    }
  }
  if (pid_fd >= 0) close(pid_fd);
  ending.wall_seconds = now_seconds() - started;
  ending.cpu_seconds = cpu_seconds_of(usage);
  ending.peak_rss_kb = usage.ru_maxrss;
  if (!ending.timed_out && WIFEXITED(ending.status)) ending.exit_code = WEXITSTATUS(ending.status);
  if (WIFSIGNALED(ending.status)) ending.signal = WTERMSIG(ending.status);
  return ending;
}

Ending run_command(const Program& program, int input_fd, int output_fd, double timeout_seconds) {
  const double started = now_seconds();
  const pid_t pid = spawn(program, input_fd, output_fd);
  if (pid < 0) {
    Ending failed;
    failed.timed_out = true;
    return failed;
  }
  return wait_for_end(pid, timeout_seconds, started);
}

RunResult run_program(const RunOptions& options) {
  signal(SIGPIPE, SIG_IGN);
  RunResult result;
  int input[2];
  int output[2];
  if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) std::abort();

  pid_t feeder = -1;
  if (!options.stdin_command.empty()) {
    feeder = spawn({.argv = {"/bin/sh", "-c", options.stdin_command}}, null_device, input[1]);
  }
  int stdout_fd = output[1];
  if (!options.stdout_path.empty()) {
    stdout_fd = open(options.stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  }
  if (options.close_stdout_reader) close(output[0]);
  int stdin_fd = input[0];
  if (!options.stdin_path.empty()) stdin_fd = open(options.stdin_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (options.close_stdin) stdin_fd = closed_handle;

  Program program{.argv = {options.program.empty() ? host_program() : options.program},
                  .environment = options.environment};
  program.argv.insert(program.argv.end(), options.arguments.begin(), options.arguments.end());
  // Standard error into memory, read once the run has ended: a program under another (wine)
  // may say there why it did not run. What is there is passed on to the test's own standard
  // error too, as it was when the program wrote there itself: a sanitizer's report, say.
  const int stderr_fd = memory_file("");
  const double started = now_seconds();
  const pid_t pid = spawn(program, stdin_fd, stdout_fd, stderr_fd);
  if (stdin_fd >= 0 && stdin_fd != input[0]) close(stdin_fd);
  close(input[0]);
  close(output[1]);
  if (stdout_fd != output[1] && stdout_fd >= 0) close(stdout_fd);

  if (feeder < 0) {
    std::size_t written = 0;
    while (written < options.input.size()) {
      const ssize_t n =
          write(input[1], options.input.data() + written, options.input.size() - written);
      if (n <= 0) break;
      written += static_cast<std::size_t>(n);
    }
  }
  if (!options.keep_input_open) close(input[1]);

  const double timeout = std::chrono::duration<double>(options.timeout).count();
  bool seen = options.wait_for.empty();
  if (!options.close_stdout_reader) {
    char buffer[4096];
    while (now_seconds() < started + timeout) {
      pollfd p{output[0], POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = read(output[0], buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      result.output.append(buffer, static_cast<std::size_t>(n));
      if (!seen && result.output.find(options.wait_for) != std::string::npos) {
        seen = true;
        if (options.on_seen) options.on_seen(pid);
      }
    }
    close(output[0]);
  }

  const Ending ending = wait_for_end(pid, timeout - (now_seconds() - started) , now_seconds());
  result.timed_out = ending.timed_out;
  result.exit_code = ending.exit_code;
  result.signal = ending.signal;
  result.cpu_seconds = ending.cpu_seconds;
  result.wall_seconds = now_seconds() - started;
  if (stderr_fd >= 0) {
    result.errors = file_content(stderr_fd);
    close(stderr_fd);
    std::fwrite(result.errors.data(), 1, result.errors.size(), stderr);
  }
  if (options.keep_input_open) close(input[1]);
  if (feeder > 0) {
    kill(feeder, SIGKILL);
    waitpid(feeder, nullptr, 0);
  }
  return result;
}

namespace {

std::optional<long> high_water_kb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return std::nullopt;
}

}  // namespace

std::optional<long> peak_memory_at_exit(const Program& program, int input_fd) {
  const pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    place_descriptors({input_fd, null_device, null_device});
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    exec_program(program);
  }
  std::optional<long> peak;
  int status = 0;
  // The first stop is the one after execve.
  if (waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) return std::nullopt;
  ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT));
  ptrace(PTRACE_CONT, pid, nullptr, nullptr);
  while (waitpid(pid, &status, 0) == pid) {
    if (WIFEXITED(status) || WIFSIGNALED(status)) break;
    long pass_on = 0;
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      peak = high_water_kb(pid);
    } else if (WIFSTOPPED(status) && WSTOPSIG(status) != SIGTRAP) {
      pass_on = WSTOPSIG(status);
    }
    ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(pass_on));
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return peak;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

int memory_file(const std::string& bytes) {
  const int fd = memfd_create("harness-input", MFD_CLOEXEC);
  if (fd < 0) return -1;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
    if (written <= 0) {
      close(fd);
      return -1;
    }
    done += static_cast<std::size_t>(written);
  }
  rewind_file(fd);
  return fd;
}

void rewind_file(int fd) {
  lseek(fd, 0, SEEK_SET);
}

std::string file_content(int fd) {
  std::string content;
  char block[4096];
  rewind_file(fd);
  for (;;) {
    const ssize_t count = read(fd, block, sizeof block);
    if (count <= 0) break;
    content.append(block, static_cast<std::size_t>(count));
  }
  return content;
}

TemporaryFile::TemporaryFile(const std::string& contents) {
  char pattern[] = "/tmp/symcheck-harness-XXXXXX";
  const int fd = mkstemp(pattern);
  if (fd >= 0) close(fd);
  path_ = pattern;
  write_file(path_, contents);
}

TemporaryFile::~TemporaryFile() {
  unlink(path_.c_str());
}

}  // namespace harness
