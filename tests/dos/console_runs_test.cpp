// The DOS program in console mode on the emulator's BIOS: the keys of each shared console case
// typed ahead into the BIOS keyboard buffer, the screen read back from video memory after the
// run. On a display of the case's size the screen, cursor and exit code must be the case's; on
// the PC's other displays they must be the host build's in a terminal of that size.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "dosbox_session.h"
#include "harness/case_runs.h"
#include "harness/cases.h"

namespace {

using dos_tests::DosboxSession;
using dos_tests::KeyWord;
using harness::cases::Build;
using harness::cases::ConsoleCase;
using harness::cases::console_cases;

// The PC's displays: VGA, with the font service that gives the row count, in 80 x 25, in 40
// columns and in 50 rows; CGA, without the service, so the screen writer waits for the retrace
// before each store into video memory; the monochrome adapter, mode 7 with its video memory at
// B000h.
struct Machine {
  const char* name;
  const char* dosbox_machine;
  const char* set_up;  // a command that sets the screen up after cls, or none
  int mode;
  int rows;
  int columns;
};
const Machine machines[] = {{"vga", "svga_s3", nullptr, 3, 25, 80},
                            {"vga40", "svga_s3", "VIDMODE 40", 1, 25, 40},
                            {"vga50", "svga_s3", "VIDMODE 50", 3, 50, 80},
                            {"cga", "cga", nullptr, 3, 25, 80},
                            {"mono", "hercules", nullptr, 7, 25, 80}};
constexpr std::size_t machine_count = sizeof machines / sizeof machines[0];
constexpr std::uint8_t attribute_after_cls = 0x07;

bool left_out(const ConsoleCase& c) {
  return harness::cases::left_out_reason(c.left_out, Build::dos) != nullptr;
}

// The files of case k.
std::string case_file(char kind, std::size_t k, const char* extension) {
  return kind + std::to_string(k) + extension;
}

// One launch per display, running every case.
DosboxSession& machine_session(std::size_t m) {
  static std::map<std::size_t, DosboxSession*> sessions;
  DosboxSession*& session = sessions[m];
  if (session != nullptr) return *session;
  const Machine& machine = machines[m];
  session = new DosboxSession(std::string("console-") + machine.name, machine.dosbox_machine);
  for (std::size_t k = 0; k < console_cases().size(); ++k) {
    const ConsoleCase& c = console_cases()[k];
    if (left_out(c)) continue;
    std::vector<KeyWord> words;
    for (const harness::cases::Key& key : harness::cases::all_keys(c)) {
      if (key.character != 0 || key.scan != 0) words.push_back(dos_tests::key_word(key));
    }
    session->add_keys(case_file('K', k, ".BIN"), words);
    session->command("cls");
    if (machine.set_up != nullptr) session->command(machine.set_up);
    session->command("KEYS " + case_file('K', k, ".BIN"));
    // BREAKER makes a Ctrl-Break as the keyboard interrupt makes it, when the program waits for
    // a key; it goes in a while before the program starts, so a Ctrl-Break made at any other
    // moment than the program's wait for a key would show.
    if (c.break_after_keys) {
      session->command("BREAKER");
      session->command("TICKS");
    }
    session->command("SYMCHECK");
    session->record_exit_code(case_file('R', k, ".TXT"));
    session->command("SCREEN " + case_file('S', k, ".BIN"));
  }
  return *session;
}

const bool machine_launches = [] {
  for (std::size_t m = 0; m < machine_count; ++m) {
    dos_tests::register_launch([m] { return machine_session(m).run(); });
  }
  return true;
}();

// The host build's run of a case on a terminal of another size, for the displays of that size.
const harness::ConsoleEnd& host_run_of(std::size_t k, const Machine& machine) {
  static std::map<std::tuple<std::size_t, int, int>, harness::ConsoleEnd> runs;
  const auto key = std::make_tuple(k, machine.rows, machine.columns);
  const auto found = runs.find(key);
  if (found != runs.end()) return found->second;
  ConsoleCase sized = console_cases()[k];
  sized.rows = machine.rows;
  sized.columns = machine.columns;
  return runs.emplace(key, harness::run_console_case(sized, {})).first->second;
}

class DosConsoleCase : public testing::TestWithParam<std::tuple<std::size_t, std::size_t>> {};

TEST_P(DosConsoleCase, EndsWithTheScreenAndCodeOfTheCaseOrOfTheHostBuild) {
  const auto [m, k] = GetParam();
  const Machine& machine = machines[m];
  const ConsoleCase& c = console_cases()[k];
  if (const char* reason = harness::cases::left_out_reason(c.left_out, Build::dos)) {
    GTEST_SKIP() << reason;
  }
  DosboxSession& session = machine_session(m);
  ASSERT_TRUE(session.run()) << "dosbox did not finish; see " << session.folder();
  const dos_tests::DosScreen screen = dos_tests::parse_screen(session.file(case_file('S', k, ".BIN")));
  ASSERT_EQ(screen.rows.size(), static_cast<std::size_t>(machine.rows));
  ASSERT_EQ(screen.columns, machine.columns);
  const harness::ScreenCursor cursor{screen.cursor_row, screen.cursor_column};
  const int exit_code = session.exit_code(case_file('R', k, ".TXT"));
  if (machine.rows == c.rows && machine.columns == c.columns) {
    EXPECT_EQ(harness::console_differences(c, screen.rows, cursor, exit_code), "")
        << harness::joined(screen.rows);
  } else {
    const harness::ConsoleEnd& host = host_run_of(k, machine);
    ASSERT_TRUE(host.prompt_seen) << harness::joined(host.screen);
    EXPECT_EQ(harness::rows_differences(screen.rows, host.screen), "");
    EXPECT_EQ(cursor, host.cursor);
    EXPECT_EQ(exit_code, host.status.exit_code);
  }
  EXPECT_EQ(screen.mode, machine.mode);
  for (const std::uint8_t attribute : screen.attributes) {
    ASSERT_EQ(attribute, attribute_after_cls);
  }
}

INSTANTIATE_TEST_SUITE_P(Dosbox, DosConsoleCase,
                         testing::Combine(testing::Range<std::size_t>(0, machine_count),
                                          testing::Range<std::size_t>(0, console_cases().size())),
                         [](const testing::TestParamInfo<std::tuple<std::size_t, std::size_t>>& p) {
                           return std::string(machines[std::get<0>(p.param)].name) + "_" +
                                  console_cases()[std::get<1>(p.param)].name;
                         });

}  // namespace
