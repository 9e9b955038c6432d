// The cases every build's suite runs against its own program: the host build (and its portable
// and sanitizer forms), the Windows build under wine, the DOS build on the emulator, and the web
// build. Each case holds what the program must give, written out; a build that cannot run a case
// says why in the case. tests/harness/cases_json.cpp writes both tables out as JSON for the web
// build's runners, so adding a case here adds it to every build.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace harness::cases {

// The builds, the one list that names them: each with how its --help and --version end their
// lines and what its download holds for the whole description. A build added here has its field
// in LeftOut, its name in the JSON tables and its own table of plain cases.
#define HARNESS_BUILDS(BUILD)             \
  BUILD(host, "\n", "symcheck(1)")        \
  BUILD(windows, "\r\n", "README.txt")    \
  BUILD(dos, "\r\n", "READ.ME")           \
  BUILD(web, "\n", "README.txt")

#define HARNESS_BUILD_NAME(name, line_end, manual) name,
enum class Build { HARNESS_BUILDS(HARNESS_BUILD_NAME) };
#undef HARNESS_BUILD_NAME

#define HARNESS_BUILD_ENTRY(name, line_end, manual) Build::name,
inline constexpr Build all_builds[] = {HARNESS_BUILDS(HARNESS_BUILD_ENTRY)};
#undef HARNESS_BUILD_ENTRY

// Why a build does not run a case; nullptr for every build that does.
#define HARNESS_LEFT_OUT_FIELD(name, line_end, manual) const char* name = nullptr;
struct LeftOut {
  HARNESS_BUILDS(HARNESS_LEFT_OUT_FIELD)
};
#undef HARNESS_LEFT_OUT_FIELD

const char* left_out_reason(const LeftOut& left_out, Build build);
const char* build_name(Build build);

// How a plain run's standard handles are set up, beyond the input and output themselves.
enum class Handles {
  ordinary,            // the input on a pipe or in a file, the output to a pipe or a file
  full_output_device,  // the output to a device that is always full (/dev/full)
  closed_output_pipe,  // the output pipe's reading end closed before the run
  closed_input,        // no standard input at all
  endless_input,       // the input from `yes 1`, which never ends
  directory_input,     // a directory as the standard input, a handle that takes no read
};
const char* handles_name(Handles handles);

// A run in plain mode: standard input and output are pipes or files.
struct PlainCase {
  const char* name;
  std::string input;
  std::string output;  // every byte the program writes on its standard output
  int exit_code;
  std::vector<std::string> arguments = {};
  Handles handles = Handles::ordinary;
  LeftOut left_out = {};
};

// The table as the build runs it: the cases are the same for every build, and only the answers
// to --help and --version, the host's own texts, differ.
const std::vector<PlainCase>& plain_cases(Build build);

// A key as a terminal sends it and as the PC's keyboard services give it (character code, scan
// code). An empty terminal form is a key only the PC is given; a key word of 0, 0 one only the
// terminal sends.
struct Key {
  std::string terminal;
  std::uint8_t character;
  std::uint8_t scan;
};

// A typed character's key: printable ASCII, Enter, Tab, Backspace, Esc and the Ctrl letters, with
// the scan codes of the PC keyboard's main block (US layout), written out here apart from the
// product's key table.
Key key_of(char character);
std::vector<Key> typed(const std::string& characters);

// A run in console mode on a display of the case's size: the keys are typed in groups, the
// screen settling after each group (a lone Esc is the Esc key only when nothing follows it at
// once); then, when asked, the break key (Ctrl-C at a terminal, Ctrl-Break at the PC). The run
// must end with this screen, cursor and exit code.
struct ConsoleCase {
  const char* name;
  std::vector<std::vector<Key>> groups;
  std::vector<std::string> screen;  // the rows from the top, trailing blanks left out
  int cursor_row;
  int cursor_column;
  int exit_code;
  bool break_after_keys = false;
  int rows = 25;
  int columns = 80;
  LeftOut left_out = {};
};

const std::vector<ConsoleCase>& console_cases();

// Every key of a case in order, its groups run together.
std::vector<Key> all_keys(const ConsoleCase& c);
// The bytes a terminal sends for a group of keys.
std::string terminal_bytes(const std::vector<Key>& group);

}  // namespace harness::cases
