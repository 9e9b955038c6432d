// The dialogue's echo and verdicts for the soak tools.
#include "expected_dialogue.h"

namespace symcheck::reference {

namespace {

// Row and column count from 1, so (2, 3) reads element 6.
std::int16_t at(const Cells& a, int row, int column) {
  return a[(row - 1) * order + (column - 1)];
}

}  // namespace

std::string verdict_text(const Cells& a, int pass) {
  // The first failing test picks the text. In pass 3, k is 4, so the second test compares (4, 4)
  // with itself and can't fail.
  const int k = pass + 1;
  if (at(a, k, 1) != at(a, 1, k)) return "Ne simmetrichna!";
  if (at(a, 4, k) != at(a, k, 4)) return "Ne simmetrichna!!";
  if (at(a, 3, 2) != at(a, 2, 3)) return "Ne simmetrichna!!!";
  return "Simmetrichna!!!!";
}

std::string echo_row(const Cells& a, int row) {
  std::string text;
  // No separator goes in: 1, -2, 3, 40 give "1-2340".
  for (int column = 1; column <= order; ++column) text += std::to_string(at(a, row, column));
  return text;
}

}  // namespace symcheck::reference
