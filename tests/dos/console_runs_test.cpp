// The DOS program in console mode on the emulator's BIOS: the keys of a session typed ahead into
// the BIOS keyboard buffer, the screen read back from B800h after the run, compared with the
// screen of the host build in an 80 x 25 terminal given the same keys.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "dosbox_session.h"
#include "pty_session.h"

namespace {

using dos_tests::DosboxSession;
using dos_tests::KeyWord;

// A key as the terminal sends it to the host build and as the PC's BIOS gives it.
struct Key {
  std::string terminal;
  KeyWord pc;
};

std::vector<Key> text(const std::string& characters) {
  std::vector<Key> keys;
  for (const char character : characters) {
    keys.push_back({std::string(1, character), dos_tests::key_of(character)});
  }
  return keys;
}

const Key backspace{"\x7f", {8, 0x0E}};
const Key escape{"\x1b", {27, 0x01}};
const Key f1{"\x1bOP", {0, 0x3B}};
const Key cursor_left{"\x1b[D", {0, 0x4B}};
const Key tab{"\t", {9, 0x0F}};
const KeyWord pc_ctrl_c{3, 0x2E};
const KeyWord pc_ctrl_enter{10, 0x1C};
// A key that only the PC is given.
Key unseen_by_host(KeyWord pc) {
  return {"", pc};
}
Key ctrl(char letter) {
  return {std::string(1, static_cast<char>(letter - 'a' + 1)),
          dos_tests::key_of(static_cast<char>(letter - 'a' + 1))};
}

std::vector<Key> join(const std::vector<std::vector<Key>>& parts) {
  std::vector<Key> keys;
  for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

struct ConsoleCase {
  const char* name;
  std::vector<Key> keys;
  // A Ctrl-Break once the keys are read: the terminal's Ctrl-C for the host; on the PC, BREAKER
  // makes it as the keyboard interrupt makes it, when the program waits for a key.
  bool ctrl_break_after_keys = false;
};

// Sixteen numbers on lines of their own, each followed by an empty line; the last empty line's
// Enter is the final key. (Every case's keys end with its final key: a key left over would be
// echoed by the host's terminal after the run, and stay unread in the PC's buffer.)
std::vector<Key> numbers_one_per_line_with_blank_lines() {
  std::vector<Key> keys;
  for (int k = 1; k <= 16; ++k) {
    const auto line = text(std::to_string(k % 3) + "\r\r");
    keys.insert(keys.end(), line.begin(), line.end());
  }
  return keys;
}

std::vector<Key> numbers_without_the_final_key() {
  std::vector<Key> keys = numbers_one_per_line_with_blank_lines();
  keys.pop_back();
  return keys;
}

const std::vector<ConsoleCase> console_cases = {
    {"typical_session", text("1 2 3 4\r2 5 6 7\r3 6 8 9\r4 7 9 10\r ")},
    {"malformed_entry", text("1 2 x 4\r")},
    {"session_that_scrolls", numbers_one_per_line_with_blank_lines()},
    {"editing_keys_with_recall", join({text("1 2 3 44"),
                                       {backspace},
                                       text("\r"),
                                       {ctrl('f'), escape},
                                       text("2 5 6 77"),
                                       {ctrl('s')},
                                       text("\r"),
                                       {ctrl('d'), ctrl('d')},
                                       text("x"),
                                       {backspace, tab, f1, cursor_left},
                                       text("6 8 9"),
                                       {ctrl('z')},
                                       text("\r"),
                                       text("4 7 9 10 11"),
                                       {ctrl('a')},
                                       text("4 7 9 10\r"),
                                       {f1}})},
    {"long_line_wraps",
     join({text(std::string(70, ' ') + "1 2 3 4 2 5 6 7 3 6 8 9 4 7 9 10\r"), text("x")})},
    // 130 characters on the bottom row: the editor keeps 126, the screen scrolls as they wrap.
    {"full_line_on_the_bottom_row",
     join({text(std::string(24, '\r') + "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16" +
                std::string(92, ' ')),
           {backspace},
           text("\r ")})},
    // 85 characters wrap onto the next row; Backspace deletes back to the row's first column and
    // no further, as the cursor never leaves the window's left column.
    {"backspace_across_a_wrapped_line",
     join({text(std::string(77, ' ') + "1 2 3 4"),
           {backspace, backspace, backspace, backspace, backspace, backspace},
           text(" 2 3 4\r2 5 6 7\r3 6 8 9\r4 7 9 10\r ")})},
    // A character of the PC's upper half: typed as UTF-8 at the host's terminal, as its code
    // (Alt and the keypad) at the PC; an entry that is not a number.
    {"character_of_the_upper_half", {{"\xc3\xa9", {0x82, 0}}, text("\r")[0]}},
    // On the PC, Ctrl-C is not the break key (Ctrl-Break is) but a key with code 3, which the
    // editor ignores and which ends the final wait like any key; Ctrl-Enter is code 10, which
    // the editor ignores too. The host's terminal makes its Ctrl-C the break key and its LF an
    // Enter, so the host is given no key where the PC gets those while typing, and a space for
    // the final Ctrl-C.
    {"ctrl_c_and_ctrl_enter_are_ordinary_keys",
     join({text("1 2 3 4"),
           {unseen_by_host(pc_ctrl_c), unseen_by_host(pc_ctrl_enter)},
           text("\r2 5 6 7\r3 6 8 9\r4 7 9 10\r"),
           {{" ", pc_ctrl_c}}})},
    // Ctrl-Break while a line is typed: "^C" behind the typed characters, exit code 255.
    {"ctrl_break_while_typing", text("1 2 3 4\r2 5"), true},
    {"ctrl_break_in_the_final_wait", text("1 2 3 4\r2 5 6 7\r3 6 8 9\r4 7 9 10\r"), true},
    // Nothing typed ahead: the Ctrl-Break comes while the program waits for its first key.
    {"ctrl_break_at_the_first_prompt", {}, true},
    // The last Enter makes the screen scroll as the verdicts are written, which takes a while on
    // a display that is written between retraces; the Ctrl-Break comes in the wait after them.
    {"ctrl_break_in_the_final_wait_after_scrolling", numbers_without_the_final_key(), true},
    // The error line goes out through DOS at the cursor, past the bottom row.
    {"malformed_entry_on_the_bottom_row", text(std::string(30, '\r') + "1 2 3 4 5 6 7 8 9 1x\r")},
};

// The files of case k on machine m.
std::string case_file(char kind, std::size_t m, std::size_t k, const char* extension) {
  return kind + std::to_string(m) + "_" + std::to_string(k) + extension;
}

// The PC's displays: VGA, with the font service that gives the row count, in 80 x 25, in 40
// columns and in 50 rows; CGA, without the service, so the screen writer waits for the retrace
// before each store into video memory; the monochrome adapter, mode 7 with its video memory at
// B000h. The host's terminal has the same size.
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

// One launch per emulated machine, running every case for each display of that machine.
class DosConsoleRun : public testing::TestWithParam<std::tuple<std::size_t, std::size_t>> {
 public:
  static void SetUpTestSuite() {
    for (std::size_t m = 0; m < machine_count; ++m) {
      auto& session = sessions[machines[m].dosbox_machine];
      if (session == nullptr) {
        session = new DosboxSession(std::string("console-") + machines[m].dosbox_machine,
                                    machines[m].dosbox_machine);
      }
      for (std::size_t k = 0; k < console_cases.size(); ++k) {
        std::vector<KeyWord> words;
        for (const Key& key : console_cases[k].keys) words.push_back(key.pc);
        session->add_keys(case_file('K', m, k, ".BIN"), words);
        session->command("cls");
        if (machines[m].set_up != nullptr) session->command(machines[m].set_up);
        session->command("KEYS " + case_file('K', m, k, ".BIN"));
        // BREAKER goes in a while before the program starts, so a Ctrl-Break made at any other
        // moment than the program's wait for a key would show.
        if (console_cases[k].ctrl_break_after_keys) {
          session->command("BREAKER");
          session->command("TICKS");
        }
        session->command("SYMCHECK");
        session->record_exit_code(case_file('R', m, k, ".TXT"));
        session->command("SCREEN " + case_file('S', m, k, ".BIN"));
      }
    }
    for (auto& [machine, session] : sessions) launched[machine] = session->run();
  }
  static void TearDownTestSuite() {
    for (auto& [machine, session] : sessions) delete session;
    sessions.clear();
  }

 protected:
  static std::map<std::string, DosboxSession*> sessions;
  static std::map<std::string, bool> launched;
};

std::map<std::string, DosboxSession*> DosConsoleRun::sessions;
std::map<std::string, bool> DosConsoleRun::launched;

// The host build in a terminal of the PC's size, typed at key by key; a lone Esc is left alone
// long enough to count as the Esc key.
struct HostRun {
  std::vector<std::string> rows;
  e2e::ScreenCursor cursor;
  int exit_code;
};

HostRun run_host(const std::vector<Key>& keys, bool ctrl_break_after_keys, int rows, int columns) {
  e2e::PtySession s(rows, columns);
  s.wait_for_text("Vvedite");
  for (const Key& key : keys) {
    if (key.terminal.empty()) continue;
    s.type(key.terminal);
    s.settle(std::chrono::milliseconds(key.terminal == "\x1b" ? 120 : 2));
  }
  if (ctrl_break_after_keys) {
    s.settle();
    s.type("\x03");
  }
  const e2e::ExitStatus status = s.wait_exit();
  s.settle();
  HostRun run{{}, s.cursor(), status.exit_code};
  for (int row = 0; row < rows; ++row) run.rows.push_back(s.row(row));
  return run;
}

// Each case's host run, made once for all the machines of its size.
const HostRun& host_run_of(std::size_t k, const Machine& machine) {
  static std::map<std::tuple<std::size_t, int, int>, HostRun> runs;
  const auto key = std::make_tuple(k, machine.rows, machine.columns);
  const auto found = runs.find(key);
  if (found != runs.end()) return found->second;
  const ConsoleCase& c = console_cases[k];
  return runs.emplace(key, run_host(c.keys, c.ctrl_break_after_keys, machine.rows, machine.columns))
      .first->second;
}

TEST_P(DosConsoleRun, ShowsTheHostBuildsScreenAndEndsWithItsCode) {
  const auto [m, k] = GetParam();
  const Machine& machine = machines[m];
  const DosboxSession& session = *sessions[machine.dosbox_machine];
  ASSERT_TRUE(launched[machine.dosbox_machine])
      << "dosbox did not finish; see " << session.folder();
  const HostRun& host = host_run_of(k, machine);
  const dos_tests::DosScreen screen =
      dos_tests::parse_screen(session.file(case_file('S', m, k, ".BIN")));
  ASSERT_EQ(screen.rows.size(), static_cast<std::size_t>(machine.rows));
  ASSERT_EQ(screen.columns, machine.columns);
  for (std::size_t row = 0; row < screen.rows.size(); ++row) {
    EXPECT_EQ(screen.rows[row], host.rows[row]) << "row " << row;
  }
  EXPECT_EQ(screen.cursor_row, host.cursor.row);
  EXPECT_EQ(screen.cursor_column, host.cursor.column);
  EXPECT_EQ(screen.mode, machine.mode);
  for (const std::uint8_t attribute : screen.attributes) {
    ASSERT_EQ(attribute, attribute_after_cls);
  }
  EXPECT_EQ(session.exit_code(case_file('R', m, k, ".TXT")), host.exit_code);
}

INSTANTIATE_TEST_SUITE_P(Dosbox, DosConsoleRun,
                         testing::Combine(testing::Range<std::size_t>(0, machine_count),
                                          testing::Range<std::size_t>(0, console_cases.size())),
                         [](const testing::TestParamInfo<std::tuple<std::size_t, std::size_t>>& p) {
                           return std::string(machines[std::get<0>(p.param)].name) + "_" +
                                  console_cases[std::get<1>(p.param)].name;
                         });

}  // namespace
