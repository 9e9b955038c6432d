// A Ctrl-Break at every point of a whole console-mode run: before each key of the typed matrix
// and at the final key wait. Each must end the run with 255, "^C" right behind what the screen
// shows, the keys typed ahead discarded, nothing written through DOS, and all 19 vectors given
// back, the Ctrl-Break vector included.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/memory/video_controls.h"
#include "platform/memory/dos_controls.h"
#include "platform/memory/keyboard_controls.h"
#include "runtime/start_stop.h"
#include "support/program_harness.h"
#include "harness/case_name.h"
#include "harness/dialogue.h"

namespace symcheck {
namespace {

using harness::PrintTo;

using testing::run_program;

const std::vector<std::string>& typed_lines = harness::dialogue::typical_rows();
// The typical screen below the typed rows, without the cursor's empty row.
const std::vector<std::string> after_the_matrix(harness::dialogue::typical_screen().begin() + 5,
                                                harness::dialogue::typical_screen().end() - 1);
const char final_key = ' ';

// The keys of the whole run: the four lines, each with Enter, then the final key.
std::string all_keys() {
  std::string keys;
  for (const std::string& line : typed_lines) keys += line + "\r";
  return keys + final_key;
}

std::string trimmed(std::string row) {
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

// The rows the screen shows when the Ctrl-Break comes before key number `breaks_before`.
std::vector<std::string> screen_after_break(std::size_t breaks_before) {
  std::vector<std::string> rows = {harness::dialogue::prompt};
  std::size_t keys_left = breaks_before;
  for (const std::string& line : typed_lines) {
    if (keys_left <= line.size()) {
      rows.push_back(line.substr(0, keys_left) + "^C");
      return rows;
    }
    rows.push_back(line);
    keys_left -= line.size() + 1;
  }
  // Every line typed: the dialogue has run to its key wait.
  rows.insert(rows.end(), after_the_matrix.begin(), after_the_matrix.end());
  rows.push_back("^C");
  return rows;
}

struct BreakCase {
  std::size_t breaks_before;
};

std::string name_of(const BreakCase& c) {
  return c.breaks_before == all_keys().size() - 1 ? "AtTheFinalKeyWait"
                                                  : "BeforeKey" + std::to_string(c.breaks_before);
}

std::vector<BreakCase> break_cases() {
  std::vector<BreakCase> cases;
  for (std::size_t k = 0; k < all_keys().size(); ++k) cases.push_back({k});
  return cases;
}

class ConsoleBreak : public ::testing::TestWithParam<BreakCase> {};

TEST_P(ConsoleBreak, StopsWith255AndGivesEverythingBack) {
  const std::size_t k = GetParam().breaks_before;
  const std::string keys = all_keys();
  memory_set_console_mode(true);
  memory_keyboard_type(keys.substr(0, k));
  memory_keyboard_append_break();
  memory_keyboard_type(keys.substr(k));

  EXPECT_EQ(run_program(), 255);
  EXPECT_EQ(memory_keyboard_breaks_raised(), 1u);
  EXPECT_TRUE(memory_keyboard_rest().empty()) << "keys typed ahead were kept";
  EXPECT_EQ(memory_output(), "") << "console mode writes nothing through DOS";

  const std::vector<std::string> expected = screen_after_break(k);
  for (std::size_t row = 0; row < expected.size() + 1; ++row) {
    const std::string want = row < expected.size() ? expected[row] : "";
    EXPECT_EQ(trimmed(memory_display_row_text(static_cast<std::uint8_t>(row))), want)
        << "row " << row;
  }
  const CursorPosition cursor = memory_display_cursor();
  EXPECT_EQ(cursor.column, 0);
  EXPECT_EQ(cursor.row, expected.size());

  for (int v = 0; v < saved_vector_count; ++v) {
    EXPECT_TRUE(memory_vector_is_default(vector_numbers[v]))
        << "vector " << std::hex << int{vector_numbers[v]} << " not given back";
  }
  const std::vector<VectorChange> changes = memory_vector_changes();
  ASSERT_GE(changes.size(), static_cast<std::size_t>(saved_vector_count));
  for (int v = 0; v < saved_vector_count; ++v) {
    EXPECT_EQ(changes[changes.size() - saved_vector_count + v].number, vector_numbers[v]);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKey, ConsoleBreak, ::testing::ValuesIn(break_cases()),
                         [](const auto& param) { return name_of(param.param); });

}  // namespace
}  // namespace symcheck
