// The DOS form where DOS, the BIOS and the programs around it are hard on it: a standard output
// that a parent hands over inside an existing file or closes before the run, services that come
// back careless of the registers and flags a program relies on, interrupts that come on stacks
// not the program's (a second one while the first is in its handler, a critical error on the
// caller's stack) or with the direction flag set, and DOS 1, which lacks the functions the program
// needs. One emulator launch for all of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dosbox_session.h"
#include "harness/process.h"

namespace {

using dos_tests::DosboxSession;

harness::RunResult host_run(const std::string& input) {
  harness::RunOptions options;
  options.input = input;
  return harness::run_program(options);
}

std::vector<dos_tests::KeyWord> typed(const std::string& characters) {
  std::vector<dos_tests::KeyWord> keys;
  for (const char character : characters) keys.push_back(dos_tests::key_of(character));
  return keys;
}

// Four rows whose dialogue is 128 bytes, one stream buffer exactly, so the close finds its
// buffer empty; and the file the output is handed over into, at an offset inside it.
const std::string whole_buffer_input = "1000 2 3 4\n2 5000 6 7\n3 6 8000 9\n4 7 9 10000\n";
constexpr std::size_t stream_buffer_size = 128;
constexpr std::size_t handed_file_size = 300;
constexpr std::size_t handed_offset = 10;

std::string handed_file() {
  std::string bytes;
  for (std::size_t k = 0; k < handed_file_size; ++k) bytes.push_back(static_cast<char>('a' + k % 26));
  return bytes;
}

// Plain runs under the careless services: a short one, and one whose input takes many reads.
const std::vector<std::string> careless_plain_inputs = {
    "1 2 3 4\n2 5 6 7\n3 6 8 9\n4 7 9 10\n",
    std::string(300, ' ') + "1\t2\n\n3 4 " + std::string(200, '\n') + "2 5 6 7 3 6 8 9 4 7 9 1x\n",
};

// Console runs under them, with editing, and with a screen that scrolls.
std::string numbers_one_per_line() {
  std::string keys;
  for (int k = 1; k <= 16; ++k) keys += std::to_string(k % 3) + "\r\r";
  return keys;
}
const std::vector<std::string> careless_console_keys = {
    "1 2 3 44\b\r2 5 6 7\r3 6 8 9\r4 7 9 10\r ",
    numbers_one_per_line(),
};

std::string name(const char* stem, std::size_t k, const char* extension) {
  return std::string(stem).append(std::to_string(k)).append(extension);
}

// The runs under the careless services come last: where the program does not cope with them it
// may hang, and the runs before still leave their files.
DosboxSession& dos_form_session() {
  static DosboxSession* session = [] {
    auto* planned = new DosboxSession("dos-form");
    planned->add_file("HANDED.TXT", handed_file());
    planned->add_file("WHOLE.TXT", whole_buffer_input);
    planned->command("ATHANDLE HANDED.TXT " + std::to_string(handed_offset) +
                     " SYMCHECK.COM < WHOLE.TXT");
    planned->record_exit_code("RCHANDED.TXT");

    planned->command("HANDLERS N > NESTED.TXT");
    planned->record_exit_code("RCNESTED.TXT");
    planned->command("HANDLERS L > LETGO.TXT");
    planned->record_exit_code("RCLETGO.TXT");
    planned->command("HANDLERS K > CALLER.TXT");
    planned->record_exit_code("RCCALLER.TXT");

    planned->command("CLOSED 1 SYMCHECK.COM < WHOLE.TXT");
    planned->record_exit_code("RCCLOSED.TXT");
    planned->command("CLOSED 1 HANDLERS.COM W");
    planned->record_exit_code("RCNOTHNG.TXT");
    planned->command("HANDLERS W > NOTHING.TXT");
    planned->record_exit_code("RCOPEN.TXT");

    // Where the entry stubs copy with the direction flag as they found it, the run may hang.
    planned->command("HANDLERS F > BACKWARD.TXT");
    planned->record_exit_code("RCBACKW.TXT");

    planned->command("ver set 1 10");
    planned->command("SYMCHECK < WHOLE.TXT > DOS1.TXT");
    planned->command("ver set 5 0");

    planned->command("CARELESS HANDLERS.COM R > KEPT.TXT");
    for (std::size_t k = 0; k < careless_plain_inputs.size(); ++k) {
      planned->add_file(name("IN", k, ".TXT"), careless_plain_inputs[k]);
      planned->command("CARELESS SYMCHECK.COM < " + name("IN", k, ".TXT") + " > " +
                       name("OUT", k, ".TXT"));
      planned->record_exit_code(name("RCOUT", k, ".TXT"));
    }
    for (std::size_t k = 0; k < careless_console_keys.size(); ++k) {
      planned->add_keys(name("K", k, ".BIN"), typed(careless_console_keys[k]));
      for (const char* way : {"SYMCHECK", "CARELESS SYMCHECK.COM"}) {
        const char* stem = way[0] == 'S' ? "S" : "C";
        planned->command("cls");
        planned->command("KEYS " + name("K", k, ".BIN"));
        planned->command(way);
        planned->record_exit_code(name(stem, k, ".TXT"));
        planned->command("SCREEN " + name(stem, k, ".BIN"));
      }
    }
    return planned;
  }();
  return *session;
}
const bool dos_form_launch = dos_tests::register_launch([] { return dos_form_session().run(); });

class DosForm : public testing::Test {
 public:
  static void SetUpTestSuite() {
    session = &dos_form_session();
    launched = session->run();
  }

