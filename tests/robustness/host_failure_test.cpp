// Host failures injected at every statement of the dialogue in plain mode: each failure of the
// host's read and write calls, at each read and write statement, must stop the run with the DOS
// error that the failure maps to, at that statement's error place, after everything written before
// it and with nothing after the error line, and with all 19 vectors given back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/memory/dos_controls.h"
#include "runtime/start_stop.h"
#include "support/program_harness.h"
#include "harness/case_name.h"

namespace symcheck {
namespace {

using harness::PrintTo;

using testing::run_program;

// -----------------------------------------------------------------------------------------------
// What the dialogue does, statement by statement, for a given matrix.

constexpr int order = 4;
using Cells = std::array<std::int16_t, order * order>;

constexpr std::uint16_t prompt_place = 0x009C;
constexpr std::uint16_t read_place = 0x00DD;
constexpr std::uint16_t row_line_end_place = 0x0106;
constexpr std::uint16_t element_place = 0x013F;
constexpr std::uint16_t last_row_end_place = 0x015C;
constexpr std::uint16_t empty_line_place = 0x016B;

struct VerdictText {
  const char* text;
  std::uint16_t place;
};
constexpr VerdictText differs_at_test_1 = {"Ne simmetrichna!", 0x01B1};
constexpr VerdictText differs_at_test_2 = {"Ne simmetrichna!!", 0x01EE};
constexpr VerdictText differs_at_test_3 = {"Ne simmetrichna!!!", 0x0215};
constexpr VerdictText symmetric = {"Simmetrichna!!!!", 0x0233};

std::int16_t at(const Cells& a, int row, int column) {
  return a[(row - 1) * order + (column - 1)];
}

VerdictText verdict(const Cells& a, int pass) {
  const int k = pass + 1;
  if (at(a, k, 1) != at(a, 1, k)) return differs_at_test_1;
  if (at(a, 4, k) != at(a, k, 4)) return differs_at_test_2;
  if (at(a, 3, 2) != at(a, 2, 3)) return differs_at_test_3;
  return symmetric;
}

// An output statement: its place and the runs of bytes that its items hand to the stream.
struct OutputStatement {
  std::uint16_t place;
  std::vector<std::string> runs;

