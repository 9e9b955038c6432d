// The matrix dialogue: sixteen integers read row by row, echoed back, and three symmetry verdicts.
#include "dialogue/matrix_dialogue.h"

#include <cstddef>

#include "console/keyboard_reader.h"
#include "console/screen_writer.h"
#include "runtime/run_errors.h"
#include "runtime/start_stop.h"
#include "runtime/static_state.h"
#include "streams/formatted_io.h"

namespace symcheck {

namespace {

template <std::size_t N>
constexpr CountedString counted(const std::uint8_t (&text)[N]) {
  static_assert(N - 1 <= 255, "a counted string holds at most 255 characters");
  return {text, static_cast<std::uint8_t>(N - 1)};
}

constexpr std::uint8_t prompt_characters[] = "Vvedite matricu 4x4 postrochno:";
constexpr std::uint8_t differs_at_test_1_characters[] = "Ne simmetrichna!";
constexpr std::uint8_t differs_at_test_2_characters[] = "Ne simmetrichna!!";
constexpr std::uint8_t differs_at_test_3_characters[] = "Ne simmetrichna!!!";
constexpr std::uint8_t symmetric_characters[] = "Simmetrichna!!!!";

constexpr CountedString prompt = counted(prompt_characters);

// The error place of each statement: the offset behind its check in the first code segment.
constexpr std::uint16_t stack_guard_place = 0x007B;
constexpr std::uint16_t prompt_place = 0x009C;
constexpr std::uint16_t read_element_place = 0x00DD;
constexpr std::uint16_t row_line_end_place = 0x0106;
constexpr std::uint16_t write_element_place = 0x013F;
constexpr std::uint16_t last_row_end_place = 0x015C;
constexpr std::uint16_t empty_line_place = 0x016B;
constexpr std::uint16_t differs_at_test_1_place = 0x01B1;
constexpr std::uint16_t differs_at_test_2_place = 0x01EE;
constexpr std::uint16_t differs_at_test_3_place = 0x0215;
constexpr std::uint16_t symmetric_place = 0x0233;

// Each verdict text is written by a statement of its own, so its place goes with the text.
struct VerdictLine {
  CountedString text;
  std::uint16_t place;
};
enum Verdict { differs_at_test_1, differs_at_test_2, differs_at_test_3, symmetric };
constexpr VerdictLine verdict_lines[] = {
    {counted(differs_at_test_1_characters), differs_at_test_1_place},
    {counted(differs_at_test_2_characters), differs_at_test_2_place},
    {counted(differs_at_test_3_characters), differs_at_test_3_place},
    {counted(symmetric_characters), symmetric_place},
};

constexpr int first_pass = 1;
constexpr int last_pass = 3;
constexpr std::uint16_t no_local_storage = 0;
constexpr std::int16_t no_padding = 0;

SYMCHECK_ZEROED_AT_START std::int16_t i;
SYMCHECK_ZEROED_AT_START std::int16_t j;

// Three mirror pairs per pass; the first that differs decides. Test 3 is the same pair in every
// pass, and test 2 of pass 3 compares a[4,4] with itself.
const VerdictLine& judge_pass(const Matrix& m, int pass) {
  const int k = pass + 1;
  if (m.at(k, 1) != m.at(1, k)) return verdict_lines[differs_at_test_1];
  if (m.at(matrix_order, k) != m.at(k, matrix_order)) return verdict_lines[differs_at_test_2];
  if (m.at(3, 2) != m.at(2, 3)) return verdict_lines[differs_at_test_3];
  return verdict_lines[symmetric];
}

void write_line(CountedString text, std::uint16_t place) {
  write_string(std_output, text, no_padding);
  write_line_end(std_output);
  check_io(place);
}

void line_end_statement(std::uint16_t place) {
  write_line_end(std_output);
  check_io(place);
}

void read_matrix() {
  for (i = 1; i <= matrix_order; ++i) {
    for (j = 1; j <= matrix_order; ++j) {
      // The low 16 bits are kept as they are: there is no range check.
      matrix.at(i, j) = static_cast<std::int16_t>(read_integer(std_input));
      end_statement(std_input);
      check_io(read_element_place);
    }
  }
}

// The line end goes before each row, so the last row is ended by the caller.
void echo_matrix() {
  for (i = 1; i <= matrix_order; ++i) {
    line_end_statement(row_line_end_place);
    for (j = 1; j <= matrix_order; ++j) {
      write_integer(std_output, matrix.at(i, j), no_padding);
      end_statement(std_output);
      check_io(write_element_place);
    }
  }
}

void write_verdicts() {
  for (int pass = first_pass; pass <= last_pass; ++pass) {
    const VerdictLine& verdict = judge_pass(matrix, pass);
    write_line(verdict.text, verdict.place);
  }
}

}  // namespace

SYMCHECK_ZEROED_AT_START Matrix matrix;

void run_dialogue() {
  stack_guard(no_local_storage, stack_guard_place);
  clear_window();
  write_line(prompt, prompt_place);
  read_matrix();
  echo_matrix();
  line_end_statement(last_row_end_place);
  line_end_statement(empty_line_place);
  write_verdicts();
  get_key();
  stop_program(0);
}

CountedString symmetry_verdict(const Matrix& m, int pass) {
  return judge_pass(m, pass).text;
}

}  // namespace symcheck