 protected:
  // A file that a run must have left; a run that hung leaves none from there on.
  static std::string left(const std::string& dos_name) {
    EXPECT_TRUE(session->has_file(dos_name))
        << dos_name << " missing; dosbox " << (launched ? "finished" : "did not finish")
        << ", see " << session->folder();
    return session->file(dos_name);
  }

  static DosboxSession* session;
  static bool launched;
};

DosboxSession* DosForm::session = nullptr;
bool DosForm::launched = false;

// The program's output overwrites its own length of the file from the offset; the bytes before
// and after it stay, as they do on the host.
TEST_F(DosForm, OutputIntoAHandedOverFileLeavesTheRestOfTheFile) {
  const harness::RunResult host = host_run(whole_buffer_input);
  ASSERT_EQ(host.output.size(), stream_buffer_size) << "the case needs one whole buffer of output";
  const std::string before = handed_file();
  const std::string expected = before.substr(0, handed_offset) + host.output +
                               before.substr(handed_offset + host.output.size());
  EXPECT_EQ(left("HANDED.TXT"), expected);
  EXPECT_EQ(session->exit_code("RCHANDED.TXT"), host.exit_code);
}

TEST_F(DosForm, CarelessServicesChangeNothingInAPlainRun) {
  for (std::size_t k = 0; k < careless_plain_inputs.size(); ++k) {
    const harness::RunResult host = host_run(careless_plain_inputs[k]);
    EXPECT_EQ(left(name("OUT", k, ".TXT")), host.output) << "input " << k;
    EXPECT_EQ(session->exit_code(name("RCOUT", k, ".TXT")), host.exit_code) << "input " << k;
  }
}

// The screen and the exit code are those of the same keys under the emulator's own services.
TEST_F(DosForm, CarelessServicesChangeNothingOnTheConsole) {
  for (std::size_t k = 0; k < careless_console_keys.size(); ++k) {
    const dos_tests::DosScreen tidy = dos_tests::parse_screen(left(name("S", k, ".BIN")));
    const dos_tests::DosScreen careless = dos_tests::parse_screen(left(name("C", k, ".BIN")));
    ASSERT_EQ(tidy.rows.size(), 25u) << "keys " << k;
    ASSERT_EQ(careless.rows.size(), 25u) << "keys " << k;
    EXPECT_NE(tidy.rows[0], "") << "keys " << k;
    EXPECT_EQ(careless.rows, tidy.rows) << "keys " << k;
    EXPECT_EQ(careless.attributes, tidy.attributes) << "keys " << k;
    EXPECT_EQ(careless.cursor_row, tidy.cursor_row) << "keys " << k;
    EXPECT_EQ(careless.cursor_column, tidy.cursor_column) << "keys " << k;
    EXPECT_EQ(session->exit_code(name("S", k, ".TXT")), 0) << "keys " << k;
    EXPECT_EQ(session->exit_code(name("C", k, ".TXT")), 0) << "keys " << k;
  }
}

// A second interrupt on another stack while the first one's handler waits in a BIOS service:
// it runs below the first one, whose frame comes through, and each returns FS as it found it.
TEST_F(DosForm, SecondInterruptOnAnotherStackRunsBelowTheFirstHandler) {
  EXPECT_EQ(left("NESTED.TXT"),
            "first frame: kept\r\n"
            "FS after the first handler: kept\r\n"
            "FS after the second handler: kept\r\n");
  EXPECT_EQ(session->exit_code("RCNESTED.TXT"), 0);
}

// The same outside any interrupt call of the program's: nothing shows where the first handler's
// frame ends, and the second interrupt is let go.
TEST_F(DosForm, SecondInterruptOnAnotherStackOutsideAnyCallIsLetGo) {
  EXPECT_EQ(left("LETGO.TXT"),
            "first frame: kept\r\n"
            "second handler: not run\r\n");
  EXPECT_EQ(session->exit_code("RCLETGO.TXT"), 0);
}

// As DOS raises it: on the stack of the program's call, below the caller's registers.
TEST_F(DosForm, CriticalErrorOnTheCallersStackFailsTheCallWithItsCode) {
  EXPECT_EQ(left("CALLER.TXT"),
            "AX=4000 DI=000A -> CF=1 AX=00A0\r\n"
            "AX=0900 DI=0002 -> CF=1 AX=FFFF\r\n");
  EXPECT_EQ(session->exit_code("RCCALLER.TXT"), 0);
}

// Interrupts taken while the direction flag is set, as it is in the middle of the run-time's
// backward copy or of DOS's own string moves: the handler gets the interrupted frame whole and
// runs with the flag clear, as compiled code needs it, and the interrupted code gets the flag
// back set.
TEST_F(DosForm, InterruptsWithTheDirectionFlagSetAreHandledAndGiveItBack) {
  EXPECT_EQ(left("BACKWARD.TXT"),
            "Ctrl-Break handler: run\r\n"
            "copy in the handler: kept\r\n"
            "direction flag after the interrupt: kept\r\n"
            "AX=4000 DI=000A -> CF=1 DF=1 AX=00A0\r\n"
            "AX=0900 DI=0002 -> CF=1 DF=1 AX=FFFF\r\n");
  EXPECT_EQ(session->exit_code("RCBACKW.TXT"), 0);
}

// A parent may start the program with its standard output closed, which COMMAND.COM cannot: the
// run ends with 6, as on the host. The program's first hand-over there already fails; a write of
// nothing, which the form answers without DOS so as not to cut a file, must fail on such a
// handle just the same, and succeed on an open one.
TEST_F(DosForm, ClosedStandardOutputIsAnInvalidHandle) {
  EXPECT_EQ(session->exit_code("RCCLOSED.TXT"), 6);
  EXPECT_EQ(session->exit_code("RCNOTHNG.TXT"), 6);
  EXPECT_EQ(session->exit_code("RCOPEN.TXT"), 0);
  EXPECT_EQ(left("NOTHING.TXT"), "");
}

TEST_F(DosForm, DosOneEndsTheRunWithAMessage) {
  EXPECT_EQ(left("DOS1.TXT"), "SYMCHECK needs DOS 2.0 or later.\r\n");
}

// The vector service as the run-time calls it: what compiled code keeps across a call comes
// back as it was, whatever DOS did with it.
TEST_F(DosForm, VectorServiceKeepsWhatCompiledCodeKeepsUnderCarelessServices) {
  EXPECT_EQ(left("KEPT.TXT"), "kept: EBX ESI EDI EBP DF\r\n");
}

}  // namespace
