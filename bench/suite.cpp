// The benchmark suite: measures the program against the reference programs side by side and
// prints one table of figures, each a ratio with its goal. Nothing here fails: a figure that
// cannot be taken is shown as such.
//
//   bench_suite [--symcheck PATH] [--only plain,reads,console,micro,link]
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "figures/dialogue_session.h"
#include "figures/measure.h"
#include "harness/process.h"
#include "harness/pty_session.h"

namespace bench {
namespace {

// How many times each figure is taken; small enough for the suite to end in a minute or two.
constexpr int plain_pairs = 100;
constexpr int prompt_pairs = 30;
// The figure label and the note in echo_figure spell out 200 keys as text, so a change here has to
// be made there too.
constexpr int echo_keys = 200;
constexpr int rss_pairs = 20;
constexpr int blanks_pairs = 5;
constexpr int yes_pairs = 30;
constexpr int micro_pairs = 5;
constexpr double key_wait_seconds = 2.0;
constexpr double run_timeout = 10.0;
// Longer than run_timeout because each of these runs has to take in the whole 200 MB of blanks
// before it reaches a number.
constexpr double blanks_timeout = 60.0;
constexpr double prompt_timeout = 5.0;
// Shifted left by 20 where it is used, so 200 gives 209,715,200 bytes. The figure names carry the
// number as plain text and do not follow a change here.
constexpr std::size_t blank_megabytes = 200;
constexpr char final_key = ' ';
// The amount of queued data at which yes_run takes the pipe to be full; this is the usual default
// size of a Linux pipe. With a smaller pipe the wait there ends by its deadline instead.
constexpr int pipe_capacity = 65536;

// Paths of the programs to run. The build supplies those with a BENCH_ macro; run() fills in the
// other three. An empty valgrind or yes means that it was not found on PATH, and the figures that
// need it are then shown as missing.
struct Tools {
  std::string symcheck;
  std::string symcheck_dynamic = BENCH_SYMCHECK_DYNAMIC;
  std::string symcheck_static_runtime = BENCH_SYMCHECK_STATIC_RUNTIME;
  std::string symcheck_static = BENCH_SYMCHECK_STATIC;
  std::string symcheck_portable = BENCH_SYMCHECK_PORTABLE;
  std::string micro = BENCH_MICRO;
  std::string scanf_program = BENCH_SCANF;
  std::string curses_program = BENCH_CURSES;
  std::string raw_echo = BENCH_RAW_ECHO;
  std::string read_loop = BENCH_READ_LOOP;
  std::string empty_c = BENCH_EMPTY_C;
  std::string empty_cpp = BENCH_EMPTY_CPP;
  std::string empty_cpp_libstdcxx = BENCH_EMPTY_CPP_LIBSTDCXX;
  std::string empty_cpp_static = BENCH_EMPTY_CPP_STATIC;
  std::string malloc_counter = BENCH_MALLOC_COUNTER;
  std::string valgrind;
  std::string yes;
};

// A goal on a figure: the ratio at most, below or at least a value, or equal to the reference.
struct Goal {
  // A default Goal has kind none, so passing Goal{} gives a row that is shown for information and
  // gets no verdict.
  enum Kind { none, at_most, below, at_least, same } kind = none;
  double value = 0;
};

// One line of the table, with the two measured values already turned into text, so that rows in
// different units can stand together. Without a ratio the column shows a dash.
struct Row {
  std::string figure;
  std::string symcheck;
  std::string reference;
  std::optional<double> ratio;
  Goal goal;
  std::string goal_text;  // for goals that are not on the ratio
  // Left empty when there is nothing to judge; print_table then writes neither "met" nor "MISSED"
  // after the goal.
  std::optional<bool> met;
};

// Shared by all the figure functions, which append to it in the order the rows are printed. Some
// of them correct table.back() right after adding a row, or remember table.size() beforehand to
// mark a range of rows later, so rows must not be inserted or sorted in between.
std::vector<Row> table;
std::vector<std::string> notes;

// ---- formatting ----

std::string fixed(double value, int decimals) {
  // snprintf never writes past the buffer and always terminates it, so a very long number would be
  // cut short rather than overflow.
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Uses fewer decimals as the value grows, which keeps about three or four digits in view: 0.0005 s
// gives "0.500 ms", 0.0042 s gives "4.20 ms" and 0.0123 s gives "12.3 ms".
std::string milliseconds(double seconds) {
  const double ms = seconds * 1000;
  return fixed(ms, ms < 1 ? 3 : ms < 10 ? 2 : 1) + " ms";
}

std::string microseconds(double seconds) {
  return fixed(seconds * 1e6, 1) + " us";
}

std::string millions(double count) {
  return fixed(count / 1e6, 3) + " M";
}

std::string per_second(double rate) {
  return fixed(rate / 1e6, 1) + " M/s";
}

std::string goal_text(const Goal& goal) {
  switch (goal.kind) {
    case Goal::at_most: return "<= " + fixed(goal.value, 2);
    case Goal::below: return "< " + fixed(goal.value, 2);
    case Goal::at_least: return ">= " + fixed(goal.value, 2);
    case Goal::same: return "= 1.00";
    case Goal::none: return "-";
  }
  // Reached only if kind holds a value outside the enumeration; the switch alone does not prove to
  // the compiler that a string is returned.
  return "-";
}

// Gives no verdict when there is no goal or no ratio. The exact comparison for Goal::same works
// because heap_ratio returns the literal 1.0 for equal counts instead of a computed quotient.
std::optional<bool> goal_met(const Goal& goal, std::optional<double> ratio) {
  if (goal.kind == Goal::none || !ratio) return std::nullopt;
  switch (goal.kind) {
    case Goal::at_most: return *ratio <= goal.value;
    case Goal::below: return *ratio < goal.value;
    case Goal::at_least: return *ratio >= goal.value;
    case Goal::same: return *ratio == 1.0;
    case Goal::none: break;
  }
  return std::nullopt;
}

// Derives the goal text and the verdict from the ratio. A caller that judges by something else,
// such as absolute CPU time or heap bytes, overwrites goal_text or met in table.back() straight
// afterwards.
void add_row(std::string figure, std::string symcheck, std::string reference,
             std::optional<double> ratio, Goal goal) {
  table.push_back({std::move(figure), std::move(symcheck), std::move(reference), ratio, goal,
                   goal_text(goal), goal_met(goal, ratio)});
}

// Keeps a figure that could not be taken in the table: the reason stands in the symcheck column,
// and the empty ratio and verdict keep it from counting as met or missed.
void add_missing(std::string figure, const std::string& why, Goal goal) {
  table.push_back({std::move(figure), why, "", std::nullopt, goal, goal_text(goal), std::nullopt});
}

// Turns all rows into text first, because a column's width is known only once its longest cell is.
// The header and the rows then go through the same print_line.
void print_table() {
  const std::vector<std::string> header{"figure", "symcheck", "reference", "ratio", "goal"};
  std::vector<std::vector<std::string>> cells;
  for (const Row& row : table) {
    std::string goal = row.goal_text;
    // The verdict is joined to the goal's cell before the widths are measured, so that it takes
    // part in the alignment.
    if (row.met) goal += *row.met ? "  met" : "  MISSED";
    cells.push_back({row.figure, row.symcheck, row.reference,
                     row.ratio ? fixed(*row.ratio, 2) : std::string("-"), goal});
  }
  std::vector<std::size_t> widths(header.size());
  for (std::size_t c = 0; c < header.size(); ++c) {
    widths[c] = header[c].size();
    for (const auto& line : cells) widths[c] = std::max(widths[c], line[c].size());
  }
  auto print_line = [&](const std::vector<std::string>& line) {
    for (std::size_t c = 0; c < line.size(); ++c) {
      // Cannot go below zero, since widths[c] is the maximum over the header and all the cells
      // printed here.
      const std::string pad(widths[c] - line[c].size(), ' ');
      // The figure name and the goal are aligned left, the three columns between them right, so
      // that the numbers line up at their ends.
      std::cout << (c == 0 ? line[c] + pad : (c < 4 ? pad + line[c] : line[c])) << "  ";
    }
    std::cout << "\n";
  };
  std::cout << "\n";
  print_line(header);
  std::size_t total = 0;
  // The 2 stands for the two spaces print_line puts after each cell; the rule under the header is
  // as long as a full line only while both agree.
  for (const std::size_t width : widths) total += width + 2;
  std::cout << std::string(total, '-') << "\n";
  for (const auto& line : cells) print_line(line);
  if (!notes.empty()) std::cout << "\n";
  for (const std::string& note : notes) std::cout << "note: " << note << "\n";
  std::cout.flush();
}

// Goes to stderr, so that the table on stdout can be redirected without these lines in it.
void progress(const std::string& what) {
  std::cerr << "bench: " << what << "\n";
}

// ---- running programs ----

std::string find_program(const std::string& name) {
  // With PATH unset, getenv gives null, from which a string stream must not be built; the two
  // usual directories are searched instead.
  const char* path = std::getenv("PATH");
  std::istringstream directories(path == nullptr ? "/usr/bin:/bin" : path);
  std::string directory;
  while (std::getline(directories, directory, ':')) {
    const std::string candidate = directory + "/" + name;
    // The first match in PATH order wins, as in a shell.
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

std::string temporary_path(const std::string& name) {
  // The process id in the name keeps two suites running at the same time from overwriting each
  // other's files.
  return "/tmp/symcheck-bench-" + std::to_string(getpid()) + "-" + name;
}

// Runs the program on the input file to its end; gives the wall time when it exited with 0.
std::optional<double> timed_run(const std::string& program, int input_fd) {
  // The same descriptor serves many runs, and the previous one left its offset at the end of what
  // it read. Without the rewind the next program would find no input.
  rewind_file(input_fd);
  const RunResult result = run_command({{program}, {}}, input_fd, -1, run_timeout);
  if (!exited_with(result, 0)) return std::nullopt;
  return result.wall_seconds;
}

// Collects what the program wrote, whatever its exit status; callers compare the text, so a failed
// run shows up as a difference. The timed runs do not capture output, so this is a run of its own.
std::string captured_output(const std::string& program, int input_fd) {
  const int output_fd = memory_file("");
  rewind_file(input_fd);
  run_command({{program}, {}}, input_fd, output_fd, run_timeout);
  std::string output = file_content(output_fd);
  close(output_fd);
  return output;
}

// Whether the dynamic loader brings libstdc++ into the program, as ldd asks it.
bool loads_libstdcxx(const std::string& program) {
  const int output_fd = memory_file("");
  // With this variable set, the glibc loader lists the shared objects it would load and exits
  // before main runs, so the program needs no input here.
  run_command({{program}, {"LD_TRACE_LOADED_OBJECTS=1"}}, -1, output_fd, run_timeout);
  const bool loads = file_content(output_fd).find("libstdc++") != std::string::npos;
  close(output_fd);
  return loads;
}

// The empty C++ main linked as the program is: with libstdc++ loaded or without it.
std::string empty_main_like(const Tools& tools, const std::string& program) {
  return loads_libstdcxx(program) ? tools.empty_cpp_libstdcxx : tools.empty_cpp;
}

// Instructions executed by the whole process, loader included, as callgrind counts them.
std::optional<double> instructions(const Tools& tools, const std::string& program, int input_fd) {
  // Callers get the same empty result for a missing valgrind as for a failed run, and look at
  // tools.valgrind themselves to name the reason.
  if (tools.valgrind.empty()) return std::nullopt;
  const std::string out_file = temporary_path("callgrind.out");
  rewind_file(input_fd);
  // A program runs many times slower under valgrind, hence a limit of 60 seconds instead of
  // run_timeout.
  const RunResult result = run_command(
      {{tools.valgrind, "--tool=callgrind", "--callgrind-out-file=" + out_file, program}, {}},
      input_fd, -1, 60);
  std::ifstream profile(out_file);
  std::string line;
  std::optional<double> total;
  while (std::getline(profile, line)) {
    // The profile is scanned to its end and a later matching line replaces an earlier one. The
    // number is read from after the colon, so "totals: 1234567" gives 1234567.
    if (line.rfind("totals:", 0) == 0 || line.rfind("summary:", 0) == 0)
      total = std::stod(line.substr(line.find(':') + 1));
  }
  // Done before the exit status is looked at, so that a failed run leaves no file behind either.
  std::remove(out_file.c_str());
  if (!exited_with(result, 0)) return std::nullopt;
  return total;
}

struct HeapCount {
  long allocations = 0;
  long bytes = 0;
};

// Expects two words, for example "allocations=3 bytes=4096", which gives 3 and 4096. A file that
// is absent, too short or differently labelled gives no count.
std::optional<HeapCount> parse_heap_count(const std::string& file) {
  std::ifstream report(file);
  std::string allocations;
  std::string bytes;
  if (!(report >> allocations >> bytes)) return std::nullopt;
  if (allocations.rfind("allocations=", 0) != 0 || bytes.rfind("bytes=", 0) != 0)
    return std::nullopt;
  // 12 and 6 are the lengths of "allocations=" and "bytes=", the prefixes checked just above.
  return HeapCount{std::stol(allocations.substr(12)), std::stol(bytes.substr(6))};
}

// LD_PRELOAD is honoured by the dynamic loader, so a fully static program runs without the counter
// and leaves no report.
std::vector<std::string> counter_environment(const Tools& tools, const std::string& file) {
  return {"LD_PRELOAD=" + tools.malloc_counter, "MALLOC_COUNTER_FILE=" + file};
}

std::optional<HeapCount> heap_count(const Tools& tools, const std::string& program, int input_fd) {
  const std::string file = temporary_path("heap");
  // A file left under this name must go first; otherwise a run that writes no report would be
  // given the old numbers.
  std::remove(file.c_str());
  rewind_file(input_fd);
  run_command({{program}, counter_environment(tools, file)}, input_fd, -1, run_timeout);
  std::optional<HeapCount> count = parse_heap_count(file);
  std::remove(file.c_str());
  return count;
}

// Allocations of the program per allocation of the empty main; 1 when both make none.
std::optional<double> heap_ratio(const HeapCount& ours, const HeapCount& empty) {
  // Tested before the division, so that zero against zero counts as equal. For example 3 against 1
  // gives 3.0, while 2 against 0 has no ratio and gives nothing.
  if (ours.allocations == empty.allocations) return 1.0;
  if (empty.allocations == 0) return std::nullopt;
  return static_cast<double>(ours.allocations) / static_cast<double>(empty.allocations);
}

std::string heap_text(const HeapCount& count) {
  return std::to_string(count.allocations) + " (" + std::to_string(count.bytes) + " B)";
}

// ---- plain mode ----

// A figure of a run whose output was wrong says nothing about the goal.
void mark_unjudged(std::size_t first_row) {
  // Works on all rows from first_row to the end of the table, so callers take table.size() before
  // adding theirs. The remark is added only while a verdict is still there, which means that
  // marking the same row twice does not repeat it.
  for (std::size_t i = first_row; i < table.size(); ++i) {
    if (table[i].met) table[i].goal_text += "  (output wrong)";
    table[i].met = std::nullopt;
  }
}

// Gives whether the program's output was the scanf program's, byte for byte.
bool plain_wall_and_instructions(const Tools& tools, int input_fd, const std::string& label,
                                 const std::string& program) {
  // Taken before either row is added, so that a wrong output takes the verdict from both the time
  // and the instruction count.
  const std::size_t first_row = table.size();
  const bool same_output =
      captured_output(program, input_fd) == captured_output(tools.scanf_program, input_fd);
  // The first callable is the program under test and the second the reference; median_a, median_b
  // and the ratio a / b follow that order here and in the other measurements.
  const std::optional<PairedFigure> wall = measure_pairs(
      plain_pairs, 5, [&] { return timed_run(program, input_fd); },
      [&] { return timed_run(tools.scanf_program, input_fd); });
  const Goal goal{Goal::at_most, 1.2};
  if (wall) {
    add_row("plain, typical input, spawn to exit" + label, milliseconds(wall->median_a),
            milliseconds(wall->median_b), wall->median_ratio, goal);
  } else {
    add_missing("plain, typical input, spawn to exit" + label, "did not run to exit 0", goal);
  }
  // Counted once per program and not in pairs, since instruction counts vary far less between runs
  // than wall time does.
  const std::optional<double> ours = instructions(tools, program, input_fd);
  const std::optional<double> theirs = instructions(tools, tools.scanf_program, input_fd);
  if (ours && theirs) {
    add_row("plain, typical input, instructions (Ir)" + label, millions(*ours), millions(*theirs),
            *ours / *theirs, goal);
  } else {
    add_missing("plain, typical input, instructions (Ir)" + label,
                tools.valgrind.empty() ? "no valgrind" : "callgrind gave no total", goal);
  }
  if (!same_output) mark_unjudged(first_row);
  return same_output;
}

// Keeps the processor busy for a moment before a timed spawn, so that a run that had to wait for
// its input to be ready starts from the same state as one that did not.
void settle() {
  // A busy loop of 2 ms rather than a sleep, because a sleep would let the processor go idle. Both
  // pipe_run and yes_run call it right before the spawn, as their times are compared with each
  // other.
  const double end = now_seconds() + 0.002;
  while (now_seconds() < end) {
  }
}

// The program reading the input from a pipe that holds it whole; the time from spawn to exit.
std::optional<double> pipe_run(const std::string& program, const std::string& input,
                               int output_fd = -1) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
  // Nobody reads from the pipe yet, so the input has to fit into its buffer; a larger one would
  // block this write for good.
  if (write(ends[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
    close(ends[0]);
    close(ends[1]);
    return std::nullopt;
  }
  // The program sees the end of its input only when no write end is left open, so this has to come
  // before the run.
  close(ends[1]);
  settle();
  const RunResult result = run_command({{program}, {}}, ends[0], output_fd, run_timeout);
  close(ends[0]);
  if (!exited_with(result, 0)) return std::nullopt;
  return result.wall_seconds;
}

// `yes 1 | program`: the time from the program's spawn to its exit.
std::optional<double> yes_run(const Tools& tools, const std::string& program, int output_fd = -1) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
  // The writer gets the pipe as its output and has no end of its own: it goes on until it is
  // killed below.
  const pid_t writer = spawn({{tools.yes, "1"}, {}}, -1, ends[1]);
  // The parent's copy is not needed once yes holds its own, and keeping it would leave a second
  // writer on the pipe.
  close(ends[1]);
  if (writer < 0) {
    close(ends[0]);
    return std::nullopt;
  }
  // yes fills the pipe and blocks before the program starts, so that its own start-up does not
  // fall into the program's time.
  const double deadline = now_seconds() + 1.0;
  int queued = 0;
  // FIONREAD reports how many bytes wait in the pipe. The loop ends when it is full, when the call
  // fails or after one second, so a yes that never fills the pipe cannot hang the suite.
  while (ioctl(ends[0], FIONREAD, &queued) == 0 && queued < pipe_capacity &&
         now_seconds() < deadline)
    usleep(1000);
  settle();
  const RunResult result = run_command({{program}, {}}, ends[0], output_fd, run_timeout);
  close(ends[0]);
  // yes may be blocked on a full pipe at this point. The kill ends it in any state, and the
  // waitpid after it collects the child, so that repeated pairs do not pile up zombies.
  kill(writer, SIGKILL);
  waitpid(writer, nullptr, 0);
  if (!exited_with(result, 0)) return std::nullopt;
  return result.wall_seconds;
}

// An extra run that is not part of the timing: its measured time is dropped and only the captured
// bytes are used.
std::string yes_output(const Tools& tools, const std::string& program) {
  const int output_fd = memory_file("");
  yes_run(tools, program, output_fd);
  std::string output = file_content(output_fd);
  close(output_fd);
  return output;
}

// A child that writes the blanks and then the input into a pipe, as a producer in a shell
// pipeline does; the reading end is handed back. The child ends when all is written or when the
// reader has gone.
struct Feeder {
  // Whoever receives this must close read_end and then wait for pid, in that order;
  // blanks_through_a_pipe shows how.
  int read_end = -1;
  pid_t pid = -1;
};

std::optional<Feeder> start_feeder(const std::string& block, std::size_t blocks,
                                   const std::string& tail) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t pid = fork();
  if (pid < 0) {
    close(ends[0]);
    close(ends[1]);
    return std::nullopt;
  }
  if (pid == 0) {
    // The child must give up its own copy of the reading end. While it held one, a write after the
    // program had gone would block on the full pipe instead of failing, and the wait for the child
    // would never return.
    close(ends[0]);
    for (std::size_t k = 0; k < blocks; ++k) {
      // A blocking write to a pipe gives back less than asked only when something went wrong, so a
      // short count ends the child.
      if (write(ends[1], block.data(), block.size()) != static_cast<ssize_t>(block.size())) _exit(1);
    }
    if (write(ends[1], tail.data(), tail.size()) != static_cast<ssize_t>(tail.size())) _exit(1);
    // _exit skips the exit handlers and stdio buffers copied from the parent by fork; a plain exit
    // could print the parent's pending output a second time.
    _exit(0);
  }
  // Leaves the child as the only writer, so the program gets end of input once the child has
  // ended.
  close(ends[1]);
  return Feeder{ends[0], pid};
}

std::optional<double> blanks_through_a_pipe(const std::string& program, const std::string& block,
                                            std::size_t blocks, int output_fd = -1) {
  // Each call forks a fresh feeder, because a pipe, unlike a file, cannot be rewound for the next
  // run.
  const std::optional<Feeder> feeder = start_feeder(block, blocks, typical_plain_input());
  if (!feeder) return std::nullopt;
  const RunResult result =
      run_command({{program}, {}}, feeder->read_end, output_fd, blanks_timeout);
  // Closed before the wait: if the program stopped early, the feeder may be blocked on a full
  // pipe, and only the loss of the last reader makes its write fail and lets it end.
  close(feeder->read_end);
  waitpid(feeder->pid, nullptr, 0);
  if (!exited_with(result, 0)) return std::nullopt;
  return result.wall_seconds;
}

std::optional<double> blanks_from_a_file(const std::string& program, int blanks_fd) {
  rewind_file(blanks_fd);
  const RunResult result = run_command({{program}, {}}, blanks_fd, -1, blanks_timeout);
  if (!exited_with(result, 0)) return std::nullopt;
  return result.wall_seconds;
}

// 200 MB of blanks before the sixteen numbers, from a file and through a pipe, for the program
// on each of its read paths, against a read(2) loop over 128-byte blocks.
void blanks_figures(const Tools& tools) {
  progress("200 MB of blanks");
  // The expected output comes from the sixteen numbers without any blanks in front, since leading
  // blanks must not change the result.
  const int typical_fd = memory_file(typical_plain_input());
  const std::string expected_output = captured_output(tools.scanf_program, typical_fd);
  close(typical_fd);
  constexpr std::size_t block_size = 64 * 1024;
  const std::string block(block_size, ' ');
  // 209,715,200 / 65,536 = 3200 blocks with no remainder, so the pipe carries exactly as many
  // blanks as the file built below.
  const std::size_t blocks = (blank_megabytes << 20) / block_size;
  const int blanks_fd =
      memory_file(std::string(blank_megabytes << 20, ' ') + typical_plain_input());
  const Goal goal{Goal::at_most, 1.05};
  // The string is held by reference into tools, which outlives this array.
  const struct {
    const char* path;
    const std::string& program;
  } programs[] = {{"nowait read path", tools.symcheck}, {"portable read path", tools.symcheck_portable}};
  for (const auto& program : programs) {
    const std::string file_figure =
        std::string("200 MB blanks from a file, ") + program.path + " (vs 128-byte read loop)";
    const std::optional<PairedFigure> from_file = measure_pairs(
        blanks_pairs, 1, [&] { return blanks_from_a_file(program.program, blanks_fd); },
        [&] { return blanks_from_a_file(tools.read_loop, blanks_fd); });
    if (from_file) {
      add_row(file_figure, milliseconds(from_file->median_a), milliseconds(from_file->median_b),
              from_file->median_ratio, goal);
      // Compared after the timing in a run of its own. The index table.size() - 1 restricts the
      // mark to the row just added, so the other rows keep their verdicts.
      if (captured_output(program.program, blanks_fd) != expected_output) {
        mark_unjudged(table.size() - 1);
      }
    } else {
      add_missing(file_figure, "did not run to exit 0", goal);
    }
    const std::string pipe_figure =
        std::string("200 MB blanks through a pipe, ") + program.path + " (vs 128-byte read loop)";
    const std::optional<PairedFigure> through_pipe = measure_pairs(
        blanks_pairs, 1, [&] { return blanks_through_a_pipe(program.program, block, blocks); },
        [&] { return blanks_through_a_pipe(tools.read_loop, block, blocks); });
    if (through_pipe) {
      add_row(pipe_figure, milliseconds(through_pipe->median_a),
              milliseconds(through_pipe->median_b), through_pipe->median_ratio, goal);
      const int output_fd = memory_file("");
      // Repeated once with the output captured, as the timed runs above discard it.
      blanks_through_a_pipe(program.program, block, blocks, output_fd);
      if (file_content(output_fd) != expected_output) mark_unjudged(table.size() - 1);
      close(output_fd);
    } else {
      add_missing(pipe_figure, "did not run to exit 0", goal);
    }
  }
  close(blanks_fd);
}

void plain_figures(const Tools& tools) {
  progress("plain mode");
  const int input_fd = memory_file(typical_plain_input());
  const std::string ours = captured_output(tools.symcheck, input_fd);
  const std::string theirs = captured_output(tools.scanf_program, input_fd);
  notes.push_back(std::string("plain output, typical input: symcheck's bytes are ") +
                  (ours == theirs ? "identical to" : "NOT identical to") +
                  " the scanf program's (" + std::to_string(ours.size()) + " and " +
                  std::to_string(theirs.size()) + " bytes)");

  // Marks where the rows on the typical input begin, for the mark_unjudged call after the RSS
  // figure.
  const std::size_t typical_rows_start = table.size();
  plain_wall_and_instructions(tools, input_fd, "", tools.symcheck);

  // Start-up cost depends on whether libstdc++ is loaded, so the baseline is chosen to match;
  // otherwise the heap and memory rows would show the library's share as the program's.
  const std::string empty_main = empty_main_like(tools, tools.symcheck);
  notes.push_back(std::string("the program ") +
                  (empty_main == tools.empty_cpp ? "does not load" : "loads") +
                  " libstdc++; its empty main is linked alike");
  const Goal same{Goal::same, 0};
  const std::optional<HeapCount> heap = heap_count(tools, tools.symcheck, input_fd);
  const std::optional<HeapCount> empty = heap_count(tools, empty_main, input_fd);
  if (heap && empty) {
    add_row("heap allocations, plain (vs empty C++ main alike)", heap_text(*heap),
            heap_text(*empty), heap_ratio(*heap, *empty), same);
    // Replaces the verdict from the ratio, which looks at the number of allocations alone. With 1
    // (100 B) against 1 (200 B) the ratio is 1.00, yet the goal is missed because the bytes
    // differ.
    table.back().met = heap->allocations == empty->allocations && heap->bytes == empty->bytes;
  } else {
    add_missing("heap allocations, plain (vs empty C++ main alike)", "no count reported", same);
  }

  const std::optional<PairedFigure> rss = measure_pairs(
      rss_pairs, 1,
      [&]() -> std::optional<double> {
        // Needed in this callable only: the empty main below is run without an input file.
        rewind_file(input_fd);
        const std::optional<long> peak = peak_memory_at_exit({{tools.symcheck}, {}}, input_fd);
        if (!peak) return std::nullopt;
        return static_cast<double>(*peak);
      },
      [&]() -> std::optional<double> {
        const std::optional<long> peak = peak_memory_at_exit({{empty_main}, {}}, -1);
        if (!peak) return std::nullopt;
        return static_cast<double>(*peak);
      });
  const Goal rss_goal{Goal::at_most, 1.1};
  if (rss) {
    add_row("peak RSS, plain (vs empty C++ main alike)", fixed(rss->median_a, 0) + " kB",
            fixed(rss->median_b, 0) + " kB", rss->median_ratio, rss_goal);
  } else {
    add_missing("peak RSS, plain (vs empty C++ main alike)", "did not run to exit 0", rss_goal);
  }
  close(input_fd);
  // Covers the heap and RSS rows too, which have no output check of their own; rows that
  // plain_wall_and_instructions has already marked stay as they are. It stands before the yes row,
  // which is judged by its own output.
  if (ours != theirs) mark_unjudged(typical_rows_start);

  // Both sides run the same program: once on the endless output of yes, once on a pipe holding
  // just the typical input. The ratio shows what surplus input costs. Without yes nothing is run
  // and the row is shown as missing.
  const std::optional<PairedFigure> yes =
      tools.yes.empty() ? std::nullopt
                        : measure_pairs(
                              yes_pairs, 1, [&] { return yes_run(tools, tools.symcheck); },
                              [&] { return pipe_run(tools.symcheck, typical_plain_input()); });
  const Goal yes_goal{Goal::at_most, 1.1};
  if (yes) {
    add_row("yes 1 | symcheck, spawn to exit (vs sixteen numbers)", milliseconds(yes->median_a),
            milliseconds(yes->median_b), yes->median_ratio, yes_goal);
    if (yes_output(tools, tools.symcheck) != yes_output(tools, tools.scanf_program))
      mark_unjudged(table.size() - 1);
  } else {
    add_missing("yes 1 | symcheck, spawn to exit (vs sixteen numbers)", "did not end with exit 0",
                yes_goal);
  }
}

// ---- link variants ----

void link_figures(const Tools& tools) {
  progress("link variants");
  const int input_fd = memory_file(typical_plain_input());
  // The wall time and instruction count of each variant are again set against the scanf program;
  // the label keeps these rows apart from those of the plain group.
  plain_wall_and_instructions(tools, input_fd, ", dynamic", tools.symcheck_dynamic);
  plain_wall_and_instructions(tools, input_fd, ", -static-libstdc++ -static-libgcc",
                              tools.symcheck_static_runtime);
  plain_wall_and_instructions(tools, input_fd, ", -static", tools.symcheck_static);

  const std::optional<double> empty_c = instructions(tools, tools.empty_c, input_fd);
  const std::optional<double> empty_cpp = instructions(tools, tools.empty_cpp_libstdcxx, input_fd);
  const std::optional<double> empty_static = instructions(tools, tools.empty_cpp_static, input_fd);
  // These two rows only show what the runtime costs before a program does anything and have no
  // goal, so they are left out altogether when a count is lacking.
  if (empty_c && empty_cpp && empty_static) {
    add_row("empty C++ main, shared libstdc++ (vs empty C main), Ir", millions(*empty_cpp),
            millions(*empty_c), *empty_cpp / *empty_c, Goal{});
    add_row("empty C++ main, -static (vs empty C main), Ir", millions(*empty_static),
            millions(*empty_c), *empty_static / *empty_c, Goal{});
  }
  close(input_fd);
}

// ---- console mode ----

// Both programs typed to their final key wait side by side; the bytes of the whole session, the
// screen at the key wait, and the CPU time across the same two seconds of waiting.
void console_session_figures(const Tools& tools) {
  progress("console session");
  // Both sessions stay open through the whole function, so that the CPU of the two programs is
  // sampled over the same stretch of time.
  PtySession ours(console_options({{tools.symcheck}, {}}));
  PtySession curses(console_options({{tools.curses_program}, {}}));
  const bool started = ours.started() && curses.started();
  // The order of the && chain matters: the rows are typed only after the prompt has been seen, and
  // nothing is typed into a session that did not start.
  const bool ours_waiting =
      started && wait_for_prompt(ours, prompt_timeout) && type_rows_to_key_wait(ours);
  const bool curses_waiting =
      started && wait_for_prompt(curses, prompt_timeout) && type_rows_to_key_wait(curses);
  // Has to be taken now, since the final key typed further down lets the program go on and the
  // screen may change.
  const bool screen_as_expected_at_wait = ours_waiting && screen_as_expected(ours);
  notes.push_back(
      std::string("console screen at the key wait: symcheck's ") +
      (screen_as_expected_at_wait ? "as expected" : "NOT as expected") + ", the curses program's " +
      (curses_waiting && screen_as_expected(curses) ? "as expected" : "NOT as expected"));

  // Read after the typing is done, so that the difference to the second reading holds only what
  // was spent while waiting for the key.
  const std::optional<double> ours_before = ours.cpu_seconds_so_far();
  const std::optional<double> curses_before = curses.cpu_seconds_so_far();
  const std::optional<long> ticks_before = ours.cpu_ticks_so_far();
  const double window_end = now_seconds() + key_wait_seconds;
  // Both terminals are still served during the wait, so that anything the programs write is
  // received and counted in the byte figures.
  while (now_seconds() < window_end) {
    const bool ours_wrote = ours.pump(10);
    const bool curses_wrote = curses.pump(10);
    // Rests 10 ms when neither session had anything to read, so that the suite does not spin
    // beside the programs it measures.
    if (!ours_wrote && !curses_wrote) usleep(10000);
  }
  const std::optional<double> ours_after = ours.cpu_seconds_so_far();
  const std::optional<double> curses_after = curses.cpu_seconds_so_far();
  const std::optional<long> ticks_after = ours.cpu_ticks_so_far();

  // Sent even when the key wait was not reached; wait_exit then bounds how long a stuck program
  // can hold up the suite.
  ours.type(std::string(1, final_key));
  curses.type(std::string(1, final_key));
  const RunResult ours_end = ours.wait_exit(harness::milliseconds_of(run_timeout));
  const RunResult curses_end = curses.wait_exit(harness::milliseconds_of(run_timeout));
  if (exited_with(ours_end, 0))
    notes.push_back(
        "CPU of the whole console session by wait4: " + milliseconds(ours_end.cpu_seconds) +
        ", the curses program's " + milliseconds(curses_end.cpu_seconds));

  // The goal is an absolute time and not a ratio, so the kind is none, and text and verdict are
  // set by hand below.
  const Goal cpu_goal{Goal::none, 0};
  const std::string cpu_figure = "CPU during a 2 s key wait (vs the curses program)";
  if (ours_waiting && ours_before && ours_after && curses_before && curses_after) {
    const double used = *ours_after - *ours_before;
    const double theirs = *curses_after - *curses_before;
    // The curses program may have used no measurable CPU time; then no ratio is given instead of a
    // division by zero.
    add_row(cpu_figure, milliseconds(used), milliseconds(theirs),
            theirs > 0 ? std::optional<double>(used / theirs) : std::nullopt, cpu_goal);
    table.back().goal_text = "< 1 ms";
    // In seconds: 0.0004 used during the window is 0.400 ms and meets the goal, 0.002 misses it.
    table.back().met = used < 0.001;
    if (ticks_before && ticks_after)
      notes.push_back("CPU during the key wait by /proc/<pid>/stat: " +
                      std::to_string(*ticks_after - *ticks_before) + " clock ticks of 1/" +
                      std::to_string(sysconf(_SC_CLK_TCK)) + " s");
  } else {
    add_missing(cpu_figure, "no key wait reached", cpu_goal);
    table.back().goal_text = "< 1 ms";
  }

  const std::size_t first_byte_row = table.size();
  const double bound = static_cast<double>(console_lower_bound());
  const Goal bound_goal{Goal::at_most, 1.1};
  const Goal curses_goal{Goal::below, 1.0};
  // Asks for exit 0 as well, because the byte count covers the session to its end and that of a
  // broken-off session would look too small.
  if (ours_waiting && exited_with(ours_end, 0)) {
    const double bytes = static_cast<double>(ours.bytes_received());
    add_row("console, typical session, bytes to the terminal (vs lower bound)",
            fixed(bytes, 0) + " B", fixed(bound, 0) + " B", bytes / bound, bound_goal);
    if (curses_waiting && exited_with(curses_end, 0)) {
      const double theirs = static_cast<double>(curses.bytes_received());
      add_row("console, typical session, bytes to the terminal (vs curses)", fixed(bytes, 0) + " B",
              fixed(theirs, 0) + " B", bytes / theirs, curses_goal);
    } else {
      add_missing("console, typical session, bytes to the terminal (vs curses)",
                  "curses program did not finish", curses_goal);
    }
  } else {
    const std::string why = ours_waiting ? "did not end with exit 0" : "no key wait reached";
    add_missing("console, typical session, bytes to the terminal (vs lower bound)", why,
                bound_goal);
    add_missing("console, typical session, bytes to the terminal (vs curses)", why, curses_goal);
  }
  // Few bytes are no merit if the screen was wrong, so the byte rows lose their verdict then. Rows
  // already added as missing have none and stay unchanged.
  if (!(ours_waiting && screen_as_expected_at_wait)) mark_unjudged(first_byte_row);
}

void console_heap_figure(const Tools& tools) {
  const std::string file = temporary_path("console-heap");
  // Same reason as in heap_count: an old report must not pass for the one of this session.
  std::remove(file.c_str());
  PtySession session(console_options({{tools.symcheck}, counter_environment(tools, file)}));
  bool waiting = session.started() &&
                 wait_for_prompt(session, prompt_timeout) && type_rows_to_key_wait(session);
  if (waiting) session.type(std::string(1, final_key));
  // The report is read only after this wait, when the program has had its chance to finish and
  // write it.
  session.wait_exit(harness::milliseconds_of(run_timeout));
  const std::optional<HeapCount> heap = parse_heap_count(file);
  std::remove(file.c_str());
  // heap_count rewinds its input, so it is given an empty file here and not -1.
  const int none_fd = memory_file("");
  const std::optional<HeapCount> empty =
      heap_count(tools, empty_main_like(tools, tools.symcheck), none_fd);
  close(none_fd);
  const Goal same{Goal::same, 0};
  if (waiting && heap && empty) {
    add_row("heap allocations, console session (vs empty C++ main alike)", heap_text(*heap),
            heap_text(*empty), heap_ratio(*heap, *empty), same);
    table.back().met = heap->allocations == empty->allocations && heap->bytes == empty->bytes;
  } else {
    add_missing("heap allocations, console session (vs empty C++ main alike)", "no count reported",
                same);
  }
}

std::optional<double> spawn_to_prompt(const std::string& program) {
  PtySession session(console_options({{program}, {}}));
  if (!session.started()) return std::nullopt;
  const std::optional<double> seen = wait_for_prompt(session, prompt_timeout);
  // The program would sit at its prompt waiting for input, and the figure needs nothing beyond
  // that moment.
  session.kill_program();
  return seen;
}

void prompt_figure(const Tools& tools) {
  progress("spawn to prompt");
  const std::optional<PairedFigure> prompt = measure_pairs(
      prompt_pairs, 3, [&] { return spawn_to_prompt(tools.symcheck); },
      [&] { return spawn_to_prompt(tools.scanf_program); });
  const Goal goal{Goal::at_most, 1.2};
  if (prompt) {
    add_row("console, spawn to prompt in a pty (vs scanf program)", milliseconds(prompt->median_a),
            milliseconds(prompt->median_b), prompt->median_ratio, goal);
  } else {
    add_missing("console, spawn to prompt in a pty (vs scanf program)", "no prompt seen", goal);
  }
}

// Keys typed on the program's first input line and into the raw echo loop in turns.
void echo_figure(const Tools& tools) {
  progress("key to echo");
  PtySession ours(console_options({{tools.symcheck}, {}}));
  PtySession floor(console_options({{tools.raw_echo}, {}}));
  const bool ready = ours.started() && floor.started() &&
                     wait_for_prompt(ours, prompt_timeout);
  // Lets the output from start-up die down in both sessions, so that late bytes are not taken for
  // the echo of the first key.
  ours.wait_quiet(0.2, 0.05);
  floor.wait_quiet(0.2, 0.05);
  std::vector<double> ours_latency;
  std::vector<double> floor_latency;
  for (int i = 0; ready && i < echo_keys; ++i) {
    // Each key is typed and then erased, so the line does not fill up over the 200 keys. The two
    // programs take different keys for erasing. Alternating between them key by key spreads any
    // drift of the machine over both.
    const std::optional<double> a = time_key_echo(ours, echo_key(i), erase_key);
    const std::optional<double> b = time_key_echo(floor, echo_key(i), backspace_key);
    // A latency is kept only if both echoes were seen. This keeps the two vectors equally long and
    // entry i of each about the same key, as pair_up needs.
    if (!a || !b) break;
    ours_latency.push_back(*a);
    floor_latency.push_back(*b);
  }
  const bool complete = static_cast<int>(ours_latency.size()) == echo_keys;
  // Brings the program to its regular end by filling in the rows and pressing the final key, so
  // that the wait below need not run into its timeout.
  if (ready) {
    type_rows_to_key_wait(ours);
    ours.type(std::string(1, final_key));
  }
  // Ctrl-D as a byte, the end signal for the raw echo loop.
  floor.type("\x04");
  ours.wait_exit(harness::milliseconds_of(run_timeout));
  floor.wait_exit(harness::milliseconds_of(run_timeout));

  const Goal goal{Goal::at_most, 1.2};
  if (complete) {
    const PairedFigure figure = pair_up(ours_latency, floor_latency);
    add_row("key to echo, median of 200 keys (vs raw echo loop)", microseconds(figure.median_a),
            microseconds(figure.median_b), figure.median_ratio, goal);
    // Each percentile is taken over one program's own latencies, so this row's ratio is that of
    // two percentiles and not a median of paired ratios.
    const double ours_p90 = percentile(ours_latency, 0.9);
    const double floor_p90 = percentile(floor_latency, 0.9);
    add_row("key to echo, 90th percentile (vs raw echo loop)", microseconds(ours_p90),
            microseconds(floor_p90), ours_p90 / floor_p90, Goal{});
  } else {
    // The count tells how far it got: 0 keys also covers the case that the prompt never appeared.
    add_missing("key to echo, median of 200 keys (vs raw echo loop)",
                "echo not seen after " + std::to_string(ours_latency.size()) + " keys", goal);
  }
}

void console_figures(const Tools& tools) {
  console_session_figures(tools);
  console_heap_figure(tools);
  prompt_figure(tools);
  echo_figure(tools);
}

// ---- micro benchmarks ----

// Items per second of one micro benchmark, from its CSV report.
std::optional<double> items_per_second(const Tools& tools, const std::string& name) {
  const int output_fd = memory_file("");
  // The filter is a regular expression; ^ and $ make it match this one name and not other
  // benchmarks that merely contain it.
  const RunResult result = run_command({{tools.micro, "--benchmark_filter=^" + name + "$",
                                         "--benchmark_format=csv", "--benchmark_min_time=0.1"},
                                        {}},
                                       -1, output_fd, run_timeout * 3);
  std::istringstream report(file_content(output_fd));
  close(output_fd);
  if (!exited_with(result, 0)) return std::nullopt;
  std::string line;
  std::vector<std::string> header;
  while (std::getline(report, line)) {
    std::vector<std::string> fields;
    std::istringstream parts(line);
    std::string field;
    while (std::getline(parts, field, ',')) fields.push_back(field);
    // The row whose first field is "name" gives the column titles. Lines before it find the header
    // empty, so the loop below does nothing for them.
    if (!fields.empty() && fields[0] == "name") {
      header = fields;
      continue;
    }
    // Looks the column up by its title rather than by a fixed position, and stops at the shorter
    // of the two rows. The first data row with a value decides the result.
    for (std::size_t i = 0; i < header.size() && i < fields.size(); ++i)
      if (header[i] == "items_per_second" && !fields[i].empty()) return std::stod(fields[i]);
  }
  return std::nullopt;
}

void micro_row(const Tools& tools, const std::string& figure, const std::string& ours,
               const std::string& theirs, Goal goal) {
  // The figures are rates here, so a higher ratio is better, the reverse of the timing rows; goals
  // for these rows are therefore of the at_least kind.
  const std::optional<PairedFigure> rate = measure_pairs(
      micro_pairs, 0, [&] { return items_per_second(tools, ours); },
      [&] { return items_per_second(tools, theirs); });
  if (rate) {
    add_row(figure, per_second(rate->median_a), per_second(rate->median_b), rate->median_ratio,
            goal);
  } else {
    add_missing(figure, "benchmark did not run", goal);
  }
}

void micro_figures(const Tools& tools) {
  progress("micro benchmarks");
  std::cout << "micro_bench, every benchmark:\n";
  // The benchmark program writes directly to descriptor 1, past this process's stream buffer.
  // Without the flush the heading could appear after its output.
  std::cout.flush();
  run_command({{tools.micro, "--benchmark_min_time=0.1"}, {}}, -1, 1, run_timeout * 6);
  const Goal goal{Goal::at_least, 0.8};
  micro_row(tools, "parse_integer throughput (vs std::from_chars)", "BM_parse_integer",
            "BM_from_chars_parse", goal);
  micro_row(tools, "read_integer over a token stream (vs from_chars scan)", "BM_read_integer",
            "BM_from_chars_scan", Goal{});
  micro_row(tools, "format_decimal throughput (vs std::to_chars)", "BM_format_decimal",
            "BM_to_chars", goal);
  micro_row(tools, "direct_write, 128-char runs (vs put_char), chars/s", "BM_direct_write",
            "BM_put_char", Goal{});
}

// ---- start ----

bool wanted(const std::string& only, const std::string& group) {
  // Without --only every group runs. Otherwise whole names are compared, so "plain,link" selects
  // those two, and a name that fits no group selects nothing.
  if (only.empty()) return true;
  std::istringstream groups(only);
  std::string name;
  while (std::getline(groups, name, ','))
    if (name == group) return true;
  return false;
}

int run(int argc, char** argv) {
  Tools tools;
  // Relative to the working directory, so the suite is started from the project's root unless
  // --symcheck is given.
  tools.symcheck = "build/symcheck";
  std::string only;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    // The test on argc sends an option without its value to the usage message instead of reading
    // past the last argument.
    if (argument == "--symcheck" && i + 1 < argc) {
      tools.symcheck = argv[++i];
    } else if (argument == "--only" && i + 1 < argc) {
      only = argv[++i];
    } else {
      std::cerr << "usage: bench_suite [--symcheck PATH] [--only plain,reads,console,micro,link]\n";
      return 2;
    }
  }
  // Checked before any measurement, so that a wrong path ends the suite at once rather than
  // filling the table with missing figures.
  if (access(tools.symcheck.c_str(), X_OK) != 0) {
    std::cerr << "bench: no program at " << tools.symcheck << "\n";
    return 2;
  }
  tools.valgrind = find_program("valgrind");
  tools.yes = find_program("yes");
  // A write to a pipe whose reader has gone now fails with an error instead of ending the process.
  // The feeder's child inherits this through fork, and so leaves by its own _exit(1).
  signal(SIGPIPE, SIG_IGN);

  const double start = now_seconds();
  if (wanted(only, "plain")) plain_figures(tools);
  if (wanted(only, "reads")) blanks_figures(tools);
  if (wanted(only, "console")) console_figures(tools);
  if (wanted(only, "micro")) micro_figures(tools);
  if (wanted(only, "link")) link_figures(tools);
  // Added last, because it reports the time taken by all the groups, and before print_table, which
  // prints the notes.
  notes.push_back("program measured: " + tools.symcheck +
                  "; every ratio is symcheck / reference, "
                  "the median of pairs taken in turns; suite took " +
                  fixed(now_seconds() - start, 0) + " s");
  print_table();
  // Missed goals and missing figures show in the table only; the exit status stays 0 and differs
  // just for wrong arguments or a missing program.
  return 0;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  return bench::run(argc, argv);
}
