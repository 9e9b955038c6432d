// The console's control events as the Windows form's handler takes them: the break keys recorded,
// and every ending run through the stop and never left to the system's own end of the process.
#include "platform/windows/control_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/case_name.h"

namespace symcheck {
namespace {

using harness::PrintTo;

// The handler's calls in their order.
struct RecordingHandler {
  std::vector<std::string> calls;
  void note_break_key() { calls.push_back("break key"); }
  void note_ending() { calls.push_back("ending"); }
  void hold_for_the_stop() { calls.push_back("hold"); }
  void end_process(std::uint8_t code) { calls.push_back("end " + std::to_string(code)); }
};

struct EventCase {
  const char* name;
  std::uint32_t event;
  bool taken;
  std::vector<std::string> calls;
};

class ControlEvent : public testing::TestWithParam<EventCase> {};

TEST_P(ControlEvent, IsTakenThisWay) {
  RecordingHandler handler;
  EXPECT_EQ(take_control_event(handler, GetParam().event), GetParam().taken);
  EXPECT_EQ(handler.calls, GetParam().calls);
}

const std::vector<std::string> ends_with_255 = {"ending", "hold", "end 255"};

// The numbers as <wincon.h> has them, written out: 3 and 4 are reserved, and anything beyond
// is passed on to the next handler.
INSTANTIATE_TEST_SUITE_P(
    Windows, ControlEvent,
    testing::Values(EventCase{"ctrl_c_is_the_break_key", 0, true, {"break key"}},
                    EventCase{"ctrl_break_is_the_break_key", 1, true, {"break key"}},
                    // The window closed: the stop runs and the run ends with 255, as after
                    // SIGHUP on POSIX, even when the stop is held up past the system's grace.
                    EventCase{"close_ends_the_run_with_255", 2, true, ends_with_255},
                    EventCase{"logoff_ends_the_run_with_255", 5, true, ends_with_255},
                    EventCase{"shutdown_ends_the_run_with_255", 6, true, ends_with_255},
                    EventCase{"reserved_event_3_is_not_ours", 3, false, {}},
                    EventCase{"reserved_event_4_is_not_ours", 4, false, {}},
                    EventCase{"unknown_event_is_not_ours", 7, false, {}}),
    [](const testing::TestParamInfo<EventCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace symcheck
