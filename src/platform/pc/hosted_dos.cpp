// Functions 44h/00h, 54h and 4Ch of the hosted forms. Pending host events are dispatched at the
// device-information call, as DOS notices Ctrl-C there.
#include "platform/pc/hosted_dos.h"

#include "platform/dos_services.h"
#include "platform/pc/host_events.h"

namespace symcheck {

DosResult dos_device_information(std::uint16_t handle) {
  dispatch_host_events();
  if (hosted_dos.is_file(handle)) return {false, 0};
  return {false, device_info_character_device};
}

// DOS's verify switch is off, and a hosted form has no other.
std::uint8_t dos_get_verify_setting() {
  return 0;
}

void dos_terminate(std::uint8_t return_code) {
  hosted_dos.before_end();
  hosted_dos.end_process(return_code);
  __builtin_trap();
}

}  // namespace symcheck
