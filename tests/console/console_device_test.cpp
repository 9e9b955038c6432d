// The console device: binding and opening a stream on it, the output hook's hand-overs to the
// screen with the Ctrl-Break test behind each, and the console's start-up.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "console/console_device.h"
#include "console/keyboard_reader.h"
#include "console/screen_writer.h"
#include "platform/pc/display_model.h"
#include "platform/dos_services.h"
#include "platform/memory/video_controls.h"
#include "platform/memory/dos_controls.h"
#include "platform/terminal/presenter.h"
#include "platform/video_bios.h"
#include "runtime/io_error.h"
#include "runtime/start_stop.h"
#include "streams/formatted_io.h"
#include "streams/standard_handle_device.h"
#include "streams/text_stream.h"
#include "support/program_harness.h"
#include "harness/case_name.h"

namespace symcheck {
namespace {

using harness::PrintTo;

using testing::exit_code_of;

constexpr std::uint8_t ctrl_break_vector = 0x1B;
constexpr std::uint8_t screen_columns = 80;

// A cursor as (column, row), which gtest compares and prints.
using At = std::pair<int, int>;
At at(CursorPosition cursor) {
  return {cursor.column, cursor.row};
}

void press_ctrl_break() {
  InterruptFrame frame{};
  memory_raise_interrupt(ctrl_break_vector, frame);
}

// The cell number of every cursor move through the CRT controller, in order: direct_write ends
// each call with one, and nothing else in the console moves the cursor that way.
std::vector<std::uint16_t> direct_cursor_moves() {
  std::vector<std::uint16_t> moves;
  std::uint8_t selected = 0;
  std::uint8_t high = 0;
  for (const HardwareEvent& event : memory_display_hardware_events()) {
    if (event.kind != HardwareEventKind::out) continue;
    if (event.port == crt_index_port_colour) {
      selected = event.value;
    } else if (event.port == crt_index_port_colour + 1 && selected == crt_cursor_location_high) {
      high = event.value;
    } else if (event.port == crt_index_port_colour + 1 && selected == crt_cursor_location_low) {
      moves.push_back(static_cast<std::uint16_t>(high << 8 | event.value));
    }
  }
  return moves;
}

// A terminal behind the display whose every flush may bring a Ctrl-Break: the one that finds
// the CRT controller's cursor at the given cell raises interrupt 1Bh, as a key pressed while
// the screen is being brought up to date would.
class BreakAtFlush {
 public:
  explicit BreakAtFlush(std::optional<std::uint16_t> cell) : cell_(cell) {
    presenter_start(*presenter_, screen_columns, 25, false);
    // No room at all: every byte of a flush goes through drain.
    sink_ = {nullptr, 0, 0, &BreakAtFlush::drain, this, false};
    memory_display_attach(*presenter_, sink_);
  }

 private:
  static void drain(ByteSink& sink) {
    auto* self = static_cast<BreakAtFlush*>(sink.context);
    if (self->raised_ || self->cell_ != memory_display_crt_cursor()) return;
    self->raised_ = true;
    press_ctrl_break();
  }

  std::unique_ptr<Presenter> presenter_ = std::make_unique<Presenter>();
  ByteSink sink_{};
  std::optional<std::uint16_t> cell_;
  bool raised_ = false;
};

class ConsoleDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    memory_set_console_mode(true);
    dos_set_vector(ctrl_break_vector, on_ctrl_break);
    screen_start();
    bind_console(std_output);
    open_for_output(std_output);
  }
};

// --- The output hook with nothing waiting ---

TEST_F(ConsoleDevice, OutputWithNothingWaitingWritesNothing) {
  const unsigned calls_before = memory_display_bios_calls();
  EXPECT_EQ(console_output(std_output), 0);
  EXPECT_EQ(memory_display_bios_calls(), calls_before);
  EXPECT_TRUE(memory_display_hardware_events().empty());
  EXPECT_EQ(memory_display_row_text(0), std::string(screen_columns, ' '));
  EXPECT_EQ(at(memory_display_cursor()), At(0, 0));
  EXPECT_FALSE(memory_exit_code().has_value());
}

TEST_F(ConsoleDevice, OutputWithNothingWaitingStillStopsAtAPendingBreak) {
  press_ctrl_break();
  EXPECT_EQ(exit_code_of([] { console_output(std_output); }), 255);
  // Only the mark reached the screen, through the display services.
  EXPECT_EQ(memory_display_row_text(0), "^C" + std::string(screen_columns - 2, ' '));
  EXPECT_EQ(at(memory_display_cursor()), At(0, 1));
  EXPECT_TRUE(direct_cursor_moves().empty());
  EXPECT_EQ(break_seen, 0);
}

