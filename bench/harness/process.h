// Running a command to its end: standard input from a descriptor, standard output to one, the
// wall time from spawn to exit, the exit status and the child's resource use.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace bench {

struct Command {
  std::vector<std::string> argv;
  std::vector<std::string> environment;  // NAME=VALUE added to (or replacing in) our own
};

struct RunResult {
  bool started = false;
  bool timed_out = false;
  int status = 0;  // as wait4 gives it
  double wall_seconds = 0;
  double cpu_seconds = 0;  // user + system
  // As wait4 gives it, which counts the memory of the process that spawned the child as well;
  // peak_memory_at_exit gives the program's own.
  long peak_rss_kb = 0;
};

// The environment for a child: ours with the command's additions.
std::vector<std::string> child_environment(const std::vector<std::string>& additions);

// Starts the command with the descriptors as its standard input and output (-1 for /dev/null);
// the caller reaps it. -1 when it cannot start.
pid_t spawn_command(const Command& command, int input_fd, int output_fd);

// A descriptor of -1 stands for /dev/null. A child still running after the timeout is killed.
RunResult run_command(const Command& command, int input_fd, int output_fd, double timeout_seconds);

// The program's own peak resident set (VmHWM), read just before it ends: the child is traced to
// its exit, where /proc still shows the memory of the program it became. A descriptor of -1
// stands for /dev/null. Nothing when it did not run to an exit with 0.
std::optional<long> peak_memory_at_exit(const Command& command, int input_fd);

// An anonymous in-memory file holding the bytes, positioned at its start; -1 on failure.
int memory_file(const std::string& bytes);
// Puts a file descriptor back at its start, so that a memory file can feed the next run.
void rewind_file(int fd);
// The whole content of a file descriptor, read from its start.
std::string file_content(int fd);

bool exited_with(const RunResult& result, int code);

}  // namespace bench
