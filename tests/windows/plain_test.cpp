// symcheck.exe in plain mode under wine: the same bytes and exit code as the host build, for the
// same input through pipes and through files.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "run_program.h"

namespace {

using e2e::run_program;
using e2e::RunOptions;
using e2e::RunResult;

const std::string prompt = "Vvedite matricu 4x4 postrochno:\r\n";

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class TemporaryFile {
 public:
  TemporaryFile() {
    char pattern[] = "/tmp/symcheck-windows-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd >= 0) close(fd);
    path_ = pattern;
  }
  ~TemporaryFile() { unlink(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

bool windows_build_present() {
  return access(SYMCHECK_WINDOWS_EXE, R_OK) == 0;
}

enum class Transport { pipes, files };

// Runs a program with the input on a pipe or in a file, its output to a pipe or a file.
RunResult run_with(const std::string& program, const std::string& input, Transport transport) {
  RunOptions options;
  options.program = program;
  if (transport == Transport::pipes) {
    options.input = input;
    return run_program(options);
  }
  TemporaryFile in;
  TemporaryFile out;
  write_file(in.path(), input);
  options.stdin_path = in.path();
  options.stdout_path = out.path();
  RunResult result = run_program(options);
  result.output = read_file(out.path());
  return result;
}

void expect_same_run(const RunResult& host, const RunResult& windows) {
  // The host build's own run must be a real one, or equal results would prove nothing.
  ASSERT_EQ(host.output.rfind(prompt, 0), 0u) << "host output: " << host.output;
  EXPECT_FALSE(windows.timed_out);
  EXPECT_EQ(windows.output, host.output);
  EXPECT_EQ(windows.exit_code, host.exit_code);
}

struct InputCase {
  const char* name;
  std::string input;
};

const InputCase input_cases[] = {
    {"symmetric", "1 2 3 4\n2 5 6 7\n3 6 8 9\n4 7 9 10\n"},
    {"symmetric_crlf", "1 2 3 4\r\n2 5 6 7\r\n3 6 8 9\r\n4 7 9 10\r\n"},
    {"malformed_third_entry", "1 2 x 4\n"},
    {"sixteen_on_one_line", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\n"},
    {"negatives_wrap_and_hex", "-1 2 -3 4\n40000 65535 65536 65537\n-40000 $1F 0 0\n0 0 0 0 x\n"},
    {"end_of_input_reads_zeros", ""},
    {"out_of_range", "2147483648\n"},
    {"tabs_and_no_final_line_end", "1\t2\t3\t4 2 5 6 7 3 6 8 9 4 7 9 10"},
    // More than one 128-byte block of blanks before the numbers.
    {"long_blank_run", std::string(300, ' ') + "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1\n"},
};

struct PlainCase {
  InputCase input;
  Transport transport;
};

void PrintTo(const PlainCase& c, std::ostream* out) {
  *out << c.input.name;
}

class WindowsPlainRun : public testing::TestWithParam<PlainCase> {};

TEST_P(WindowsPlainRun, MatchesTheHostBuildByteForByte) {
  ASSERT_TRUE(windows_build_present()) << SYMCHECK_WINDOWS_EXE << " is missing: run make windows";
  const PlainCase& c = GetParam();
  const RunResult host = run_with(SYMCHECK_BINARY, c.input.input, c.transport);
  const RunResult windows = run_with(SYMCHECK_WINE_PROGRAM, c.input.input, c.transport);
  expect_same_run(host, windows);
}

std::vector<PlainCase> plain_cases() {
  std::vector<PlainCase> cases;
  for (const Transport transport : {Transport::pipes, Transport::files}) {
    for (const InputCase& input : input_cases) cases.push_back({input, transport});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Wine, WindowsPlainRun, testing::ValuesIn(plain_cases()),
                         [](const testing::TestParamInfo<PlainCase>& p) {
                           return std::string(p.param.transport == Transport::pipes ? "pipe_"
                                                                                    : "file_") +
                                  p.param.input.name;
                         });

// The command line: the answers to --help and --version, and an argument that is ignored.
class WindowsCommandLine : public testing::TestWithParam<const char*> {};

TEST_P(WindowsCommandLine, AnswersAsTheHostBuildDoes) {
  ASSERT_TRUE(windows_build_present()) << SYMCHECK_WINDOWS_EXE << " is missing: run make windows";
  RunOptions options;
  options.arguments = {GetParam()};
  options.input = "1 2 3 4\n2 5 6 7\n3 6 8 9\n4 7 9 10\n";
  const RunResult host = run_program(options);
  options.program = SYMCHECK_WINE_PROGRAM;
  const RunResult windows = run_program(options);
  ASSERT_FALSE(host.output.empty());
  EXPECT_FALSE(windows.timed_out);
  EXPECT_EQ(windows.output, host.output);
  EXPECT_EQ(windows.exit_code, host.exit_code);
}

INSTANTIATE_TEST_SUITE_P(Wine, WindowsCommandLine, testing::Values("--help", "--version", "-x"),
                         [](const testing::TestParamInfo<const char*>& p) {
                           return p.index == 0 ? std::string("help")
                                               : p.index == 1 ? std::string("version")
                                                              : std::string("ignored");
                         });

// The failures of the standard handles, each set up the same way for both builds.
struct FailureCase {
  const char* name;
  void (*set_up)(RunOptions& options);
  int exit_code;  // what the host build gives, checked too
};

const std::string symmetric_input = "1 2 3 4\n2 5 6 7\n3 6 8 9\n4 7 9 10\n";

void PrintTo(const FailureCase& c, std::ostream* out) {
  *out << c.name;
}

class WindowsHandleFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(WindowsHandleFailure, EndsAsTheHostBuildDoes) {
  ASSERT_TRUE(windows_build_present()) << SYMCHECK_WINDOWS_EXE << " is missing: run make windows";
  const FailureCase& c = GetParam();
  RunOptions options;
  options.input = symmetric_input;
  c.set_up(options);
  options.program = SYMCHECK_BINARY;
  const RunResult host = run_program(options);
  options.program = SYMCHECK_WINE_PROGRAM;
  const RunResult windows = run_program(options);
  EXPECT_EQ(host.exit_code, c.exit_code);
  EXPECT_FALSE(windows.timed_out);
  EXPECT_EQ(windows.output, host.output);
  EXPECT_EQ(windows.exit_code, host.exit_code);
}

INSTANTIATE_TEST_SUITE_P(
    Wine, WindowsHandleFailure,
    testing::Values(FailureCase{"full_device_is_a_write_fault",
                                [](RunOptions& o) { o.stdout_path = "/dev/full"; }, 160},
                    FailureCase{"closed_output_pipe_is_a_write_fault",
                                [](RunOptions& o) { o.close_stdout_reader = true; }, 160},
                    FailureCase{"closed_standard_input_is_an_invalid_handle",
                                [](RunOptions& o) { o.close_stdin = true; }, 6},
                    // A handle that takes no read: as unusable as a closed one, on both forms.
                    FailureCase{"directory_as_standard_input_is_an_invalid_handle",
                                [](RunOptions& o) { o.stdin_path = "/"; }, 6},
                    FailureCase{"endless_input_ends_at_once",
                                [](RunOptions& o) { o.stdin_command = "yes 1"; }, 0}),
    [](const testing::TestParamInfo<FailureCase>& p) { return std::string(p.param.name); });

}  // namespace

namespace {

// Wine turns SIGINT into the console's Ctrl-C event, which is what Ctrl-C in a console window
// sends a program whose handles are pipes: it ends the run with 255 while a read of a pipe
// waits, with nothing more written.
TEST(WinePlainEvents, CtrlCWhileAPipeReadWaitsEndsWith255) {
  ASSERT_TRUE(windows_build_present()) << SYMCHECK_WINDOWS_EXE << " is missing: run make windows";
  RunOptions options;
  options.program = SYMCHECK_WINE_PROGRAM;
  options.input = "1 2 ";
  options.keep_input_open = true;
  options.wait_for = prompt;
  options.on_seen = [](int pid) {
    usleep(200 * 1000);  // let it block in the read of the third entry
    kill(pid, SIGINT);
  };
  const RunResult result = run_program(options);
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(result.exit_code, 255);
  EXPECT_EQ(result.output, prompt);
}

}  // namespace