  std::string bytes() const {
    std::string all;
    for (const std::string& run : runs) all += run;
    return all;
  }
};

std::vector<OutputStatement> output_statements(const Cells& a) {
  std::vector<OutputStatement> statements;
  statements.push_back({prompt_place, {"Vvedite matricu 4x4 postrochno:", "\r\n"}});
  for (int row = 1; row <= order; ++row) {
    statements.push_back({row_line_end_place, {"\r\n"}});
    for (int column = 1; column <= order; ++column) {
      statements.push_back({element_place, {std::to_string(at(a, row, column))}});
    }
  }
  statements.push_back({last_row_end_place, {"\r\n"}});
  statements.push_back({empty_line_place, {"\r\n"}});
  for (int pass = 1; pass <= 3; ++pass) {
    const VerdictText v = verdict(a, pass);
    statements.push_back({v.place, {v.text, "\r\n"}});
  }
  return statements;
}

std::string all_output(const std::vector<OutputStatement>& statements) {
  std::string all;
  for (const OutputStatement& statement : statements) all += statement.bytes();
  return all;
}

// The sixteen numbers, one row to a line.
std::string typed(const Cells& a) {
  std::string text;
  for (int k = 0; k < order * order; ++k) {
    text += std::to_string(a[k]);
    text += (k % order == order - 1) ? "\r\n" : " ";
  }
  return text;
}

// Three different verdicts, one per pass: (1,2) differs; (1,3) matches and (3,4) differs; (1,4)
// matches and (2,3) differs.
constexpr Cells three_verdicts = {1, 2, 3, 4, 5, 6, 7, 8, 3, 9, 10, 11, 4, 8, 12, 13};
constexpr Cells all_symmetric = {1, 2, 3, 4, 2, 5, 6, 7, 3, 6, 8, 9, 4, 7, 9, 10};

// -----------------------------------------------------------------------------------------------
// The host failures and the DOS errors that reach check_io for them.

struct HostFailure {
  const char* name;
  int error_number;
  std::uint8_t on_read;
  std::uint8_t on_device_write;
  std::uint8_t on_file_write;
  bool out_of_space;
};

constexpr std::uint8_t invalid_handle = 6;
constexpr std::uint8_t access_denied = 5;
constexpr std::uint8_t write_fault = 160;
constexpr std::uint8_t read_fault = 161;
constexpr std::uint8_t short_write = 101;
constexpr std::uint8_t general_failure = 31;

constexpr HostFailure host_failures[] = {
    {"EBADF", EBADF, invalid_handle, invalid_handle, invalid_handle, false},
    {"EACCES", EACCES, access_denied, access_denied, access_denied, false},
    {"EPERM", EPERM, access_denied, access_denied, access_denied, false},
    {"EIO", EIO, read_fault, write_fault, write_fault, false},
    {"EPIPE", EPIPE, general_failure, write_fault, write_fault, false},
    {"ENXIO", ENXIO, read_fault, write_fault, write_fault, false},
    {"ENOSPC", ENOSPC, general_failure, write_fault, short_write, true},
    {"EDQUOT", EDQUOT, general_failure, write_fault, short_write, true},
    {"ENODEV", ENODEV, read_fault, general_failure, general_failure, false},
    {"EINVAL", EINVAL, general_failure, general_failure, general_failure, false},
    {"EFBIG", EFBIG, general_failure, general_failure, general_failure, false},
};

// -----------------------------------------------------------------------------------------------
// The checks every stopped run must pass.

std::string error_line(std::uint8_t number, std::uint16_t place) {
  char line[40];
  std::snprintf(line, sizeof line, "Runtime error %03u at 0000:%04X.\r\n", number, place);
  return line;
}

struct Outcome {
  std::uint8_t exit_code;
  std::optional<std::uint16_t> place;  // of the error line; none when the stop writes no line
  std::string written;                 // by function 40h, in order
  std::vector<std::uint16_t> write_sizes;
};

void expect_stopped_as(const Outcome& expected) {
  EXPECT_EQ(run_program(), expected.exit_code);
  EXPECT_EQ(memory_exit_code(), expected.exit_code);
  EXPECT_EQ(memory_output_by(OutputPath::write_call), expected.written);
  EXPECT_EQ(memory_write_sizes(), expected.write_sizes);

  const std::vector<OutputRun> runs = memory_output_runs();
  if (expected.place) {
    // The line comes last, in one piece, by function 06h.
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.back(), (OutputRun{OutputPath::direct_console,
                                      error_line(expected.exit_code, *expected.place)}));
    EXPECT_EQ(memory_output_by(OutputPath::direct_console),
              error_line(expected.exit_code, *expected.place));
  } else {
    EXPECT_EQ(memory_output_by(OutputPath::direct_console), "");
  }

