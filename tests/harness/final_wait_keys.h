// Keys pressed at the final key wait, which ends on any key the PC's interrupt 16h function 00h
// gives and on nothing else: one table for every build. The host build gets the terminal's
// bytes in a pseudo-terminal, the Windows build the same bytes through wine's console, the DOS
// build the key word the PC's keyboard stores, typed into the BIOS buffer, where the emulator's
// own function 00h decides.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace final_wait {

// A key word as the PC's keyboard interrupt stores it: the character code, then the scan code.
// The separate cursor block's keys carry E0h as their character and the keypad's Enter E0h as
// its scan code, which function 00h takes out; F0h marks what only function 10h gives.
struct StoredKey {
  std::uint8_t character;
  std::uint8_t scan;
};

struct FinalWaitKey {
  const char* name;
  std::string terminal;             // the bytes a terminal sends for the key
  std::optional<StoredKey> stored;  // nothing: the PC has no such key (a mouse click)
  bool ends_the_wait;
};


inline const std::vector<FinalWaitKey> final_wait_keys = {
    {"f10", "\x1b[21~", StoredKey{0x00, 0x44}, true},
    {"f11", "\x1b[23~", StoredKey{0x00, 0x85}, false},
    {"f12", "\x1b[24~", StoredKey{0x00, 0x86}, false},
    {"shift_f12", "\x1b[24;2~", StoredKey{0x00, 0x88}, false},
    {"shift_f1", "\x1b[1;2P", StoredKey{0x00, 0x54}, true},
    {"ctrl_f10", "\x1b[21;5~", StoredKey{0x00, 0x67}, true},
    {"alt_f1", "\x1b[1;3P", StoredKey{0x00, 0x68}, true},
    {"ctrl_up", "\x1b[1;5A", StoredKey{0xE0, 0x8D}, false},
    {"ctrl_down", "\x1b[1;5B", StoredKey{0xE0, 0x91}, false},
    {"ctrl_insert", "\x1b[2;5~", StoredKey{0xE0, 0x92}, false},
    {"ctrl_delete", "\x1b[3;5~", StoredKey{0xE0, 0x93}, false},
    {"ctrl_left", "\x1b[1;5D", StoredKey{0xE0, 0x73}, true},
    {"ctrl_page_up", "\x1b[5;5~", StoredKey{0xE0, 0x84}, true},
    {"alt_up", "\x1b[1;3A", StoredKey{0x00, 0x98}, false},
    {"alt_home", "\x1b[1;3H", StoredKey{0x00, 0x97}, false},
    {"alt_delete", "\x1b[3;3~", StoredKey{0x00, 0xA3}, false},
    {"alt_space", "\x1b ", StoredKey{0x20, 0x39}, true},
    {"alt_1",
     "\x1b"
     "1",
     StoredKey{0x00, 0x78}, true},
    {"alt_x", "\x1bx", StoredKey{0x00, 0x2D}, true},
    {"alt_shift_p", "\x1bP", StoredKey{0x00, 0x19}, true},
    {"alt_o", "\x1bO", StoredKey{0x00, 0x18}, true},
    {"alt_enter", "\x1b\r", StoredKey{0x00, 0xA6}, false},
    {"alt_semicolon", "\x1b;", StoredKey{0xF0, 0x27}, false},
    {"alt_esc", "\x1b\x1b", StoredKey{0xF0, 0x01}, false},
    {"alt_backspace", "\x1b\x7f", StoredKey{0xF0, 0x0E}, false},
    {"ctrl_shift_tab", "\x1b[1;6Z", StoredKey{0x00, 0x94}, false},
    {"keypad_7_application", "\x1bOw", StoredKey{0x37, 0x47}, true},
    {"keypad_enter_application", "\x1bOM", StoredKey{0x0D, 0xE0}, true},
    {"mouse_click", "\x1b[M !!", std::nullopt, false},
};

// The keys the PC has: a mouse click is a terminal's alone (a console reports clicks as mouse
// events, and the PC has no mouse in its keyboard buffer).
inline std::vector<FinalWaitKey> keys_of_the_pc() {
  std::vector<FinalWaitKey> keys;
  for (const FinalWaitKey& key : final_wait_keys) {
    if (key.stored) keys.push_back(key);
  }
  return keys;
}

}  // namespace final_wait
