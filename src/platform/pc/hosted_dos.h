// The DOS services that every hosted form serves the same way (dos_services.h): the device
// information of a handle, the verify switch and the end of the process. A form hands over only
// what its host does differently.
#pragma once

#include <cstdint>

namespace symcheck {

struct HostedDos {
  // The handle is a regular (disk) file; false for a device, a pipe or a socket, and for a
  // handle that cannot be examined, which counts as a character device.
  bool (*is_file)(std::uint16_t handle);
  // Before the end: the screen brought up to date and the terminal or console given back.
  void (*before_end)();
  // Ends the process with the code; never returns.
  void (*end_process)(std::uint8_t code);
};

// Each hosted form defines this.
extern const HostedDos hosted_dos;

}  // namespace symcheck
