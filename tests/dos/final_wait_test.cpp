// The final key wait of the DOS program on the emulator's BIOS, whose own interrupt 16h function
// 00h decides which keystrokes are keys: each key of the table of every build's final wait is
// typed ahead, as the PC's keyboard stores it, behind the four rows and in front of a space. A
// key ends the wait and leaves the space in the buffer; a keystroke that function 00h passes
// over lets the space end it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dosbox_session.h"
#include "harness/dialogue.h"
#include "harness/final_wait_keys.h"

namespace {

using dos_tests::DosboxSession;
using dos_tests::KeyWord;
using final_wait::FinalWaitKey;

const std::vector<FinalWaitKey> pc_keys = final_wait::keys_of_the_pc();

std::string numbered(const char* kind, std::size_t k, const char* extension) {
  return std::string(kind).append(std::to_string(k)).append(extension);
}

// One emulator launch for the whole table: each key's run, its exit code, and the count of keys
// it left in the buffer.
DosboxSession& final_wait_session() {
  static DosboxSession* session = [] {
    auto* planned = new DosboxSession("final-wait");
    for (std::size_t k = 0; k < pc_keys.size(); ++k) {
      std::vector<KeyWord> keys;
      for (const char c : harness::dialogue::typical_input()) {
        keys.push_back(dos_tests::key_of(c == '\n' ? '\r' : c));
      }
      keys.push_back({pc_keys[k].stored->character, pc_keys[k].stored->scan});
      keys.push_back(dos_tests::key_of(' '));
      planned->add_keys(numbered("K", k, ".BIN"), keys);
      planned->command("cls");
      planned->command("KEYS " + numbered("K", k, ".BIN"));
      planned->command("SYMCHECK");
      planned->record_exit_code(numbered("R", k, ".TXT"));
      planned->command("KEYLEFT");
      planned->record_exit_code(numbered("L", k, ".TXT"));
    }
    return planned;
  }();
  return *session;
}
const bool final_wait_launch = dos_tests::register_launch([] { return final_wait_session().run(); });

class DosFinalWait : public testing::TestWithParam<std::size_t> {};

TEST_P(DosFinalWait, EndsOnTheKeyExactlyWhereTheTableSays) {
  DosboxSession& session = final_wait_session();
  ASSERT_TRUE(session.run()) << "dosbox did not finish; see " << session.folder();
  const std::size_t k = GetParam();
  EXPECT_EQ(session.exit_code(numbered("R", k, ".TXT")), 0);
  const int left = session.exit_code(numbered("L", k, ".TXT"));
  EXPECT_EQ(left, pc_keys[k].ends_the_wait ? 1 : 0)
      << (left == 1 ? "the key ended the wait, the space was left"
                    : "the wait passed over the key and took the space");
}

INSTANTIATE_TEST_SUITE_P(Dosbox, DosFinalWait, testing::Range<std::size_t>(0, pc_keys.size()),
                         [](const testing::TestParamInfo<std::size_t>& p) {
                           return std::string(pc_keys[p.param].name);
                         });

}  // namespace