// --- Opening: an output stream whatever the state word was ---

// A stream bound to the console, then given a state word and a device's hooks of another kind.
void bind_with_state(TextStream& stream, std::uint16_t state) {
  bind_console(stream);
  stream.open_state = state;
  stream.next_byte = 7;
  stream.filled = 9;
  stream.transfer_hook = handle_read;
  stream.flush_hook = nullptr;
  stream.close_hook = handle_close;
}

class OpenForOutput : public ::testing::TestWithParam<std::uint16_t> {};

TEST_P(OpenForOutput, LeavesAnOutputStreamOnTheScreen) {
  TextStream stream{};
  bind_with_state(stream, GetParam());
  EXPECT_EQ(console_open(stream), 0);
  EXPECT_EQ(stream.open_state, stream_output);
  EXPECT_EQ(stream.transfer_hook, &console_output);
  EXPECT_EQ(stream.flush_hook, &console_output);
  EXPECT_EQ(stream.close_hook, &console_no_op);
  // The open hook touches nothing else; the stream layer's open has set the counts before.
  EXPECT_EQ(stream.open_hook, &console_open);
  EXPECT_EQ(stream.capacity, stream_capacity);
  EXPECT_EQ(stream.buffer_location, stream.inline_buffer);
  EXPECT_EQ(stream.next_byte, 7);
  EXPECT_EQ(stream.filled, 9);
}

INSTANTIATE_TEST_SUITE_P(StateWords, OpenForOutput,
                         ::testing::Values(stream_closed, stream_output, 0x0000, 0xD7B3, 0xFFFF));

TEST(OpenForInput, KeepsTheInputStateAndTakesLinesFromTheLineEditor) {
  TextStream stream{};
  bind_with_state(stream, stream_input);
  EXPECT_EQ(console_open(stream), 0);
  EXPECT_EQ(stream.open_state, stream_input);
  EXPECT_EQ(stream.transfer_hook, &edit_line);
  EXPECT_EQ(stream.flush_hook, &console_no_op);
  EXPECT_EQ(stream.close_hook, &console_no_op);
}

TEST(BindConsole, ClosesAnOpenStreamsStateWithoutClosingIt) {
  constexpr CountedString empty_name{nullptr, 0};
  bind_stream(std_output, empty_name);
  open_for_output(std_output);
  const std::uint8_t pending[] = {'a', 'b'};
  put_bytes(std_output, pending, 2);
  const StreamHook transfer = std_output.transfer_hook;

  bind_console(std_output);
  EXPECT_EQ(std_output.open_state, stream_closed);
  EXPECT_EQ(std_output.open_hook, &console_open);
  EXPECT_EQ(std_output.capacity, stream_capacity);
  EXPECT_EQ(std_output.buffer_location, std_output.inline_buffer);
  EXPECT_EQ(std_output.device_name[0], '\0');
  // Nothing handed on, nothing closed, and the fields it does not own as they were.
  EXPECT_TRUE(memory_write_sizes().empty());
  EXPECT_TRUE(memory_closed_handles().empty());
  EXPECT_EQ(std_output.next_byte, 2);
  EXPECT_EQ(std_output.transfer_hook, transfer);
  EXPECT_EQ(io_error, 0);
}

// --- A statement longer than the buffer: one hand-over when it fills, one at its end ---

const std::string long_text = [] {
  std::string text;
  while (text.size() < 130) text += static_cast<char>('A' + text.size() % 26);
  return text;
}();

void write_long_statement() {
  write_string(std_output,
               {reinterpret_cast<const std::uint8_t*>(long_text.data()),
                static_cast<std::uint8_t>(long_text.size())},
               0);
  end_statement(std_output);
}

std::string padded(const std::string& text) {
  return text + std::string(screen_columns - text.size(), ' ');
}

TEST_F(ConsoleDevice, HandsTheFullBufferToTheScreenAndTheRestAtTheStatementsEnd) {
  write_string(std_output,
               {reinterpret_cast<const std::uint8_t*>(long_text.data()),
                static_cast<std::uint8_t>(long_text.size())},
               0);
  EXPECT_EQ(direct_cursor_moves(), (std::vector<std::uint16_t>{128}));
  EXPECT_EQ(std_output.next_byte, 2);
  EXPECT_EQ(memory_display_row_text(1), padded(long_text.substr(80, 48)));

  end_statement(std_output);
  EXPECT_EQ(direct_cursor_moves(), (std::vector<std::uint16_t>{128, 130}));
  EXPECT_EQ(std_output.next_byte, 0);
  EXPECT_EQ(memory_display_row_text(0), long_text.substr(0, 80));
  EXPECT_EQ(memory_display_row_text(1), padded(long_text.substr(80)));
  EXPECT_EQ(at(memory_display_cursor()), At(50, 1));
  EXPECT_EQ(io_error, 0);
}

