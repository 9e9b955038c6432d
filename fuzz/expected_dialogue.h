// What the dialogue shows for a matrix, worked out from its rules for the soak tools: the echoed
// rows and the three verdicts.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace symcheck::reference {

inline constexpr int order = 4;
using Cells = std::array<std::int16_t, order * order>;  // row by row, as stored

inline constexpr const char* prompt_text = "Vvedite matricu 4x4 postrochno:";

// The verdict of pass 1, 2 or 3.
std::string verdict_text(const Cells& a, int pass);
// Row 1 to 4 as the echo writes it: its four numbers run together.
std::string echo_row(const Cells& a, int row);

}  // namespace symcheck::reference
