// Program entry on a PC: the program segment that DOS handed over, and the choice of mode from
// what DOS says of the two standard handles.
#include "platform/dos_services.h"
#include "platform/dos/real_mode.h"
#include "platform/process.h"

namespace symcheck {

namespace {

constexpr std::uint16_t standard_input = 0;
constexpr std::uint16_t standard_output = 1;
// Device-information bits of a character device: the console's input and its output.
constexpr std::uint16_t console_input_bit = 0x0001;
constexpr std::uint16_t console_output_bit = 0x0002;

bool console_mode = false;

bool is_console(std::uint16_t handle, std::uint16_t console_bit) {
  const DosResult information = dos_device_information(handle);
  const std::uint16_t wanted = device_info_character_device | console_bit;
  return !information.carry && (information.value & wanted) == wanted;
}

}  // namespace

// Console mode when both standard handles are the console device, so that a run with its input
// or output redirected to a file or a device other than the console is plain.
void platform_enter() {
  console_mode = is_console(standard_input, console_input_bit) &&
                 is_console(standard_output, console_output_bit);
}

bool platform_console_mode() {
  return console_mode;
}

std::uint16_t dos_psp_segment() {
  return real_mode_psp_at_entry;
}

}  // namespace symcheck
