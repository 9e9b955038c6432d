// The pieces of the Windows form that its files share: the standard handles, the events that the
// console's control handler records, the console's modes, the display and the keyboard.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/keyboard_bios.h"

namespace symcheck {

// The handle behind a DOS standard handle (0 to 2), or INVALID_HANDLE_VALUE when it is closed
// or the process has none.
HANDLE windows_handle(std::uint16_t handle);
void windows_forget_handle(std::uint16_t handle);

// Installs the control handler and the wake event; the main thread is the one that calls it.
void windows_events_install();
// Around a ReadFile or WriteFile that may block: an event meanwhile is acted on at once. The
// begin gives what the end takes back, which tells whether a break key came in between.
std::uint32_t windows_transfer_begin();
bool windows_transfer_end(std::uint32_t break_keys_at_begin);
// After a transfer that a control event cut short: waits a moment for the control handler to
// record the event, then acts on it.
void windows_await_control_event();
// Signalled once an event has been recorded, so that a wait on the console's input wakes.
HANDLE windows_wake_event();
// A console that is gone counts like a close event: vector 23h at the next dispatch.
void windows_note_console_gone();
// The console's window or buffer changed size: the next flush repaints.
void windows_note_resize();
bool windows_take_repaint_request();

// Saves the console's modes and output code page and sets those of console mode.
void windows_console_take();
// Puts back what windows_console_take saved; idempotent, and safe from the control handler's
// thread.
void windows_console_give_back();

// Sets up the display model; in console mode at the window's size, drawn into the screen buffer.
void windows_display_start();
// A flush point: brings the screen buffer up to date with the model.
void windows_display_flush();

void windows_keyboard_start();

}  // namespace symcheck
