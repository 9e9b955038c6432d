// The program's own logic: the matrix dialogue and its symmetry verdicts.
#pragma once

#include <cstdint>

#include "streams/text_stream.h"

namespace symcheck {

inline constexpr int matrix_order = 4;

// Rows and columns numbered 1 to 4, stored row by row.
struct Matrix {
  std::int16_t cells[matrix_order][matrix_order];
  std::int16_t& at(int row, int column) { return cells[row - 1][column - 1]; }
  std::int16_t at(int row, int column) const { return cells[row - 1][column - 1]; }
};

extern Matrix matrix;

[[noreturn]] void run_dialogue();
CountedString symmetry_verdict(const Matrix& m, int pass);

}  // namespace symcheck
