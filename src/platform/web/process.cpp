// Program entry in the web build: console mode when a page hosts the program, plain mode under
// any other WASI host (node's, for symcheck.mjs).
#include "platform/pc/process_facts.h"
#include "platform/process.h"
#include "platform/web/host.h"
#include "platform/web/imports.h"

namespace symcheck {

void platform_enter() {
  process_set_console_mode(page_console_mode() != 0);
  web_display_start();
  web_keyboard_start();
}

}  // namespace symcheck
