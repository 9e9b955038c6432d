// The program: the answers to --help and --version, then the run-time start, the console start
// when there is a terminal, the dialogue.
#include <cstddef>
#include <cstdint>

#include "console/console_device.h"
#include "dialogue/matrix_dialogue.h"
#include "platform/dos.h"
#include "platform/process.h"
#include "runtime/start_stop.h"
#include "streams/standard_handle_device.h"

namespace {

using namespace symcheck;

// Lines end in CR LF, as everything the program writes does.
constexpr char usage_text[] =
    "Usage: symcheck [--help | --version]\r\n"
    "\r\n"
    "Asks for the sixteen integers of a 4x4 matrix, row by row, shows the matrix\r\n"
    "back, writes three verdicts on its symmetry and waits for a key. Numbers are\r\n"
    "read from standard input: decimal with an optional sign, or $ and hexadecimal.\r\n"
    "In a terminal it draws the PC's text screen; otherwise it reads and writes the\r\n"
    "standard streams as they are.\r\n"
    "\r\n"
    "  --help     show this text and exit\r\n"
    "  --version  show the name and version and exit\r\n"
    "\r\n"
    "Any other argument is ignored. See symcheck(1) for the number rules, the keys\r\n"
    "and the exit codes.\r\n";

constexpr char version_text[] = "symcheck " SYMCHECK_VERSION "\r\n";

constexpr std::uint16_t standard_output_handle = 1;
constexpr std::uint8_t answered = 0;
constexpr std::uint8_t not_written = 1;

bool same_text(const char* given, const char* option) {
  while (*given != '\0' && *given == *option) {
    ++given;
    ++option;
  }
  return *given == *option;
}

// Writes the text whole on the standard output, however the handle splits it.
bool write_text(const char* text, std::uint16_t length) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text);
  while (length > 0) {
    const DosResult written = dos_write(standard_output_handle, bytes, length);
    if (written.carry || written.value == 0) return false;
    bytes += written.value;
    length = static_cast<std::uint16_t>(length - written.value);
  }
  return true;
}

template <std::size_t size>
[[noreturn]] void answer_with(const char (&text)[size]) {
  dos_terminate(write_text(text, size - 1) ? answered : not_written);
}

// The first --help or --version answers, and the process ends there; any other argument is
// ignored. A start-up that hands over no arguments passes a count of 0.
void answer_options(int argc, char** argv) {
  for (int index = 1; index < argc && argv != nullptr; ++index) {
    if (same_text(argv[index], "--help")) answer_with(usage_text);
    if (same_text(argv[index], "--version")) answer_with(version_text);
  }
}

}  // namespace

int main(int argc, char** argv) {
  answer_options(argc, argv);
  platform_enter();
  runtime_start();
  open_standard_streams();
  if (platform_console_mode()) console_start();
  run_dialogue();
}
