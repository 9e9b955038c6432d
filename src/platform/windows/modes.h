// The console's modes while the program runs in console mode, decided from the modes it found:
// the input modes that would turn keys into anything but key events are cleared, the ones the
// program relies on set, and every other mode the user chose kept. What was found is what is
// given back at every way out.
#pragma once

#include <cstdint>

namespace symcheck {

// The mode bits as <wincon.h> numbers them; the Windows form checks them against the header.
inline constexpr std::uint32_t console_processed_input = 0x0001;
inline constexpr std::uint32_t console_line_input = 0x0002;
inline constexpr std::uint32_t console_echo_input = 0x0004;
inline constexpr std::uint32_t console_window_input = 0x0008;
inline constexpr std::uint32_t console_mouse_input = 0x0010;
inline constexpr std::uint32_t console_virtual_terminal_input = 0x0200;
inline constexpr std::uint32_t console_processed_output = 0x0001;
inline constexpr std::uint32_t console_wrap_at_eol_output = 0x0002;

struct ConsoleModes {
  std::uint32_t input;
  std::uint32_t output;
  bool operator==(const ConsoleModes&) const = default;
};

ConsoleModes console_modes_for_run(const ConsoleModes& found);

}  // namespace symcheck
