// The DOS form where DOS and the programs around it are hard on it: a standard output that a
// parent hands over inside an existing file. One emulator launch for all of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dosbox_session.h"
#include "run_program.h"

namespace {

using dos_tests::DosboxSession;

e2e::RunResult host_run(const std::string& input) {
  e2e::RunOptions options;
  options.input = input;
  return e2e::run_program(options);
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

class DosForm : public testing::Test {
 public:
  static void SetUpTestSuite() {
    session = new DosboxSession("dos-form");
    session->add_file("HANDED.TXT", handed_file());
    session->add_file("WHOLE.TXT", whole_buffer_input);
    session->command("ATHANDLE HANDED.TXT " + std::to_string(handed_offset) +
                     " SYMCHECK.COM < WHOLE.TXT");
    session->record_exit_code("RCHANDED.TXT");
    launched = session->run();
  }
  static void TearDownTestSuite() {
    delete session;
    session = nullptr;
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
  const e2e::RunResult host = host_run(whole_buffer_input);
  ASSERT_EQ(host.output.size(), stream_buffer_size) << "the case needs one whole buffer of output";
  const std::string before = handed_file();
  const std::string expected = before.substr(0, handed_offset) + host.output +
                               before.substr(handed_offset + host.output.size());
  EXPECT_EQ(left("HANDED.TXT"), expected);
  EXPECT_EQ(session->exit_code("RCHANDED.TXT"), host.exit_code);
}

}  // namespace
