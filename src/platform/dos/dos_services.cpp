// The DOS services on a PC: the functions of interrupt 21h that the system calls.
#include "platform/dos_services.h"

#include "platform/dos/real_mode.h"

namespace symcheck {

namespace {

using real_mode::high;
using real_mode::low;
using real_mode::offset_of;
using real_mode::Registers;
using real_mode::word_of;

DosResult result_of(const Registers& out) {
  return {(out.flags & real_mode::carry_flag) != 0, out.ax};
}

Registers dos_call(Registers registers) {
  return real_mode::interrupt_21h(registers);
}

}  // namespace

DosResult dos_read(std::uint16_t handle, std::uint8_t* buffer, std::uint16_t count) {
  return result_of(dos_call(
      {.ax = word_of(dos_function_read, 0), .bx = handle, .cx = count, .dx = offset_of(buffer)}));
}

// Function 40h with a count of 0 cuts a file at its current position, so a write of nothing is
// not handed to DOS; the handle is still checked, and a bad one fails as the write would.
DosResult dos_write(std::uint16_t handle, const std::uint8_t* bytes, std::uint16_t count) {
  if (count == 0) {
    const DosResult handle_check = dos_device_information(handle);
    return handle_check.carry ? handle_check : DosResult{false, 0};
  }
  return result_of(dos_call(
      {.ax = word_of(dos_function_write, 0), .bx = handle, .cx = count, .dx = offset_of(bytes)}));
}

DosResult dos_close(std::uint16_t handle) {
  return result_of(dos_call({.ax = word_of(dos_function_close, 0), .bx = handle}));
}

// The word comes back in DX; AX is only its copy on some versions of DOS.
DosResult dos_device_information(std::uint16_t handle) {
  const Registers out =
      dos_call({.ax = word_of(dos_function_ioctl, dos_ioctl_device_information), .bx = handle});
  const DosResult result = result_of(out);
  if (result.carry) return result;
  return {false, out.dx};
}

void dos_direct_console_output(std::uint8_t character) {
  dos_call({.ax = word_of(dos_function_direct_console, 0), .dx = character});
}

std::uint8_t dos_get_verify_setting() {
  return low(dos_call({.ax = word_of(dos_function_get_verify, 0)}).ax);
}

void dos_terminate(std::uint8_t return_code) {
  dos_call({.ax = word_of(dos_function_terminate, return_code)});
  __builtin_unreachable();
}

}  // namespace symcheck
