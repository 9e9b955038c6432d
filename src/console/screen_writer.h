// The screen writer: text in the output window, in text_attr, at the display's cursor; wraps at
// the window's right column and scrolls at its bottom row.
#pragma once

#include <cstdint>

namespace symcheck {

struct Window {
  std::uint8_t left;
  std::uint8_t top;
  std::uint8_t right;
  std::uint8_t bottom;
};

extern std::uint8_t text_attr;
extern Window window;
extern std::uint8_t retrace_wait;

void screen_start();
void clear_window();
void put_char(std::uint8_t character);
void put_crlf();
// A run of 1 to 128 characters stored straight into video memory; the cursor moves once, at the
// end.
void direct_write(const std::uint8_t* characters, std::uint16_t count);

}  // namespace symcheck
