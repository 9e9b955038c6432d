// The final key wait of the DOS program on the emulator's BIOS, whose own interrupt 16h function
// 00h decides which keystrokes are keys: each key of the table of every build's final wait is
// typed ahead, as the PC's keyboard stores it, behind the four rows and in front of a space. A
// key ends the wait and leaves the space in the buffer; a keystroke that function 00h passes
// over lets the space end it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dosbox_session.h"
#include "final_wait_keys.h"

namespace {

using dos_tests::DosboxSession;
using dos_tests::KeyWord;
using final_wait::FinalWaitKey;

const std::vector<FinalWaitKey> pc_keys = final_wait::keys_of_the_pc();

std::string numbered(const char* kind, std::size_t k, const char* extension) {
  return std::string(kind).append(std::to_string(k)).append(extension);
}

// One emulator launch for the whole table, at the first test: each key's run, its exit code,
// and the count of keys it left in the buffer.
struct FinalWaitRuns {
  FinalWaitRuns() {
    for (std::size_t k = 0; k < pc_keys.size(); ++k) {
      std::vector<KeyWord> keys;
      for (const char c : std::string("1 2 3 4\r2 5 6 7\r3 6 8 9\r4 7 9 10\r")) {
        keys.push_back(dos_tests::key_of(c));
      }
      keys.push_back({pc_keys[k].stored->character, pc_keys[k].stored->scan});
      keys.push_back(dos_tests::key_of(' '));
      session.add_keys(numbered("K", k, ".BIN"), keys);
      session.command("cls");
      session.command("KEYS " + numbered("K", k, ".BIN"));
      session.command("SYMCHECK");
      session.record_exit_code(numbered("R", k, ".TXT"));
      session.command("KEYLEFT");
      session.record_exit_code(numbered("L", k, ".TXT"));
    }
    launched = session.run();
  }
  DosboxSession session{"final-wait"};
  bool launched = false;
};

const FinalWaitRuns& final_wait_runs() {
  static const FinalWaitRuns runs;
  return runs;
}

class DosFinalWait : public testing::TestWithParam<std::size_t> {};

TEST_P(DosFinalWait, EndsOnTheKeyExactlyWhereTheTableSays) {
  const FinalWaitRuns& runs = final_wait_runs();
  ASSERT_TRUE(runs.launched) << "dosbox did not finish; see " << runs.session.folder();
  const std::size_t k = GetParam();
  EXPECT_EQ(runs.session.exit_code(numbered("R", k, ".TXT")), 0);
  const int left = runs.session.exit_code(numbered("L", k, ".TXT"));
  EXPECT_EQ(left, pc_keys[k].ends_the_wait ? 1 : 0)
      << (left == 1 ? "the key ended the wait, the space was left"
                    : "the wait passed over the key and took the space");
}

INSTANTIATE_TEST_SUITE_P(Dosbox, DosFinalWait, testing::Range<std::size_t>(0, pc_keys.size()),
                         [](const testing::TestParamInfo<std::size_t>& p) {
                           return std::string(pc_keys[p.param].name);
                         });

}  // namespace