  for (int k = 0; k < saved_vector_count; ++k) {
    EXPECT_TRUE(memory_vector_is_default(vector_numbers[k]))
        << "vector " << std::hex << int{vector_numbers[k]} << " not given back";
  }
  // The last changes are the restore of all 19, in their order.
  const std::vector<VectorChange> changes = memory_vector_changes();
  ASSERT_GE(changes.size(), static_cast<std::size_t>(saved_vector_count));
  for (int k = 0; k < saved_vector_count; ++k) {
    EXPECT_EQ(changes[changes.size() - saved_vector_count + k].number, vector_numbers[k]);
  }
}

// -----------------------------------------------------------------------------------------------
// Write failures on a character device: every statement's flush is one write call, and the close
// hands over an empty buffer once more.

struct DeviceWriteCase {
  HostFailure failure;
  bool persists;  // every later call fails too
  Cells cells;
  std::size_t statement;  // among the output statements; one past the last is the close
};

std::string name_of(const DeviceWriteCase& c) {
  const std::size_t count = output_statements(c.cells).size();
  std::string name = std::string(c.failure.name) + (c.persists ? "_Persisting" : "") + "_";
  name += c.statement == count ? "Close" : "Statement" + std::to_string(c.statement + 1);
  return name + (c.cells == all_symmetric ? "_Symmetric" : "");
}

std::vector<DeviceWriteCase> device_write_cases() {
  std::vector<DeviceWriteCase> cases;
  for (const HostFailure& failure : host_failures) {
    // A broken pipe or a closed handle stays so; the close then meets the failure once more.
    const bool can_persist = failure.error_number == EPIPE || failure.error_number == EBADF;
    for (const bool persists : {false, true}) {
      if (persists && !can_persist) continue;
      const std::size_t count = output_statements(three_verdicts).size();
      for (std::size_t s = 0; s <= count; ++s)
        cases.push_back({failure, persists, three_verdicts, s});
      // The symmetric verdict has a place of its own.
      for (std::size_t s = count - 3; s < count; ++s) {
        cases.push_back({failure, persists, all_symmetric, s});
      }
    }
  }
  return cases;
}

class DeviceWriteCallFailure : public ::testing::TestWithParam<DeviceWriteCase> {};

TEST_P(DeviceWriteCallFailure, StopsAtThatStatement) {
  const DeviceWriteCase& c = GetParam();
  const std::vector<OutputStatement> statements = output_statements(c.cells);
  memory_set_input(typed(c.cells));
  const auto call = static_cast<unsigned>(c.statement + 1);
  memory_fail_write(call, c.failure.error_number, 0, c.persists);

  Outcome expected{c.failure.on_device_write, std::nullopt, {}, {}};
  for (std::size_t s = 0; s < c.statement && s < statements.size(); ++s) {
    expected.written += statements[s].bytes();
    expected.write_sizes.push_back(static_cast<std::uint16_t>(statements[s].bytes().size()));
  }
  // A normal end whose last hand-over fails ends with the close's error but has no error place,
  // so it writes no line.
  if (c.statement < statements.size()) {
    expected.place = statements[c.statement].place;
    expected.write_sizes.push_back(
        static_cast<std::uint16_t>(statements[c.statement].bytes().size()));
  }
  expected.write_sizes.push_back(0);  // the close's empty hand-over
  expect_stopped_as(expected);
}

INSTANTIATE_TEST_SUITE_P(AllStatements, DeviceWriteCallFailure,
                         ::testing::ValuesIn(device_write_cases()),
                         [](const auto& param) { return name_of(param.param); });

// -----------------------------------------------------------------------------------------------
// Write failures on a regular file: the output goes out in blocks of 128 bytes, so the first
// write falls inside whichever statement holds the 128th byte; before that only the close writes.

constexpr std::size_t block = 128;

// The number of output statements, and the first that can hold the 128th byte: up to the third
// element of the last row even six-character numbers do not fill a block.
constexpr std::size_t output_statement_count = 1 + order * (1 + order) + 2 + 3;
constexpr std::size_t first_statement_filling_a_block = output_statement_count - 7;

std::size_t decimal_length(std::int16_t value) {
  std::size_t length = value < 0 ? 2 : 1;
  for (int rest = value < 0 ? -(value / 10) : value / 10; rest != 0; rest /= 10) ++length;
  return length;
}

// The size of each output statement, worked out without building its bytes, so that searching
// many matrices stays cheap.
std::array<std::size_t, output_statement_count> statement_sizes(const Cells& a) {
  std::array<std::size_t, output_statement_count> sizes{};
  std::size_t s = 0;
  sizes[s++] = std::strlen("Vvedite matricu 4x4 postrochno:") + 2;
  for (int row = 1; row <= order; ++row) {
    sizes[s++] = 2;
    for (int column = 1; column <= order; ++column) sizes[s++] = decimal_length(at(a, row, column));
  }
  sizes[s++] = 2;
  sizes[s++] = 2;
  for (int pass = 1; pass <= 3; ++pass) sizes[s++] = std::strlen(verdict(a, pass).text) + 2;
  return sizes;
}

// The statement that holds the 128th byte; the count of statements when there is none.
std::size_t statement_holding_block_end(const Cells& a) {
  const std::array<std::size_t, output_statement_count> sizes = statement_sizes(a);
  std::size_t written = 0;
  for (std::size_t s = 0; s < output_statement_count; ++s) {
    written += sizes[s];
    if (written >= block) return s;
  }
  return output_statement_count;
}

// What is left in the buffer after the block: the rest of the run that filled it.
std::string rest_of_filling_run(const std::vector<OutputStatement>& statements) {
  std::size_t written = 0;
  for (const OutputStatement& statement : statements) {
    for (const std::string& run : statement.runs) {
      if (written + run.size() >= block) return run.substr(block - written);
      written += run.size();
    }
  }
  return "";
}

struct FileWriteCase {
  HostFailure failure;
  std::uint16_t bytes_done;  // of the failing write, before it failed
  Cells cells;
};

std::string name_of(const FileWriteCase& c) {
  const std::size_t s = statement_holding_block_end(c.cells);
  std::string name = std::string(c.failure.name) + "_";
  name += s == output_statement_count ? "Close" : "Statement" + std::to_string(s + 1);
  if (c.bytes_done != 0) name += "_After" + std::to_string(c.bytes_done) + "Bytes";
  return name + (verdict(c.cells, 1).place == symmetric.place ? "_Symmetric" : "");
}

// A value of `width` characters, 1 to 6.
std::int16_t value_of_width(int width, std::mt19937& random) {
  static constexpr std::array<std::array<int, 2>, 6> ranges{
      {{0, 9}, {10, 99}, {100, 999}, {1000, 9999}, {10000, 32767}, {-32768, -10000}}};
  const auto& range = ranges[width - 1];
  return static_cast<std::int16_t>(std::uniform_int_distribution<int>(range[0], range[1])(random));
}

// Matrices with the pattern of `pattern` (which mirror pairs match) whose echo puts the 128th
// byte into each statement that it can reach, the first one found for each.
std::vector<Cells> matrices_filling_the_block_in_each_statement(const Cells& pattern) {
  std::mt19937 random(12345);
  std::vector<Cells> found;
  std::array<bool, output_statement_count + 1> reached{};
  const std::size_t reachable = output_statement_count + 1 - first_statement_filling_a_block;
  for (int attempt = 0; attempt < 100000 && found.size() < reachable; ++attempt) {
    // Each matrix keeps its widths within a range of its own, so that echoes of every length,
    // from all one-digit to all six-character numbers, turn up.
    const int narrowest = std::uniform_int_distribution<int>(1, 6)(random);
    const int widest = std::uniform_int_distribution<int>(narrowest, 6)(random);
    Cells a{};
    for (std::int16_t& value : a) {
      value = value_of_width(std::uniform_int_distribution<int>(narrowest, widest)(random), random);
    }
    // Keep the pattern's matching pairs matching and its differing pairs differing.
    for (int r = 1; r <= order; ++r) {
      for (int c = r + 1; c <= order; ++c) {
        std::int16_t& lower = a[(c - 1) * order + (r - 1)];
        const std::int16_t upper = a[(r - 1) * order + (c - 1)];
        if (at(pattern, c, r) == at(pattern, r, c)) {
          lower = upper;
        } else if (lower == upper) {
          // Another value of the same width.
          lower = static_cast<std::int16_t>(upper % 10 == 9 ? upper - 1 : upper + 1);
        }
      }
    }
    const std::size_t s = statement_holding_block_end(a);
    if (!reached[s]) {
      reached[s] = true;
      found.push_back(a);
    }
  }
  return found;
}

std::vector<FileWriteCase> file_write_cases() {
  std::vector<FileWriteCase> cases;
  for (const Cells& pattern : {three_verdicts, all_symmetric}) {
    for (const Cells& cells : matrices_filling_the_block_in_each_statement(pattern)) {
      for (const HostFailure& failure : host_failures) {
        cases.push_back({failure, 0, cells});
        if (failure.out_of_space) cases.push_back({failure, 100, cells});
      }
    }
  }
  return cases;
}

// The search's matrices reach every statement that can hold the 128th byte, and for each the
// program, writing to a file that takes everything, gives the bytes the model above says in the
// blocks it says: the failure cases below go by that model.
TEST(FileWriteCallCases, ReachEveryLaterStatementAsTheProgramWritesIt) {
  for (const Cells& pattern : {three_verdicts, all_symmetric}) {
    std::vector<std::size_t> reached;
    for (const Cells& cells : matrices_filling_the_block_in_each_statement(pattern)) {
      const std::size_t s = statement_holding_block_end(cells);
      reached.push_back(s);
      const std::vector<OutputStatement> statements = output_statements(cells);
      for (std::size_t k = 0; k < output_statement_count; ++k) {
        EXPECT_EQ(statement_sizes(cells)[k], statements[k].bytes().size()) << "statement " << k;
      }
      const std::string everything = all_output(statements);
      memory_dos_reset();
      memory_set_input(typed(cells));
      memory_set_output_regular_file(true);

      EXPECT_EQ(run_program(), 0);
      EXPECT_EQ(memory_output(), everything);
      const std::vector<std::uint16_t> blocks =
          s == output_statement_count
              ? std::vector<std::uint16_t>{static_cast<std::uint16_t>(everything.size())}
              : std::vector<std::uint16_t>{block,
                                           static_cast<std::uint16_t>(everything.size() - block)};
      EXPECT_EQ(memory_write_sizes(), blocks) << "statement " << s;
    }
    for (std::size_t s = first_statement_filling_a_block; s <= output_statement_count; ++s) {
      EXPECT_NE(std::find(reached.begin(), reached.end(), s), reached.end()) << "statement " << s;
    }
  }
}

class FileWriteCallFailure : public ::testing::TestWithParam<FileWriteCase> {};

TEST_P(FileWriteCallFailure, StopsAtTheStatementThatFillsTheBlock) {
  const FileWriteCase& c = GetParam();
  const std::vector<OutputStatement> statements = output_statements(c.cells);
  const std::string everything = all_output(statements);
  const std::size_t s = statement_holding_block_end(c.cells);
  memory_set_input(typed(c.cells));
  memory_set_output_regular_file(true);
  memory_fail_write(1, c.failure.error_number, c.bytes_done);

  Outcome expected{c.failure.on_file_write, std::nullopt, everything.substr(0, c.bytes_done), {}};
  if (s == statements.size()) {
    // All of it goes out at the close; a disk that takes it all is no failure.
    expected.write_sizes = {static_cast<std::uint16_t>(everything.size())};
    if (c.failure.out_of_space && c.bytes_done >= everything.size()) expected.exit_code = 0;
  } else {
    // The rest of the run that filled the block is still handed over by the close.
    const std::string rest = rest_of_filling_run(statements);
    expected.place = statements[s].place;
    expected.written += rest;
    expected.write_sizes = {block, static_cast<std::uint16_t>(rest.size())};
  }
  expect_stopped_as(expected);
}

INSTANTIATE_TEST_SUITE_P(AllReachableStatements, FileWriteCallFailure,
                         ::testing::ValuesIn(file_write_cases()),
                         [](const auto& param) { return name_of(param.param); });

// -----------------------------------------------------------------------------------------------
// Read failures: each number comes in a read of its own, so the k-th read call serves the k-th
// read statement.

struct ReadCase {
  HostFailure failure;
  unsigned read;  // 1 to 16
  bool file_output;
};

std::string name_of(const ReadCase& c) {
  return std::string(c.failure.name) + "_Read" + std::to_string(c.read) +
         (c.file_output ? "_FileOutput" : "");
}

std::vector<ReadCase> read_cases() {
  std::vector<ReadCase> cases;
  for (const HostFailure& failure : host_failures) {
    for (unsigned read = 1; read <= order * order; ++read) cases.push_back({failure, read, false});
    // With a file the prompt is still in the buffer when the read fails; the close writes it.
    for (const unsigned read : {1u, 16u}) cases.push_back({failure, read, true});
  }
  return cases;
}

class ReadCallFailure : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadCallFailure, StopsAtThatRead) {
  const ReadCase& c = GetParam();
  // Numbers of two digits and a blank, three bytes to a read.
  std::string input;
  for (int k = 0; k < order * order; ++k) input += std::to_string(10 + k) + " ";
  memory_set_input(input, 3);
  memory_set_output_regular_file(c.file_output);
  memory_fail_read(c.read, c.failure.error_number);

  const std::string prompt_line = output_statements(all_symmetric).front().bytes();
  Outcome expected{c.failure.on_read, read_place, prompt_line, {}};
  expected.write_sizes =
      c.file_output ? std::vector<std::uint16_t>{33} : std::vector<std::uint16_t>{33, 0};
  expect_stopped_as(expected);
  EXPECT_EQ(memory_read_calls(), c.read);
}

INSTANTIATE_TEST_SUITE_P(AllReads, ReadCallFailure, ::testing::ValuesIn(read_cases()),
                         [](const auto& param) { return name_of(param.param); });

}  // namespace
}  // namespace symcheck
