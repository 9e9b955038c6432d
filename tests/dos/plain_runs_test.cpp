// The DOS program in plain mode on the emulator's DOS: the shared plain cases with input and
// output redirected to files with < and > (a closed standard input closed by CLOSED), every byte
// and the exit code; and runs with one of the standard handles left on the console.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dosbox_session.h"
#include "harness/case_name.h"
#include "harness/cases.h"
#include "harness/case_runs.h"
#include "harness/dialogue.h"

namespace {

using dos_tests::DosboxSession;
using harness::cases::Build;
using harness::cases::PlainCase;
using harness::cases::plain_cases;

std::string in_name(std::size_t k) {
  return std::string("IN").append(std::to_string(k)).append(".TXT");
}
std::string out_name(std::size_t k) {
  return std::string("OUT").append(std::to_string(k)).append(".TXT");
}
std::string rc_name(std::size_t k) {
  return std::string("RC").append(std::to_string(k)).append(".TXT");
}

// Every plain case DOS can run, in one launch.
DosboxSession& plain_session() {
  static DosboxSession* session = [] {
    auto* planned = new DosboxSession("plain");
    for (std::size_t k = 0; k < plain_cases(Build::dos).size(); ++k) {
      const PlainCase& c = plain_cases(Build::dos)[k];
      if (harness::cases::left_out_reason(c.left_out, Build::dos) != nullptr) continue;
      std::string arguments;
      for (const std::string& argument : c.arguments) arguments += " " + argument;
      if (c.handles == harness::cases::Handles::closed_input) {
        // COMMAND.COM cannot start a program with a handle closed; CLOSED starts it so.
        planned->command("CLOSED 0 SYMCHECK.COM" + arguments + " > " + out_name(k));
      } else {
        planned->add_file(in_name(k), c.input);
        planned->command("SYMCHECK" + arguments + " < " + in_name(k) + " > " + out_name(k));
      }
      planned->record_exit_code(rc_name(k));
    }
    return planned;
  }();
  return *session;
}
const bool plain_launch = dos_tests::register_launch([] { return plain_session().run(); });

class DosPlainCase : public testing::TestWithParam<std::size_t> {
 public:
  static void SetUpTestSuite() { launched = plain_session().run(); }

 protected:
  static bool launched;
};

bool DosPlainCase::launched = false;

TEST_P(DosPlainCase, WritesTheseBytesAndEndsWithThisCode) {
  const std::size_t k = GetParam();
  const PlainCase& c = plain_cases(Build::dos)[k];
  if (const char* reason = harness::cases::left_out_reason(c.left_out, Build::dos)) {
    GTEST_SKIP() << reason;
  }
  DosboxSession& session = plain_session();
  ASSERT_TRUE(launched) << "dosbox did not finish; see " << session.folder();
  ASSERT_TRUE(session.has_file(out_name(k)));
  EXPECT_EQ(harness::escaped(session.file(out_name(k))), harness::escaped(c.output));
  EXPECT_EQ(session.exit_code(rc_name(k)), c.exit_code);
}

INSTANTIATE_TEST_SUITE_P(Dosbox, DosPlainCase, testing::Range<std::size_t>(0, plain_cases(Build::dos).size()),
                         [](const testing::TestParamInfo<std::size_t>& p) {
                           return std::string(plain_cases(Build::dos)[p.param].name);
                         });

// With one of the standard handles left on the console, the run is plain all the same, its final
// key wait included. With only the output redirected, DOS reads the typed lines (and echoes them
// on the screen).
const std::string typed_lines = "1 2 3 4\r2 5 6 7\r3 6 8 9\r4 7 9 10\r";
const std::string console_output_input = "1 2 3 4\n2 5 6 7\n3 6 8 9\n4 7 9 1x\n";

DosboxSession& console_handle_session() {
  static DosboxSession* session = [] {
    auto* planned = new DosboxSession("plain-keyboard");
    std::vector<dos_tests::KeyWord> keys;
    for (const char character : typed_lines) keys.push_back(dos_tests::key_of(character));
    planned->add_keys("KEYS.BIN", keys);
    planned->command("KEYS KEYS.BIN");
    planned->command("SYMCHECK > OUT.TXT");
    planned->record_exit_code("RC.TXT");
    planned->add_file("IN.TXT", console_output_input);
    planned->command("cls");
    planned->command("echo marker");
    planned->command("SYMCHECK < IN.TXT");
    planned->record_exit_code("RC2.TXT");
    planned->command("SCREEN SCREEN.BIN");
    planned->add_file("GOOD.TXT", harness::dialogue::typical_input());
    planned->command("SYMCHECK < GOOD.TXT > NUL");
    planned->record_exit_code("RC4.TXT");
    return planned;
  }();
  return *session;
}
const bool console_handle_launch =
    dos_tests::register_launch([] { return console_handle_session().run(); });

class DosPlainConsole : public testing::Test {
 public:
  static void SetUpTestSuite() { launched = console_handle_session().run(); }

 protected:
  void SetUp() override {
    ASSERT_TRUE(launched) << "dosbox did not finish; see " << console_handle_session().folder();
  }
  static bool launched;
};

bool DosPlainConsole::launched = false;

TEST_F(DosPlainConsole, ReadsTypedLinesThroughDos) {
  EXPECT_EQ(harness::escaped(console_handle_session().file("OUT.TXT")),
            harness::escaped(harness::dialogue::typical_output()));
  EXPECT_EQ(console_handle_session().exit_code("RC.TXT"), 0);
}

// With only the input redirected, the output reaches the screen through DOS, after what was
// there, as the bytes reach a terminal: a plain run leaves the screen to DOS.
TEST_F(DosPlainConsole, WritesThroughDosBehindWhatTheScreenHeld) {
  const std::vector<std::string> expected = {"marker", harness::dialogue::prompt,
                                             harness::dialogue::read_error(106)};
  const dos_tests::DosScreen screen =
      dos_tests::parse_screen(console_handle_session().file("SCREEN.BIN"));
  ASSERT_EQ(screen.rows.size(), 25u);
  EXPECT_EQ(harness::rows_differences(screen.rows, expected), "");
  EXPECT_EQ(screen.cursor_row, static_cast<int>(expected.size()));
  EXPECT_EQ(screen.cursor_column, 0);
  EXPECT_EQ(console_handle_session().exit_code("RC2.TXT"), 106);
}

// NUL is a character device that is not the console: a run into it is plain and ends normally.
// (A run from it is left out: the emulator's NUL answers every read with the whole count, where
// DOS gives the end of input.)
TEST_F(DosPlainConsole, RunIntoTheNulDeviceEndsNormally) {
  EXPECT_EQ(console_handle_session().exit_code("RC4.TXT"), 0);
}

}  // namespace
