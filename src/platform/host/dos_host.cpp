// Placeholder until this concern is built.
#include <unistd.h>
#include "platform/dos.h"
namespace symcheck {

DosResult dos_read(std::uint16_t, std::uint8_t*, std::uint16_t) { return {false, 0}; }
DosResult dos_write(std::uint16_t, const std::uint8_t*, std::uint16_t count) { return {false, count}; }
DosResult dos_close(std::uint16_t) { return {false, 0}; }
DosResult dos_device_information(std::uint16_t) { return {false, device_info_character_device}; }
void dos_direct_console_output(std::uint8_t) {}
std::uint8_t dos_get_verify_setting() { return 0; }
static InterruptHandler vectors[256];
InterruptHandler dos_get_vector(std::uint8_t number) { return vectors[number]; }
void dos_set_vector(std::uint8_t number, InterruptHandler handler) { vectors[number] = handler; }
void dos_terminate(std::uint8_t code) { _exit(code); }
}  // namespace symcheck
