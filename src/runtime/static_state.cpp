// Zeroing the variables that have no initial value: the whole "symcheck_state" section, whose
// bounds the linker provides.
#include "runtime/static_state.h"

#include <cstdint>

// Weak, so that a program with nothing in the section still links; both bounds are then null.
extern "C" {
extern std::uint8_t __start_symcheck_state[] __attribute__((weak));
extern std::uint8_t __stop_symcheck_state[] __attribute__((weak));
}

namespace symcheck {

// The section spans many variables, so an address checker would see one object overrun into the
// next; the stores go byte by byte through a volatile pointer so that no checked memset stands
// in for them.
__attribute__((no_sanitize("address"))) void zero_static_state() {
  volatile std::uint8_t* byte = __start_symcheck_state;
  volatile std::uint8_t* const end = __stop_symcheck_state;
  while (byte != end) *byte++ = 0;
}

}  // namespace symcheck
