// The run-time's interrupt handlers on the emulator's machine and DOS, entered through real
// interrupts and the real vector table: HANDLERS.COM starts the run-time as the program does and
// raises one interrupt. The places come from the program's link map. The vector table is read
// before and after every run: each run must give back every vector it saved.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "dosbox_session.h"

namespace {

using dos_tests::DosboxSession;

constexpr std::uint8_t saved_vector_numbers[] = {0x00, 0x02, 0x1B, 0x21, 0x23, 0x24, 0x34,
                                                 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B,
                                                 0x3C, 0x3D, 0x3E, 0x3F, 0x75};
// The image starts at offset 100h of the program's segment; places count from there.
constexpr long image_origin = 0x100;

const char* const scenarios = "DICBT";

std::string output_name(char scenario) {
  return std::string(1, scenario) + ".TXT";
}
std::string rc_name(char scenario) {
  return std::string("RC").append(1, scenario).append(".TXT");
}
std::string vectors_name(char scenario) {
  return std::string("V").append(1, scenario).append(".BIN");
}

// Room for DOS to load the image with its program segment prefix and a kilobyte besides, far
// less than the image and its 16 KB stack need to run.
unsigned loadable_but_too_little_paragraphs() {
  constexpr unsigned paragraph = 16;
  constexpr unsigned prefix_and_spare_bytes = 256 + 1024;
  std::FILE* image = std::fopen((dos_tests::dos_build_dir() + "/SYMCHECK.COM").c_str(), "rb");
  if (image == nullptr) return 0;
  std::fseek(image, 0, SEEK_END);
  const long image_bytes = std::ftell(image);
  std::fclose(image);
  return static_cast<unsigned>(image_bytes + prefix_and_spare_bytes + paragraph - 1) / paragraph;
}

// Every scenario in one launch, the vector table read before and after each.
DosboxSession& handlers_session() {
  static DosboxSession* session = [] {
    auto* planned = new DosboxSession("handlers");
    planned->command("cls");
    planned->command("VECTORS V0.BIN");
    for (const char* scenario = scenarios; *scenario != '\0'; ++scenario) {
      const char s = *scenario;
      // Ctrl-Break is a console-mode handler: that run keeps the console as its output.
      planned->command(s == 'B' ? "HANDLERS B"
                                : "HANDLERS " + std::string(1, s) + " > " + output_name(s));
      planned->record_exit_code(rc_name(s));
      if (s == 'B') planned->command("SCREEN B.BIN");
      planned->command("VECTORS " + vectors_name(s));
    }
    // Last, since the memory it holds stays held: a run given less memory than the image and
    // its stack refuses to start.
    planned->command("HOG " + std::to_string(loadable_but_too_little_paragraphs()));
    planned->command("SYMCHECK < NUL > MEMORY.TXT");
    planned->record_exit_code("RCMEMORY.TXT");
    return planned;
  }();
  return *session;
}
const bool handlers_launch = dos_tests::register_launch([] { return handlers_session().run(); });

class DosHandlers : public testing::Test {
 public:
  static void SetUpTestSuite() {
    session = &handlers_session();
    launched = session->run();
  }

 protected:
  void SetUp() override {
    ASSERT_TRUE(launched) << "dosbox did not finish; see " << session->folder();
  }

  static std::string place_of(const std::string& symbol) {
    const long address =
        dos_tests::map_symbol(dos_tests::dos_build_dir() + "/HANDLERS.COM.map", symbol);
    EXPECT_GE(address, image_origin) << symbol;
    char place[16];
    std::snprintf(place, sizeof place, "0000:%04lX", address - image_origin);
    return place;
  }

  static void expect_vectors_given_back(char scenario) {
    const std::string before = session->file("V0.BIN");
    const std::string after = session->file(vectors_name(scenario));
    ASSERT_EQ(before.size(), 1024u);
    ASSERT_EQ(after.size(), 1024u);
    for (const std::uint8_t number : saved_vector_numbers) {
      EXPECT_EQ(after.substr(number * 4, 4), before.substr(number * 4, 4))
          << "vector " << std::hex << int{number};
    }
  }

  static DosboxSession* session;
  static bool launched;
};

DosboxSession* DosHandlers::session = nullptr;
bool DosHandlers::launched = false;

TEST_F(DosHandlers, DivideFaultStopsWith200AtTheDivideInstruction) {
  EXPECT_EQ(session->file(output_name('D')),
            "Runtime error 200 at " + place_of("handlers_divide_instruction") + ".\r\n");
  EXPECT_EQ(session->exit_code(rc_name('D')), 200);
  expect_vectors_given_back('D');
}

TEST_F(DosHandlers, Interrupt3fStopsWith208AtTheFarReturnBelowItsFrame) {
  EXPECT_EQ(session->file(output_name('I')),
            "Runtime error 208 at " + place_of("handlers_after_3f") + ".\r\n");
  EXPECT_EQ(session->exit_code(rc_name('I')), 208);
  expect_vectors_given_back('I');
}

// Raised on a stack that is not the program's and with DS not the program's (DOS itself raises
// it on the caller's stack: the DOS form suite has that case); the call then comes back right
// behind itself with carry set and the result in AX.
TEST_F(DosHandlers, CriticalErrorFailsTheCallWithItsCode) {
  EXPECT_EQ(session->file(output_name('C')),
            "AX=4000 DI=000A -> CF=1 AX=00A0\r\n"
            "AX=0900 DI=0002 -> CF=1 AX=FFFF\r\n");
  EXPECT_EQ(session->exit_code(rc_name('C')), 0);
  expect_vectors_given_back('C');
}

TEST_F(DosHandlers, CtrlBreakStopsAtTheNextHandOverOfOutputWith255) {
  const dos_tests::DosScreen screen = dos_tests::parse_screen(session->file("B.BIN"));
  ASSERT_EQ(screen.rows.size(), 25u);
  EXPECT_EQ(screen.rows[0], "typed");
  EXPECT_EQ(screen.rows[1], "^C");
  EXPECT_EQ(screen.rows[2], "");
  EXPECT_EQ(screen.cursor_row, 2);
  EXPECT_EQ(screen.cursor_column, 0);
  EXPECT_EQ(session->exit_code(rc_name('B')), 255);
  expect_vectors_given_back('B');
}

TEST_F(DosHandlers, CtrlCInterruptStopsWith255AndWritesNothing) {
  EXPECT_EQ(session->file(output_name('T')), "");
  EXPECT_EQ(session->exit_code(rc_name('T')), 255);
  expect_vectors_given_back('T');
}

TEST_F(DosHandlers, TooLittleMemoryRefusesToStart) {
  EXPECT_EQ(session->file("MEMORY.TXT"), "Not enough memory for SYMCHECK.\r\n");
  EXPECT_EQ(session->exit_code("RCMEMORY.TXT"), 8);
}

}  // namespace
