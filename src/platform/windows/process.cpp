// Program entry on Windows: the standard handles, the control events, the choice between
// console mode and plain mode, and the start of the display and the keyboard in that mode.
#include <windows.h>

#include "platform/pc/process_facts.h"
#include "platform/process.h"
#include "platform/windows/host.h"

namespace symcheck {

namespace {

constexpr std::uint16_t standard_handle_count = 3;
constexpr DWORD standard_handle_ids[standard_handle_count] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE,
                                                              STD_ERROR_HANDLE};

HANDLE standard_handles[standard_handle_count] = {INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE,
                                                  INVALID_HANDLE_VALUE};
bool handles_found = false;

// A process started without a standard handle finds null in its place.
HANDLE usable(HANDLE handle) {
  return handle == nullptr ? INVALID_HANDLE_VALUE : handle;
}

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

// At the first use, which may come before the entry (the answer to --help).
void find_standard_handles() {
  if (handles_found) return;
  for (std::uint16_t k = 0; k < standard_handle_count; ++k) {
    standard_handles[k] = usable(GetStdHandle(standard_handle_ids[k]));
  }
  handles_found = true;
}

}  // namespace

HANDLE windows_handle(std::uint16_t handle) {
  find_standard_handles();
  return handle < standard_handle_count ? standard_handles[handle] : INVALID_HANDLE_VALUE;
}

void windows_forget_handle(std::uint16_t handle) {
  find_standard_handles();
  if (handle < standard_handle_count) standard_handles[handle] = INVALID_HANDLE_VALUE;
}

void platform_enter() {
  find_standard_handles();
  windows_events_install();
  process_set_console_mode(is_console(standard_handles[0]) && is_console(standard_handles[1]));
  if (platform_console_mode()) windows_console_take();
  windows_display_start();
  windows_keyboard_start();
}

}  // namespace symcheck
