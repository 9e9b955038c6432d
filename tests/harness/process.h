// Running a program as a child process: its standard handles set up by the caller (pipes, files,
// closed), its environment and signal dispositions as a shell would hand them down, a time limit,
// and how it ended with the time and memory it used.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace harness {

// What to start: argv[0] is the program's path.
struct Program {
  std::vector<std::string> argv = {};
  // NAME=VALUE; added to (or replacing in) our own environment, or the whole of it.
  std::vector<std::string> environment = {};
  bool inherit_environment = true;
  // Left ignored across the exec, as `trap '' SIG`, nohup or a background job do.
  std::vector<int> ignored_signals = {};
};

// Our environment with the additions, or the additions alone.
std::vector<std::string> child_environment(const std::vector<std::string>& additions,
                                           bool inherit);

// In a child that has its descriptors in place: every signal at its default action but the
// ignored ones, an empty mask, no core files, descriptors above 2 closed, then the program.
[[noreturn]] void exec_program(const Program& program);

// A descriptor for spawn: the null device, or no descriptor at all.
inline constexpr int null_device = -1;
inline constexpr int closed_handle = -2;

// Starts the program with these as its standard input, output and error; the caller reaps it.
// -1 when it cannot start.
pid_t spawn(const Program& program, int input_fd, int output_fd, int error_fd = null_device);

// How a child ended.
struct Ending {
  bool timed_out = false;  // killed at the time limit
  int status = 0;          // as wait4 gives it
  int exit_code = -1;      // -1 when it ended by a signal
  int signal = 0;
  double wall_seconds = 0;  // from the start given to wait_for_end
  double cpu_seconds = 0;   // user and system
  // As wait4 gives it, which counts the memory of the process that spawned the child as well.
  long peak_rss_kb = 0;
};

bool exited_with(const Ending& ending, int code);

double cpu_seconds_of(const ::rusage& usage);
double now_seconds();  // the monotonic clock
inline std::chrono::milliseconds milliseconds_of(double seconds) {
  return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

// Reaps the child, killing it first if it has not ended within the timeout.
Ending wait_for_end(pid_t pid, double timeout_seconds, double started = now_seconds());

// Starts the program with these standard handles and waits for its end, killing it at the
// timeout.
Ending run_command(const Program& program, int input_fd, int output_fd, double timeout_seconds);

// A run of the program through pipes or files, collecting what it wrote on its standard output.
struct RunOptions {
  std::string program;                 // the program's path; the host build when empty
  std::vector<std::string> arguments;  // after the program's name
  std::vector<std::string> environment;  // added to ours
  std::string input;                   // written to a pipe on standard input, then closed
  bool keep_input_open = false;        // leave the input pipe open after the bytes (reads block)
  bool close_stdin = false;            // start the program with descriptor 0 closed
  std::string stdin_path;              // standard input from this file instead of a pipe
  std::string stdin_command;           // a shell command whose output feeds standard input
  std::string stdout_path;             // standard output to this file instead of a pipe
  bool close_stdout_reader = false;    // the reading end of the output pipe is closed at once
  // Called once the output holds this text; used to send signals at a known point.
  std::string wait_for;
  std::function<void(int pid)> on_seen;
  std::chrono::milliseconds timeout{10000};
};

struct RunResult {
  std::string output;  // everything the program wrote on its standard output
  std::string errors;  // everything written on its standard error
  int exit_code = -1;  // -1 when it ended by a signal
  int signal = 0;
  bool timed_out = false;
  double cpu_seconds = 0;
  double wall_seconds = 0;  // from the start to the end
};

RunResult run_program(const RunOptions& options);

// The program's own peak resident set (VmHWM), read just before it ends: the child is traced to
// its exit, where /proc still shows the memory of the program it became. Nothing when it did not
// run to an exit with 0.
std::optional<long> peak_memory_at_exit(const Program& program, int input_fd);

// Files for the runs.
std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);
// An anonymous in-memory file holding the bytes, positioned at its start; -1 on failure.
int memory_file(const std::string& bytes);
void rewind_file(int fd);
std::string file_content(int fd);  // the whole content, read from its start

// A file under /tmp, removed with the object.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& contents = "");
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::string& path() const { return path_; }
  std::string contents() const { return read_file(path_); }

 private:
  std::string path_;
};

}  // namespace harness
