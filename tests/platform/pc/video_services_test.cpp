// The video services of the hosted forms with hooks of the test's own: which calls count as BIOS
// calls, the flush point at the end of a direct write, the scroll seen before it is made, and
// the order of the hardware events.
#include "platform/pc/video_services.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/memory/video_controls.h"
#include "platform/video_bios.h"
#include "harness/case_name.h"

namespace symcheck {
namespace {

using harness::PrintTo;

struct HookRecord {
  DisplayModel* display = nullptr;
  unsigned bios_calls = 0;
  std::vector<std::uint8_t> modes;
  std::vector<HardwareEvent> events;
  std::vector<std::uint16_t> crt_cursor_at_flush;
  std::vector<ScrollRequest> scrolls;
  std::string top_row_before_scroll;
};

HookRecord record;

std::string row_text(const DisplayModel& display, std::uint8_t row) {
  std::string text;
  for (std::uint8_t column = 0; column < display_columns(display); ++column) {
    text += static_cast<char>(display_cell(display, column, row).character);
  }
  return text;
}

void on_flush() {
  record.crt_cursor_at_flush.push_back(display_crt_cursor(*record.display));
}

void on_scroll(const ScrollRequest& scroll) {
  record.scrolls.push_back(scroll);
  record.top_row_before_scroll = row_text(*record.display, 0);
}

void on_bios_call() {
  ++record.bios_calls;
}

void on_mode_set(std::uint8_t mode) {
  // The model has the mode already.
  record.modes.push_back(display_mode(*record.display) == mode ? mode : 0xEE);
}

void on_hardware_event(const HardwareEvent& event) {
  record.events.push_back(event);
}

constexpr VideoHooks recording_hooks = {on_flush, on_scroll, on_bios_call, on_mode_set,
                                        on_hardware_event};

class VideoServices : public ::testing::Test {
 protected:
  void SetUp() override {
    record = HookRecord{};
    display_ = std::make_unique<DisplayModel>();
    DisplaySetup setup;
    setup.columns = 4;
    setup.rows = 3;
    display_reset(*display_, setup);
    record.display = display_.get();
    video_services_start(*display_, recording_hooks);
  }
  // The in-memory form's display and hooks back for whatever runs next in this process.
  void TearDown() override { memory_display_reset(); }

