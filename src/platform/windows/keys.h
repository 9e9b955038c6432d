// The Windows console's key events turned into the PC's key words, as interrupt 16h function 00h
// gives them: the virtual-key code names the PC key, and the PC's rule (platform/pc/key_press.h)
// decides the word from the key, the shift keys and the character the console's layout typed.
#pragma once

#include <cstdint>

#include "platform/keyboard_bios.h"

namespace symcheck {

// The fields of a KEY_EVENT_RECORD that decide the key word.
struct ConsoleKeyEvent {
  bool key_down;
  std::uint16_t virtual_key;  // VK_ code
  std::uint16_t scan;         // the key's set-1 scan code, as the console reports it
  std::uint16_t character;    // UTF-16 code unit; 0 when the key types none
  std::uint32_t control_state;
};

// dwControlKeyState bits and virtual-key codes as <wincon.h> and <winuser.h> number them.
inline constexpr std::uint32_t console_right_alt = 0x0001;
inline constexpr std::uint32_t console_left_alt = 0x0002;
inline constexpr std::uint32_t console_right_ctrl = 0x0004;
inline constexpr std::uint32_t console_left_ctrl = 0x0008;
inline constexpr std::uint32_t console_shift = 0x0010;

inline constexpr std::uint16_t vk_back = 0x08;
inline constexpr std::uint16_t vk_tab = 0x09;
inline constexpr std::uint16_t vk_return = 0x0D;
inline constexpr std::uint16_t vk_escape = 0x1B;
inline constexpr std::uint16_t vk_shift = 0x10;
inline constexpr std::uint16_t vk_control = 0x11;
inline constexpr std::uint16_t vk_menu = 0x12;  // Alt
inline constexpr std::uint16_t vk_pause = 0x13;
inline constexpr std::uint16_t vk_capital = 0x14;
inline constexpr std::uint16_t vk_space = 0x20;
inline constexpr std::uint16_t vk_prior = 0x21;
inline constexpr std::uint16_t vk_next = 0x22;
inline constexpr std::uint16_t vk_end = 0x23;
inline constexpr std::uint16_t vk_home = 0x24;
inline constexpr std::uint16_t vk_left = 0x25;
inline constexpr std::uint16_t vk_up = 0x26;
inline constexpr std::uint16_t vk_right = 0x27;
inline constexpr std::uint16_t vk_down = 0x28;
inline constexpr std::uint16_t vk_insert = 0x2D;
inline constexpr std::uint16_t vk_delete = 0x2E;
inline constexpr std::uint16_t vk_0 = 0x30;
inline constexpr std::uint16_t vk_2 = 0x32;
inline constexpr std::uint16_t vk_9 = 0x39;
inline constexpr std::uint16_t vk_a = 0x41;
inline constexpr std::uint16_t vk_z = 0x5A;
inline constexpr std::uint16_t vk_left_windows = 0x5B;
inline constexpr std::uint16_t vk_applications = 0x5D;
inline constexpr std::uint16_t vk_numpad0 = 0x60;
inline constexpr std::uint16_t vk_multiply = 0x6A;
inline constexpr std::uint16_t vk_add = 0x6B;
inline constexpr std::uint16_t vk_subtract = 0x6D;
inline constexpr std::uint16_t vk_decimal = 0x6E;
inline constexpr std::uint16_t vk_divide = 0x6F;
inline constexpr std::uint16_t vk_f1 = 0x70;
inline constexpr std::uint16_t vk_f12 = 0x7B;
inline constexpr std::uint16_t vk_num_lock = 0x90;
inline constexpr std::uint16_t vk_scroll = 0x91;
inline constexpr std::uint16_t vk_left_shift = 0xA0;
inline constexpr std::uint16_t vk_right_menu = 0xA5;
inline constexpr std::uint16_t vk_oem_1 = 0xBA;  // the US layout's ;
inline constexpr std::uint16_t vk_oem_plus = 0xBB;
inline constexpr std::uint16_t vk_oem_comma = 0xBC;
inline constexpr std::uint16_t vk_oem_minus = 0xBD;
inline constexpr std::uint16_t vk_oem_period = 0xBE;
inline constexpr std::uint16_t vk_oem_2 = 0xBF;  // /
inline constexpr std::uint16_t vk_oem_3 = 0xC0;  // `
inline constexpr std::uint16_t vk_oem_4 = 0xDB;  // [
inline constexpr std::uint16_t vk_oem_5 = 0xDC;  // backslash
inline constexpr std::uint16_t vk_oem_6 = 0xDD;  // ]
inline constexpr std::uint16_t vk_oem_7 = 0xDE;  // '

// True when the event gives a key word, which is then stored in key. Key releases, the
// modifier keys alone and keys function 00h passes over give none; so do a character without a
// code in code page 437 and a glyph of a control code (a pasted ☺ is not Ctrl-A).
bool console_key_word(const ConsoleKeyEvent& event, KeyWord& key);

}  // namespace symcheck
