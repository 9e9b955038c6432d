// A test tool for the Windows suite: sets the console's input and output modes, runs a program
// in the same console, and reports the modes the console had while the program ran and after it
// ended. Its settings come from the environment:
//   SYMCHECK_PROBE_MODES    the input and output modes to set, in hexadecimal ("3f7 7")
//   SYMCHECK_PROBE_COMMAND  the command line to run
//   SYMCHECK_PROBE_REPORT   the file that receives "during <in> <out>" and "after <in> <out>"
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct Modes {
  DWORD input = 0;
  DWORD output = 0;
  bool operator!=(const Modes& other) const {
    return input != other.input || output != other.output;
  }
};

Modes current_modes() {
  Modes modes;
  GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &modes.input);
  GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &modes.output);
  return modes;
}

// The console's Ctrl-C reaches every process attached to it; the probe outlives it.
BOOL WINAPI ignore_control_event(DWORD) {
  return TRUE;
}

}  // namespace

int main() {
  const char* modes_text = std::getenv("SYMCHECK_PROBE_MODES");
  const char* command = std::getenv("SYMCHECK_PROBE_COMMAND");
  const char* report_path = std::getenv("SYMCHECK_PROBE_REPORT");
  if (modes_text == nullptr || command == nullptr || report_path == nullptr) return 2;
  Modes set;
  if (std::sscanf(modes_text, "%lx %lx", &set.input, &set.output) != 2) return 2;
  SetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), set.input);
  SetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), set.output);
  const Modes start = current_modes();
  SetConsoleCtrlHandler(ignore_control_event, TRUE);

  static char command_line[4096];
  std::snprintf(command_line, sizeof command_line, "%s", command);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command_line, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return 3;
  }
  // The first modes that differ from the start are the ones the program set for its run.
  Modes during = start;
  while (WaitForSingleObject(process.hProcess, 5) == WAIT_TIMEOUT) {
    const Modes now = current_modes();
    if (!(during != start) && now != start) during = now;
  }
  const Modes after = current_modes();

  FILE* report = std::fopen(report_path, "w");
  if (report == nullptr) return 4;
  std::fprintf(report, "start %lx %lx\nduring %lx %lx\nafter %lx %lx\n", start.input, start.output,
               during.input, during.output, after.input, after.output);
  std::fclose(report);
  return 0;
}