struct BreakCase {
  const char* name;
  std::uint16_t break_at;  // the cell of the flush that brings the Ctrl-Break
  std::vector<std::uint16_t> hand_overs;
  std::string second_row;
};

class BreakBetweenHandOvers : public ConsoleDevice,
                              public ::testing::WithParamInterface<BreakCase> {};

TEST_P(BreakBetweenHandOvers, StopsRightAfterTheCharactersOnTheScreen) {
  const BreakCase& c = GetParam();
  BreakAtFlush terminal(c.break_at);
  EXPECT_EQ(exit_code_of(write_long_statement), 255);
  EXPECT_EQ(direct_cursor_moves(), c.hand_overs);
  EXPECT_EQ(memory_display_row_text(0), long_text.substr(0, 80));
  EXPECT_EQ(memory_display_row_text(1), padded(c.second_row));
  EXPECT_EQ(at(memory_display_cursor()), At(0, 2));
}

INSTANTIATE_TEST_SUITE_P(
    Flushes, BreakBetweenHandOvers,
    ::testing::Values(BreakCase{"WhenTheBufferFills", 128, {128}, long_text.substr(80, 48) + "^C"},
                      BreakCase{
                          "AtTheStatementsEnd", 130, {128, 130}, long_text.substr(80) + "^C"}),
    [](const ::testing::TestParamInfo<BreakCase>& param) { return std::string(param.param.name); });

// --- The console's start-up ---

TEST(ConsoleStart, SettlesTheScreenAndTheKeyboardThenBindsBothStreams) {
  memory_set_console_mode(true);
  DisplaySetup graphics;
  graphics.mode = 0x12;
  memory_display_reset(graphics);
  runtime_start();
  open_standard_streams();
  const std::size_t vector_changes_before = memory_vector_changes().size();
  const std::size_t writes_before = memory_write_sizes().size();
  const unsigned reads_before = memory_read_calls();
  pending_scan = 0x3B;
  break_seen = 1;  // a Ctrl-Break before the console was ready is forgotten

  console_start();

  // The screen writer's start: a text mode, the whole screen as the window.
  EXPECT_EQ(memory_display_mode_sets(), (std::vector<std::uint8_t>{video_mode_colour_text}));
  EXPECT_EQ(window.right, screen_columns - 1);
  EXPECT_EQ(window.bottom, 24);
  // The keyboard reader's start values, and its handler in the one vector set here.
  EXPECT_EQ(pending_scan, 0);
  EXPECT_EQ(break_seen, 0);
  const std::vector<VectorChange> changes = memory_vector_changes();
  ASSERT_EQ(changes.size(), vector_changes_before + 1);
  EXPECT_EQ(changes.back().number, ctrl_break_vector);
  EXPECT_EQ(changes.back().handler, &on_ctrl_break);
  EXPECT_EQ(memory_vector(ctrl_break_vector), &on_ctrl_break);
  // Both streams on the console device; the standard-handle bindings left without a close.
  const std::pair<const TextStream*, std::uint16_t> streams[] = {{&std_input, stream_input},
                                                                 {&std_output, stream_output}};
  for (const auto& [stream, state] : streams) {
    EXPECT_EQ(stream->open_state, state);
    EXPECT_EQ(stream->open_hook, &console_open);
    EXPECT_EQ(stream->capacity, stream_capacity);
    EXPECT_EQ(stream->buffer_location, stream->inline_buffer);
    EXPECT_EQ(stream->next_byte, 0);
    EXPECT_EQ(stream->filled, 0);
    EXPECT_EQ(stream->close_hook, &console_no_op);
  }
  EXPECT_EQ(std_input.transfer_hook, &edit_line);
  EXPECT_EQ(std_input.flush_hook, &console_no_op);
  EXPECT_EQ(std_output.transfer_hook, &console_output);
  EXPECT_EQ(std_output.flush_hook, &console_output);
  EXPECT_TRUE(memory_closed_handles().empty());
  EXPECT_EQ(memory_write_sizes().size(), writes_before);
  EXPECT_EQ(memory_read_calls(), reads_before);
  EXPECT_EQ(io_error, 0);
}

}  // namespace
}  // namespace symcheck
