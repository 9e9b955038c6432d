// The program: the answers to --help and --version, then the run-time start, the console start
// when there is a terminal, the dialogue.
#include <cstdint>

#include "console/console_device.h"
#include "dialogue/matrix_dialogue.h"
#include "platform/dos_services.h"
#include "platform/host_texts.h"
#include "platform/process.h"
#include "runtime/start_stop.h"
#include "streams/standard_handle_device.h"

namespace {

using namespace symcheck;

// The answers are the host's own texts: each '\n' is written as the host's line end, and the
// usage names where the host's download keeps the whole description.
constexpr char usage_head[] =
    "Usage: symcheck [--help | --version]\n"
    "\n"
    "Asks for the sixteen integers of a 4x4 matrix, row by row, shows the matrix\n"
    "back, writes three verdicts on its symmetry and waits for a key. Numbers are\n"
    "read from standard input: decimal with an optional sign, or $ and hexadecimal.\n"
    "In a terminal it draws the PC's text screen; otherwise it reads and writes the\n"
    "standard streams as they are.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the name and version and exit\n"
    "\n"
    "Any other argument is ignored. See ";
constexpr char usage_tail[] =
    " for the number rules, the keys\n"
    "and the exit codes.\n";

constexpr char version_text[] = "symcheck " SYMCHECK_VERSION "\n";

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

std::uint16_t length_of(const char* text) {
  std::uint16_t length = 0;
  while (text[length] != '\0') ++length;
  return length;
}

// Writes the bytes whole on the standard output, however the handle splits them.
bool write_bytes(const char* text, std::uint16_t length) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text);
  while (length > 0) {
    const DosResult written = dos_write(standard_output_handle, bytes, length);
    if (written.carry || written.value == 0) return false;
    bytes += written.value;
    length = static_cast<std::uint16_t>(length - written.value);
  }
  return true;
}

// Writes the text a line at a time, each '\n' as the host's line end.
bool write_text(const char* text) {
  while (*text != '\0') {
    std::uint16_t line = 0;
    while (text[line] != '\0' && text[line] != '\n') ++line;
    if (!write_bytes(text, line)) return false;
    text += line;
    if (*text == '\n') {
      if (!write_bytes(host_line_end, length_of(host_line_end))) return false;
      ++text;
    }
  }
  return true;
}

[[noreturn]] void answer_with(bool written) {
  dos_terminate(written ? answered : not_written);
}

// The first --help or --version answers, and the process ends there; any other argument is
// ignored. A start-up that hands over no arguments passes a count of 0.
void answer_options(int argc, char** argv) {
  for (int index = 1; index < argc && argv != nullptr; ++index) {
    if (same_text(argv[index], "--help")) {
      answer_with(write_text(usage_head) && write_text(host_manual) && write_text(usage_tail));
    }
    if (same_text(argv[index], "--version")) answer_with(write_text(version_text));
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
