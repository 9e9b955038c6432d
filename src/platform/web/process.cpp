// Program entry in the web build: console mode when a page hosts the program, plain mode under
// any other WASI host (node's, for symcheck.mjs).
#include "platform/process.h"
#include "platform/web/host.h"
#include "platform/web/imports.h"

namespace symcheck {

namespace {

// The web has no program segment prefix; any fixed segment does, as places are relative to it.
constexpr std::uint16_t web_psp_segment = 0x0FF0;

bool console_mode = false;

}  // namespace

void platform_enter() {
  console_mode = page_console_mode() != 0;
  web_display_start(console_mode);
  web_keyboard_start(console_mode);
}

bool platform_console_mode() {
  return console_mode;
}

std::uint16_t dos_psp_segment() {
  return web_psp_segment;
}

}  // namespace symcheck
