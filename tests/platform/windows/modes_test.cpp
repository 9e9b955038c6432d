// The console's modes for a run in console mode, from the modes the console had.
#include "platform/windows/modes.h"

#include <gtest/gtest.h>

#include <string>
#include "harness/case_name.h"

namespace symcheck {
namespace {

using harness::PrintTo;

// Modes a console may start with that the program leaves alone: insert and quick-edit mode,
// extended flags, auto-position, and the output's own options beyond the two it sets.
constexpr std::uint32_t insert_mode = 0x0020;
constexpr std::uint32_t quick_edit_mode = 0x0040;
constexpr std::uint32_t extended_flags = 0x0080;
constexpr std::uint32_t auto_position = 0x0100;
constexpr std::uint32_t user_modes = insert_mode | quick_edit_mode | extended_flags | auto_position;
constexpr std::uint32_t virtual_terminal_processing = 0x0004;

// The console's usual start: line input with echo and Ctrl-C processed.
constexpr std::uint32_t cooked = console_processed_input | console_line_input | console_echo_input;
constexpr std::uint32_t run_output = console_processed_output | console_wrap_at_eol_output;

struct ModesCase {
  const char* name;
  ConsoleModes found;
  ConsoleModes run;
};

class ConsoleModesForRun : public testing::TestWithParam<ModesCase> {};

TEST_P(ConsoleModesForRun, AreThese) {
  const ConsoleModes run = console_modes_for_run(GetParam().found);
  EXPECT_EQ(run.input, GetParam().run.input) << std::hex << run.input;
  EXPECT_EQ(run.output, GetParam().run.output) << std::hex << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ConsoleModesForRun,
    testing::Values(
        // Keys arrive one by one, unechoed, Ctrl-C still the control event, and a change of the
        // buffer's size as a record.
        ModesCase{"cooked_console",
                  {cooked | user_modes, run_output},
                  {console_processed_input | console_window_input | user_modes, run_output}},
        // With virtual-terminal input left on, a cursor key would arrive as ESC [ A: the line
        // editor would erase the line and type "[A".
        ModesCase{"virtual_terminal_input_turned_off",
                  {cooked | console_virtual_terminal_input | quick_edit_mode | extended_flags,
                   run_output | virtual_terminal_processing},
                  {console_processed_input | console_window_input | quick_edit_mode |
                       extended_flags,
                   run_output}},
        // Mouse records would crowd the keys out of the queue.
        ModesCase{"mouse_input_turned_off",
                  {console_mouse_input | console_window_input, 0},
                  {console_processed_input | console_window_input, run_output}},
        // A console whose Ctrl-C processing was off gets it back: the break key is its event.
        ModesCase{"processed_input_turned_on",
                  {console_line_input, 0},
                  {console_processed_input | console_window_input, run_output}}),
    [](const testing::TestParamInfo<ModesCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace symcheck
