// Test controls of the in-memory keyboard: a script of key words that the BIOS keyboard services
// give out in order, with Ctrl-Breaks at chosen points of it. The script holds what the PC's
// keyboard stores, so the services pass over the keystrokes that only the enhanced keyboard has
// (enhanced_only), as function 00h does.
//
// As on the host, the keyboard exists only in console mode (memory_set_console_mode): in plain
// mode a key read gives Enter at once and no key is ever waiting, whatever the script holds. In
// console mode the whole rest of the script counts as typed ahead, so it is what the key status
// sees; a Ctrl-Break in the script happens once every key before it has been taken, at the next
// look at the keyboard: it calls the handler in vector 1Bh and then leaves the key word 0/0 in
// the buffer, as the PC's keyboard services do. A read past the end of the script is a fault of
// the test: it throws KeyScriptExhausted instead of waiting for ever.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard_bios.h"

namespace symcheck {

struct KeyScriptExhausted {
  unsigned keys_read;  // the keys read before the read that found nothing
};

// An empty script, nothing read.
void memory_keyboard_reset();
void memory_keyboard_append(const std::vector<KeyWord>& keys);
// Each character as the key that types it on the PC (key_word_of_character).
void memory_keyboard_type(std::string_view characters);
// A Ctrl-Break at this point of the script.
void memory_keyboard_append_break();

// The key words not read yet; a Ctrl-Break not reached yet shows as nothing.
std::vector<KeyWord> memory_keyboard_rest();
// The key words taken by bios_read_key in console mode, the 0/0 of a Ctrl-Break included.
unsigned memory_keyboard_keys_read();
// The Ctrl-Breaks of the script that have happened.
unsigned memory_keyboard_breaks_raised();

}  // namespace symcheck
