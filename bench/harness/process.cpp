// Spawning, timing and reaping commands.
#include "harness/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "harness/measure.h"

// Runs programs as children and collects their exit status, times and memory. run_command spawns,
// waits within a limit, kills a late child and reaps it; peak_memory_at_exit instead forks a
// traced child, because the figure must be read while the process still exists. Both take their
// environment from child_environment. The descriptor helpers supply input and read output back,
// and since a child shares the file position with its parent, an input must be rewound between
// runs.
extern char** environ;

namespace bench {

namespace {

// An entry without an equals sign counts as a name in full, since substr then takes the whole
// string.
std::string variable_name(const std::string& entry) {
  return entry.substr(0, entry.find('='));
}

// The result points into the strings, so these must outlive it and stay unchanged. The closing
// null marks the end of the list for exec.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> result;
  for (std::string& text : strings) result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}

// Opened on first use and kept for the life of the process. It closes on exec, but the copies that
// dup2 makes do not carry that flag, so the child keeps its 0, 1 and 2.
int null_device() {
  static const int fd = open("/dev/null", O_RDWR | O_CLOEXEC);
  return fd;
}

// Waits for the child's end within the timeout, watching it through a process descriptor so that
// a child that never ends cannot hold the suite.
bool wait_for_end(pid_t pid, double timeout_seconds) {
  const int pid_fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (pid_fd < 0) return true;  // no process descriptors: wait without a limit
  pollfd watch{pid_fd, POLLIN, 0};
  // poll takes milliseconds, so 0.5 s becomes 500. The descriptor turns readable when the process
  // ends, which leaves the exit status for wait4 to collect.
  const int ready = poll(&watch, 1, static_cast<int>(timeout_seconds * 1000));
  close(pid_fd);
  return ready > 0;
}

}  // namespace

// Drops our entries that an addition names, then appends the additions. With TERM=a of our own and
// TERM=b added, the child gets just TERM=b.
std::vector<std::string> child_environment(const std::vector<std::string>& additions) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    bool replaced = false;
    for (const std::string& addition : additions)
      if (variable_name(addition) == variable_name(text)) replaced = true;
    if (!replaced) result.push_back(text);
  }
  for (const std::string& addition : additions) result.push_back(addition);
  return result;
}

// Starts the program without a search through PATH, so argv must hold at least a path as its first
// entry. The lists are copied because the spawn call wants writable character pointers.
pid_t spawn_command(const Command& command, int input_fd, int output_fd) {
  std::vector<std::string> argv = command.argv;
  std::vector<std::string> envp = child_environment(command.environment);
  std::vector<char*> argv_pointers = pointers(argv);
  std::vector<char*> envp_pointers = pointers(envp);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input_fd < 0 ? null_device() : input_fd, 0);
  posix_spawn_file_actions_adddup2(&actions, output_fd < 0 ? null_device() : output_fd, 1);
  posix_spawn_file_actions_adddup2(&actions, null_device(), 2);

  // The child starts with the default action for every signal, whatever the suite ignores.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t all;
  sigfillset(&all);
  posix_spawnattr_setsigdefault(&attributes, &all);
  // Without this flag the signal set given above would have no effect.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argv_pointers[0], &actions, &attributes,
                                 argv_pointers.data(), envp_pointers.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // posix_spawn returns an error number instead of setting errno, and pid has a meaning just when
  // that number is 0.
  return failed == 0 ? pid : -1;
}

RunResult run_command(const Command& command, int input_fd, int output_fd, double timeout_seconds) {
  RunResult result;
  // Taken before the spawn, so that the wall time includes starting the process.
  const double start = now_seconds();
  const pid_t pid = spawn_command(command, input_fd, output_fd);
  if (pid < 0) return result;
  result.started = true;

  if (!wait_for_end(pid, timeout_seconds)) {
    result.timed_out = true;
    kill(pid, SIGKILL);
  }
  rusage usage{};
  // Needed after a kill too: it reaps the child, which would otherwise stay as a zombie, and fills
  // in the status and usage.
  wait4(pid, &result.status, 0, &usage);
  result.wall_seconds = now_seconds() - start;
  result.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  result.peak_rss_kb = usage.ru_maxrss;
  return result;
}

namespace {

std::optional<long> high_water_kb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  // A line such as "VmHWM: 1234 kB" gives 1234: std::stol skips the blanks after the 6 characters
  // of the name and stops at the unit.
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return std::nullopt;
}

}  // namespace

std::optional<long> peak_memory_at_exit(const Command& command, int input_fd) {
  std::vector<std::string> argv = command.argv;
  std::vector<std::string> envp = child_environment(command.environment);
  // Made before the fork, so that the child can go straight to execve with lists that are ready.
  std::vector<char*> argv_pointers = pointers(argv);
  std::vector<char*> envp_pointers = pointers(envp);
  const pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    dup2(input_fd < 0 ? null_device() : input_fd, 0);
    dup2(null_device(), 1);
    dup2(null_device(), 2);
    signal(SIGPIPE, SIG_DFL);
    // Makes a successful execve stop the child with SIGTRAP, the stop that the parent waits for
    // first.
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    execve(argv_pointers[0], argv_pointers.data(), envp_pointers.data());
    // Reached when execve fails. The child then ends without a stop, and the parent's first wait
    // returns nothing. _exit skips the exit handlers and stream buffers inherited from the parent.
    _exit(127);
  }
  std::optional<long> peak;
  int status = 0;
  // The first stop is the one after execve.
  if (waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) return std::nullopt;
  // Asks for one more stop, at the child's exit, while its memory figures can still be read.
  ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT));
  ptrace(PTRACE_CONT, pid, nullptr, nullptr);
  while (waitpid(pid, &status, 0) == pid) {
    if (WIFEXITED(status) || WIFSIGNALED(status)) break;
    long pass_on = 0;
    // A ptrace event sits above the stop signal: SIGTRAP is 5 and the exit event is 6, so the
    // shifted status is 0x605.
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      peak = high_water_kb(pid);
    } else if (WIFSTOPPED(status) && WSTOPSIG(status) != SIGTRAP) {
      // A real signal has been held back by the trace and must be handed on, or the program would
      // behave differently from an untraced run.
      pass_on = WSTOPSIG(status);
    }
    ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(pass_on));
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return peak;
}

int memory_file(const std::string& bytes) {
  const int fd = memfd_create("bench-input", MFD_CLOEXEC);
  if (fd < 0) return -1;
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
    if (written <= 0) {
      close(fd);
      return -1;
    }
    done += static_cast<std::size_t>(written);
  }
  // The writes leave the position at the end, where a child would read nothing.
  rewind_file(fd);
  return fd;
}

void rewind_file(int fd) {
  lseek(fd, 0, SEEK_SET);
}

// Moves the position that other users of the descriptor share and leaves it at the end. A read
// error ends the loop like the end of the file, with what was read so far.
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

// A result that was not started still has status 0, which looks like an exit with 0, so started
// must be checked as well.
bool exited_with(const RunResult& result, int code) {
  return result.started && !result.timed_out && WIFEXITED(result.status) &&
         WEXITSTATUS(result.status) == code;
}

}  // namespace bench
