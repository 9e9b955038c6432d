// The process facts of a hosted form.
#include "platform/pc/process_facts.h"

#include "platform/process.h"

namespace symcheck {
namespace {

bool console_mode = false;
std::uint16_t psp_segment = hosted_psp_segment;

}  // namespace

void process_set_console_mode(bool chosen) {
  console_mode = chosen;
}

void process_set_psp_segment(std::uint16_t segment) {
  psp_segment = segment;
}

bool platform_console_mode() {
  return console_mode;
}

std::uint16_t dos_psp_segment() {
  return psp_segment;
}

}  // namespace symcheck
