// A test tool for the Windows suite: sets the console's input and output modes and its output code
// page, runs a program in the same console, and reports what the console had while the program
// ran and after it ended. Its settings come from the environment:
//   SYMCHECK_PROBE_MODES    the input and output modes and the code page, in hexadecimal
//                           ("3f7 7 352")
//   SYMCHECK_PROBE_COMMAND  the command line to run
//   SYMCHECK_PROBE_REPORT   the file that receives a line "start|during|after <in> <out> <page>"
//                           for each moment
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct Modes {
  DWORD input = 0;
  DWORD output = 0;
  UINT code_page = 0;
  bool operator!=(const Modes& other) const {
    return input != other.input || output != other.output || code_page != other.code_page;
  }
};

Modes current_modes() {
  Modes modes;
  GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &modes.input);
  GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &modes.output);
  modes.code_page = GetConsoleOutputCP();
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
  if (std::sscanf(modes_text, "%lx %lx %x", &set.input, &set.output, &set.code_page) != 3) return 2;
  SetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), set.input);
  SetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), set.output);
  SetConsoleOutputCP(set.code_page);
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
  // The program's modes for its run are those that differ from the start for the longest
  // stretch: the program sets the input and output modes one call after the other, at its start
  // and again at its end, and a sample may fall between the two.
  Modes during = start;
  Modes last = start;
  int longest = 0;
  int stretch = 0;
  while (WaitForSingleObject(process.hProcess, 5) == WAIT_TIMEOUT) {
    const Modes now = current_modes();
    stretch = now != last ? 1 : stretch + 1;
    last = now;
    if (now != start && stretch > longest) {
      longest = stretch;
      during = now;
    }
  }
  const Modes after = current_modes();

  FILE* report = std::fopen(report_path, "w");
  if (report == nullptr) return 4;
  const Modes* const moments[] = {&start, &during, &after};
  const char* const names[] = {"start", "during", "after"};
  for (int k = 0; k < 3; ++k) {
    std::fprintf(report, "%s %lx %lx %x\n", names[k], moments[k]->input, moments[k]->output,
                 moments[k]->code_page);
  }
  std::fclose(report);
  return 0;
}
