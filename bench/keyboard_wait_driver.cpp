// A tiny program on the host keyboard alone: takes the terminal, reads the number of keys given
// on its command line (1 by default), writes each key word as two hexadecimal bytes and a line
// end, and gives the terminal back. With "ignore-hang-up" as second argument SIGHUP is ignored,
// so that only the keyboard's own reads can notice a terminal that is gone.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/pc/process_facts.h"
#include "platform/posix/events.h"
#include "platform/posix/keyboard.h"
#include "platform/posix/terminal.h"
#include "platform/keyboard_bios.h"

int main(int argc, char** argv) {
  using namespace symcheck;
  const long keys = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1;
  posix_events_install();
  if (argc > 2 && std::strcmp(argv[2], "ignore-hang-up") == 0) std::signal(SIGHUP, SIG_IGN);
  process_set_console_mode(true);
  posix_keyboard_start();
  for (long k = 0; k < keys; ++k) {
    const KeyWord key = bios_read_key();
    char line[16];
    const int length = std::snprintf(line, sizeof line, "%02X %02X\r\n", key.character, key.scan);
    if (write(1, line, static_cast<std::size_t>(length)) != length) return 1;
  }
  posix_terminal_give_back();
  return 0;
}
