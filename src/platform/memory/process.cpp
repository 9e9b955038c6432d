// The in-memory process facts: a program segment and a mode that the tests set.
#include "platform/memory/dos_controls.h"
#include "platform/pc/process_facts.h"
#include "platform/process.h"

namespace symcheck {

void platform_enter() {}

void memory_set_psp_segment(std::uint16_t segment) {
  process_set_psp_segment(segment);
}

void memory_set_console_mode(bool console) {
  process_set_console_mode(console);
}

}  // namespace symcheck
