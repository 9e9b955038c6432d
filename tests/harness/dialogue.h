// What the dialogue shows, written out once for every suite: its texts, the typical session (the
// four rows of a symmetric matrix) with the bytes and the screen it gives, and the echo and the
// verdicts for any matrix, worked out from the dialogue's rules.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace harness::dialogue {

inline constexpr const char* prompt = "Vvedite matricu 4x4 postrochno:";
inline constexpr const char* symmetric = "Simmetrichna!!!!";
inline constexpr const char* differs_at_first = "Ne simmetrichna!";
inline constexpr const char* differs_at_second = "Ne simmetrichna!!";
inline constexpr const char* differs_at_third = "Ne simmetrichna!!!";
// The place every read of the dialogue reports in a run-time error.
inline constexpr const char* read_place = "0000:00DD";

// "Runtime error 106 at 0000:00DD." for a code of the dialogue's read.
std::string read_error(int code);

// The typical session's rows as typed, without their line ends.
const std::vector<std::string>& typical_rows();
// The same rows, each ended by LF, as a file holds them.
std::string typical_input();
// The typical session's rows on a screen at least 15 rows high, the cursor's empty row last: the
// prompt, the typed rows, the echo and the three verdicts.
const std::vector<std::string>& typical_screen();

// A plain run's bytes: the prompt's line, then the rest (each line ended by CR LF).
std::string plain_output(const std::vector<std::string>& lines_after_the_prompt);
// The typical session's bytes in plain mode.
std::string typical_output();

inline constexpr int order = 4;
using Cells = std::array<std::int16_t, order * order>;  // row by row, as stored

// The verdict of pass 1, 2 or 3.
std::string verdict_text(const Cells& a, int pass);
// Row 1 to 4 as the echo writes it: its four numbers run together.
std::string echo_row(const Cells& a, int row);

}  // namespace harness::dialogue
