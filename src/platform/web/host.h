// The pieces of the web form that its files share: the break key, the display and the keyboard.
#pragma once

#include <cstdint>

namespace symcheck {

// A break key the page reported, dispatched at the next key read, DOS call or direct write
// (platform/pc/host_events.h).
void web_note_break_key();

// Sets up the display model: in console mode at the size the page asks for (the PC's 80 x 25
// unless it asks for another), which it draws.
void web_display_start();
// Before the program waits and at its end: the page is brought up to date with the model.
void web_display_flush();
// The character goes to the screen as DOS's console output puts it there, through the teletype.
void web_display_teletype(std::uint8_t character);

void web_keyboard_start();

}  // namespace symcheck
