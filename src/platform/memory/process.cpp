// The in-memory process facts: a program segment and a mode that the tests set.
#include "platform/memory/dos.h"
#include "platform/process.h"

namespace symcheck {

namespace {

std::uint16_t psp_segment_given = memory_default_psp_segment;
bool console_mode = false;

}  // namespace

void platform_enter() {}

bool platform_console_mode() {
  return console_mode;
}

std::uint16_t dos_psp_segment() {
  return psp_segment_given;
}

void memory_set_psp_segment(std::uint16_t segment) {
  psp_segment_given = segment;
}

void memory_set_console_mode(bool console) {
  console_mode = console;
}

}  // namespace symcheck
