// The dialogue's texts, the typical session, and the echo and verdicts for any matrix.
#include "harness/dialogue.h"

namespace harness::dialogue {

namespace {

std::int16_t at(const Cells& a, int row, int column) {
  return a[(row - 1) * order + (column - 1)];
}

}  // namespace

std::string read_error(int code) {
  std::string digits = std::to_string(code);
  digits.insert(0, 3 - digits.size(), '0');
  return "Runtime error " + digits + " at " + read_place + ".";
}

const std::vector<std::string>& typical_rows() {
  static const std::vector<std::string> rows{"1 2 3 4", "2 5 6 7", "3 6 8 9", "4 7 9 10"};
  return rows;
}

std::string typical_input() {
  std::string input;
  for (const std::string& row : typical_rows()) input += row + "\n";
  return input;
}

const std::vector<std::string>& typical_screen() {
  static const std::vector<std::string> rows{
      prompt, "1 2 3 4", "2 5 6 7", "3 6 8 9", "4 7 9 10", "",        "1234", "2567",
      "3689", "47910",   "",        symmetric, symmetric,  symmetric, ""};
  return rows;
}

std::string plain_output(const std::vector<std::string>& lines_after_the_prompt) {
  std::string bytes = std::string(prompt) + "\r\n";
  for (const std::string& line : lines_after_the_prompt) bytes += line + "\r\n";
  return bytes;
}

std::string typical_output() {
  return plain_output({"", "1234", "2567", "3689", "47910", "", symmetric, symmetric, symmetric});
}

std::string verdict_text(const Cells& a, int pass) {
  const int k = pass + 1;
  if (at(a, k, 1) != at(a, 1, k)) return differs_at_first;
  if (at(a, 4, k) != at(a, k, 4)) return differs_at_second;
  if (at(a, 3, 2) != at(a, 2, 3)) return differs_at_third;
  return symmetric;
}

std::string echo_row(const Cells& a, int row) {
  std::string text;
  for (int column = 1; column <= order; ++column) text += std::to_string(at(a, row, column));
  return text;
}

}  // namespace harness::dialogue
