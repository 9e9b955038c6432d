// What the writers do to the PC's hardware and services: direct_write's single cursor move
// through the CRT controller, its retrace wait, and the service calls each writer costs.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "console/screen_writer.h"
#include "platform/memory/video_controls.h"

namespace symcheck {
namespace {

using Kind = HardwareEventKind;

void write_direct(std::string_view text) {
  direct_write(reinterpret_cast<const std::uint8_t*>(text.data()),
               static_cast<std::uint16_t>(text.size()));
}

std::vector<HardwareEvent> cursor_move(std::uint16_t index_port, std::uint16_t cell) {
  return {
      {Kind::out, index_port, 0x0E},
      {Kind::delay, 0, 0},
      {Kind::out, static_cast<std::uint16_t>(index_port + 1), static_cast<std::uint8_t>(cell >> 8)},
      {Kind::delay, 0, 0},
      {Kind::out, index_port, 0x0F},
      {Kind::delay, 0, 0},
      {Kind::out, static_cast<std::uint16_t>(index_port + 1), static_cast<std::uint8_t>(cell)}};
}

struct CursorMoveCase {
  const char* name;
  DisplaySetup setup;
  std::string_view text;
  CursorPosition end;
  std::uint16_t index_port;
};

const CursorMoveCase cursor_move_cases[] = {
    {"colour_text_high_byte_set", {.cursor = {10, 5}}, "abc", {13, 5}, 0x3D4},
    {"mono_text_ports", {.mode = 7, .cursor = {0, 24}}, "x", {1, 24}, 0x3B4},
    {"wraps_and_a_scroll_still_one_move", {.cursor = {78, 24}}, "abcd\r\nef", {2, 24}, 0x3D4},
    {"forty_columns", {.mode = 1, .columns = 40, .cursor = {39, 3}}, "z", {0, 4}, 0x3D4},
};

class DirectCursorMoveTest : public ::testing::TestWithParam<CursorMoveCase> {};

TEST_P(DirectCursorMoveTest, WritesTheCursorWordThenRegisters0Eh0FhOnce) {
  const CursorMoveCase& move = GetParam();
  memory_display_reset(move.setup);
  screen_start();
  const std::size_t events_before = memory_display_hardware_events().size();

  write_direct(move.text);

  const std::vector<HardwareEvent> all = memory_display_hardware_events();
  const std::vector<HardwareEvent> events(all.begin() + static_cast<long>(events_before),
                                          all.end());
  const std::uint16_t columns = move.setup.columns;
  const auto cell = static_cast<std::uint16_t>(move.end.row * columns + move.end.column);
  EXPECT_EQ(events, cursor_move(move.index_port, cell));
  EXPECT_EQ(bda_read_word(bda_cursor_page0), move.end.row << 8 | move.end.column);
  EXPECT_EQ(memory_display_crt_cursor(), cell);
}

INSTANTIATE_TEST_SUITE_P(Displays, DirectCursorMoveTest, ::testing::ValuesIn(cursor_move_cases),
                         [](const auto& param_info) { return param_info.param.name; });

// With retrace_wait on, each cell is stored between a wait for the end of a retrace in
// progress (status bit 0 back to 0), interrupts off, and the wait for the next one (bit 0 1).
TEST(DirectWriteRetrace, EveryCellWaitsForTheNextRetraceWithInterruptsOff) {
  memory_display_reset({.font_service = false});
  screen_start();
  ASSERT_EQ(retrace_wait, 1);
  const std::size_t events_before = memory_display_hardware_events().size();

  write_direct("abc");

  const std::vector<HardwareEvent> all = memory_display_hardware_events();
  std::vector<HardwareEvent> waits(all.begin() + static_cast<long>(events_before), all.end());
  waits.resize(waits.size() - cursor_move(0x3D4, 3).size());
  int cells = 0;
  std::size_t at = 0;
  while (at < waits.size()) {
    while (at < waits.size() && waits[at].kind == Kind::in && waits[at].value == 1) ++at;
    ASSERT_LT(at, waits.size());
    EXPECT_EQ(waits[at], (HardwareEvent{Kind::in, 0x3DA, 0})) << "cell " << cells;
    ++at;
    ASSERT_LT(at, waits.size());
    EXPECT_EQ(waits[at++].kind, Kind::interrupts_off) << "cell " << cells;
    while (at < waits.size() && waits[at].kind == Kind::in && waits[at].value == 0) ++at;
    ASSERT_LT(at, waits.size());
    EXPECT_EQ(waits[at++], (HardwareEvent{Kind::in, 0x3DA, 1})) << "cell " << cells;
    ASSERT_LT(at, waits.size());
    EXPECT_EQ(waits[at++].kind, Kind::interrupts_on) << "cell " << cells;
    ++cells;
  }
  EXPECT_EQ(cells, 3);
  EXPECT_TRUE(memory_display_interrupts_enabled());
  EXPECT_EQ(memory_display_row_text(0).substr(0, 3), "abc");
}

TEST(DirectWriteRetrace, OffMeansNoStatusReadsAndNoInterruptChanges) {
  memory_display_reset();
  screen_start();
  ASSERT_EQ(retrace_wait, 0);
  const std::size_t events_before = memory_display_hardware_events().size();

  write_direct("abc");

  EXPECT_EQ(memory_display_hardware_events().size() - events_before, cursor_move(0x3D4, 3).size());
}

struct ServiceCostCase {
  const char* name;
  std::string_view text;
  unsigned direct_write_calls;
  unsigned put_char_calls;
};

// put_char: read cursor, write cell, move cursor per printable; direct_write: services only for
// the beep and the scroll.
const ServiceCostCase service_cost_cases[] = {
    {"printable_run", "Vvedite matricu", 0, 15 * 3},
    {"line_end_without_scroll", "ab\r\n", 0, 2 * 3 + 2 * 2},
    {"beep", "a\a", 1, 3 + 3},
    {"scroll_at_the_bottom", "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n", 1, 25 * 2 + 1},
};

class ServiceCostTest : public ::testing::TestWithParam<ServiceCostCase> {};

TEST_P(ServiceCostTest, DirectWriteCallsServicesOnlyToBeepAndScroll) {
  const ServiceCostCase& cost = GetParam();
  memory_display_reset({.cursor = {0, 0}});
  screen_start();
  const unsigned before = memory_display_bios_calls();
  write_direct(cost.text);
  EXPECT_EQ(memory_display_bios_calls() - before, cost.direct_write_calls);
}

TEST_P(ServiceCostTest, PutCharCallsServicesForEveryCharacter) {
  const ServiceCostCase& cost = GetParam();
  memory_display_reset({.cursor = {0, 0}});
  screen_start();
  const unsigned before = memory_display_bios_calls();
  for (const char character : cost.text) put_char(static_cast<std::uint8_t>(character));
  EXPECT_EQ(memory_display_bios_calls() - before, cost.put_char_calls);
}

INSTANTIATE_TEST_SUITE_P(Writers, ServiceCostTest, ::testing::ValuesIn(service_cost_cases),
                         [](const auto& param_info) { return param_info.param.name; });

}  // namespace
}  // namespace symcheck
