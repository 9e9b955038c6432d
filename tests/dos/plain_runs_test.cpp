// The DOS program in plain mode on the emulator's DOS: input and output redirected to files with
// < and >, compared byte for byte, exit code included, with the host build on the same input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dosbox_session.h"
#include "run_program.h"

namespace {

using dos_tests::DosboxSession;

struct PlainCase {
  const char* name;
  std::string input;
};

// The plain cases of the end-to-end suite, and line ends as DOS editors write them.
const std::vector<PlainCase> plain_cases = {
    {"symmetric", "1 2 3 4\n2 5 6 7\n3 6 8 9\n4 7 9 10\n"},
    {"dos_line_ends", "1 2 3 4\r\n2 5 6 7\r\n3 6 8 9\r\n4 7 9 10\r\n"},
    {"malformed_third_entry", "1 2 x 4\n"},
    {"sixteen_on_one_line", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\n"},
    {"negatives_wrap_and_hex", "-1 2 -3 4\n40000 65535 65536 65537\n-40000 $1F 0 0\n0 0 0 0 x\n"},
    {"end_of_input_reads_zeros", ""},
    {"out_of_range", "2147483648\n"},
    {"differs_at_the_third_test", "1 2 3 4\n2 5 7 7\n3 6 8 9\n4 7 9 10\n"},
    {"tokens_across_many_buffers", std::string(300, ' ') + "1\t2\n\n3 4 " + std::string(200, '\n') +
                                       "2 5 6 7 3 6 8 9 4 7 9 10 11 12\n"},
    {"ctrl_z_in_the_input", "1 2 3 4\n\x1a 2 5 6 7\n"},
    {"no_line_end_at_the_end", "1 2 3 4\n2 5 6 7\n3 6 8 9\n4 7 9 10"},
    {"upper_half_characters", "1 2 3 \x82\xfe\n"},
};

std::string in_name(std::size_t k) {
  return std::string("IN").append(std::to_string(k)).append(".TXT");
}
std::string out_name(std::size_t k) {
  return std::string("OUT").append(std::to_string(k)).append(".TXT");
}
std::string rc_name(std::size_t k) {
  return std::string("RC").append(std::to_string(k)).append(".TXT");
}

class DosPlainRun : public testing::TestWithParam<std::size_t> {
 public:
  static void SetUpTestSuite() {
    session = new DosboxSession("plain");
    for (std::size_t k = 0; k < plain_cases.size(); ++k) {
      session->add_file(in_name(k), plain_cases[k].input);
      session->command("SYMCHECK < " + in_name(k) + " > " + out_name(k));
      session->record_exit_code(rc_name(k));
    }
    launched = session->run();
  }
  static void TearDownTestSuite() {
    delete session;
    session = nullptr;
  }

 protected:
  static DosboxSession* session;
  static bool launched;
};

DosboxSession* DosPlainRun::session = nullptr;
bool DosPlainRun::launched = false;

class DosPlainConsole : public testing::Test {
 public:
  static void SetUpTestSuite();
  static void TearDownTestSuite() {
    delete session;
    session = nullptr;
  }

 protected:
  static DosboxSession* session;
  static bool launched;
};

DosboxSession* DosPlainConsole::session = nullptr;
bool DosPlainConsole::launched = false;

// With one of the standard handles left on the console, the run is plain all the same, its final
// key wait included. With only the output redirected, DOS reads the typed lines (and echoes them
// on the screen).
const std::string typed_lines = "1 2 3 4\r2 5 6 7\r3 6 8 9\r4 7 9 10\r";
const std::string console_output_input = "1 2 3 4\n2 5 6 7\n3 6 8 9\n4 7 9 1x\n";

TEST_F(DosPlainConsole, ReadsTypedLinesThroughDosAndGivesTheHostBuildsBytes) {
  ASSERT_TRUE(launched) << "dosbox did not finish; see " << session->folder();
  e2e::RunOptions options;
  options.input = "1 2 3 4\n2 5 6 7\n3 6 8 9\n4 7 9 10\n";
  const e2e::RunResult host = e2e::run_program(options);
  EXPECT_EQ(session->file("OUT.TXT"), host.output);
  EXPECT_EQ(session->exit_code("RC.TXT"), 0);
}

// With only the input redirected, the output reaches the screen through DOS, after what was
// there, as the host build's bytes reach a terminal: a plain run leaves the screen to DOS.
TEST_F(DosPlainConsole, WritesThroughDosBehindWhatTheScreenHeld) {
  ASSERT_TRUE(launched) << "dosbox did not finish; see " << session->folder();
  e2e::RunOptions options;
  options.input = console_output_input;
  const e2e::RunResult host = e2e::run_program(options);
  std::vector<std::string> expected = {"marker"};
  for (std::size_t from = 0; from < host.output.size();) {
    const std::size_t end = host.output.find("\r\n", from);
    ASSERT_NE(end, std::string::npos) << "the output ends with a line end";
    expected.push_back(host.output.substr(from, end - from));
    from = end + 2;
  }
  const dos_tests::DosScreen screen = dos_tests::parse_screen(session->file("SCREEN.BIN"));
  ASSERT_EQ(screen.rows.size(), 25u);
  for (std::size_t row = 0; row < 25; ++row) {
    EXPECT_EQ(screen.rows[row], row < expected.size() ? expected[row] : "") << "row " << row;
  }
  EXPECT_EQ(screen.cursor_row, static_cast<int>(expected.size()));
  EXPECT_EQ(screen.cursor_column, 0);
  EXPECT_EQ(session->exit_code("RC2.TXT"), host.exit_code);
}

// NUL is a character device that is not the console: a run into it is plain and ends normally.
// (A run from it is left out: the emulator's NUL answers every read with the whole count, where
// DOS gives the end of input.)
TEST_F(DosPlainConsole, RunIntoTheNulDeviceEndsNormally) {
  ASSERT_TRUE(launched) << "dosbox did not finish; see " << session->folder();
  EXPECT_EQ(session->exit_code("RC4.TXT"), 0);
}

TEST_P(DosPlainRun, GivesTheHostBuildsBytesAndExitCode) {
  ASSERT_TRUE(launched) << "dosbox did not finish; see " << session->folder();
  const std::size_t k = GetParam();
  e2e::RunOptions options;
  options.input = plain_cases[k].input;
  const e2e::RunResult host = e2e::run_program(options);
  ASSERT_FALSE(host.timed_out);
  ASSERT_TRUE(session->has_file(out_name(k)));
  EXPECT_EQ(session->file(out_name(k)), host.output);
  EXPECT_EQ(session->exit_code(rc_name(k)), host.exit_code);
}

void DosPlainConsole::SetUpTestSuite() {
  session = new DosboxSession("plain-keyboard");
  std::vector<dos_tests::KeyWord> keys;
  for (const char character : typed_lines) keys.push_back(dos_tests::key_of(character));
  session->add_keys("KEYS.BIN", keys);
  session->command("KEYS KEYS.BIN");
  session->command("SYMCHECK > OUT.TXT");
  session->record_exit_code("RC.TXT");
  session->add_file("IN.TXT", console_output_input);
  session->command("cls");
  session->command("echo marker");
  session->command("SYMCHECK < IN.TXT");
  session->record_exit_code("RC2.TXT");
  session->command("SCREEN SCREEN.BIN");
  session->add_file("GOOD.TXT", "1 2 3 4\n2 5 6 7\n3 6 8 9\n4 7 9 10\n");
  session->command("SYMCHECK < GOOD.TXT > NUL");
  session->record_exit_code("RC4.TXT");
  launched = session->run();
}

INSTANTIATE_TEST_SUITE_P(Dosbox, DosPlainRun, testing::Range<std::size_t>(0, plain_cases.size()),
                         [](const testing::TestParamInfo<std::size_t>& p) {
                           return std::string(plain_cases[p.param].name);
                         });

}  // namespace