  std::unique_ptr<DisplayModel> display_;
};

struct ServiceCase {
  const char* name;
  std::function<void()> call;
  unsigned bios_calls;
};

const std::vector<ServiceCase> service_cases = {
    {"get_video_mode", [] { bios_get_video_mode(); }, 1},
    {"set_video_mode", [] { bios_set_video_mode(3); }, 1},
    {"get_font_rows", [] { bios_get_font_rows(0); }, 1},
    {"read_char_and_attribute", [] { bios_read_char_and_attribute(); }, 1},
    {"read_cursor", [] { bios_read_cursor(); }, 1},
    {"set_cursor", [] { bios_set_cursor({1, 1}); }, 1},
    {"write_char_and_attribute", [] { bios_write_char_and_attribute('x', 0x07); }, 1},
    {"teletype", [] { bios_teletype('x'); }, 1},
    {"scroll_up", [] { bios_scroll_up(1, 0x07, 0, 0, 3, 2); }, 1},
    {"bda_read_byte", [] { bda_read_byte(bda_video_mode); }, 0},
    {"bda_write_word", [] { bda_write_word(bda_cursor_page0, 0); }, 0},
    {"video_store_cell", [] { video_store_cell(video_segment_colour, 0, 'x', 0x07); }, 0},
    {"port_out", [] { port_out(0x3D4, 0x0E); }, 0},
    {"port_in", [] { port_in(0x3DA); }, 0},
};

class VideoServiceCall : public VideoServices,
                         public ::testing::WithParamInterface<ServiceCase> {};

TEST_P(VideoServiceCall, CountsAsABiosCallOnlyWhenItIsAnInterrupt10hService) {
  GetParam().call();
  EXPECT_EQ(record.bios_calls, GetParam().bios_calls);
}

INSTANTIATE_TEST_SUITE_P(Services, VideoServiceCall, ::testing::ValuesIn(service_cases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(VideoServices, TheCursorsLowByteIsTheFlushPointWithTheModelAlreadyUpToDate) {
  port_out(0x3D4, crt_cursor_location_high);
  port_out(0x3D5, 0x00);
  EXPECT_TRUE(record.crt_cursor_at_flush.empty());
  port_out(0x3D4, crt_cursor_location_low);
  port_out(0x3D5, 0x05);
  EXPECT_EQ(record.crt_cursor_at_flush, std::vector<std::uint16_t>{5});
  // A port that is not the controller's, or another register, is no flush point.
  port_out(0x3B5, 0x06);
  port_out(0x3D4, 0x0A);
  port_out(0x3D5, 0x06);
  EXPECT_EQ(record.crt_cursor_at_flush.size(), 1u);
}

TEST_F(VideoServices, AScrollIsSeenAsAskedForBeforeTheModelMakesIt) {
  for (std::uint8_t column = 0; column < 4; ++column) {
    bios_set_cursor({column, 0});
    bios_write_char_and_attribute('t', 0x07);
    bios_set_cursor({column, 1});
    bios_write_char_and_attribute('u', 0x07);
  }
  bios_scroll_up(1, 0x07, 0, 0, 200, 100);
  ASSERT_EQ(record.scrolls.size(), 1u);
  const ScrollRequest& scroll = record.scrolls[0];
  EXPECT_EQ(scroll.lines, 1);
  EXPECT_EQ(scroll.left, 0);
  EXPECT_EQ(scroll.top, 0);
  EXPECT_EQ(scroll.right, 200);
  EXPECT_EQ(scroll.bottom, 100);
  EXPECT_EQ(record.top_row_before_scroll, "tttt");
  EXPECT_EQ(row_text(*display_, 0), "uuuu");
}

TEST_F(VideoServices, AModeSetIsReportedOnceTheModelHasTheMode) {
  bios_set_video_mode(7);
  bios_set_video_mode(3);
  EXPECT_EQ(record.modes, (std::vector<std::uint8_t>{7, 3}));
}

TEST_F(VideoServices, HardwareEventsComeInProgramOrderWithTheValuesRead) {
  disable_interrupts();
  port_out(0x3D4, crt_cursor_location_low);
  io_delay();
  const std::uint8_t first = port_in(0x3D4 + crt_status_offset);
  const std::uint8_t second = port_in(0x3D4 + crt_status_offset);
  enable_interrupts();
  // The retrace bit toggles on every read.
  EXPECT_NE(first, second);
  const std::vector<HardwareEvent> expected = {
      {HardwareEventKind::interrupts_off, 0, 0},
      {HardwareEventKind::out, 0x3D4, crt_cursor_location_low},
      {HardwareEventKind::delay, 0, 0},
      {HardwareEventKind::in, 0x3DA, first},
      {HardwareEventKind::in, 0x3DA, second},
      {HardwareEventKind::interrupts_on, 0, 0},
  };
  EXPECT_EQ(record.events, expected);
}

TEST_F(VideoServices, WithoutHooksEveryServiceStillActsOnTheModel) {
  video_services_start(*display_, VideoHooks{});
  bios_set_cursor({2, 1});
  bios_write_char_and_attribute('k', 0x1F);
  bios_scroll_up(1, 0x07, 0, 0, 3, 2);
  port_out(0x3D4, crt_cursor_location_low);
  port_out(0x3D5, 0x09);
  EXPECT_EQ(display_cell(*display_, 2, 0).character, 'k');
  EXPECT_EQ(display_crt_cursor(*display_), 0x09);
}

}  // namespace
}  // namespace symcheck
