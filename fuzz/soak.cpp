// The soak: thousands of runs of the built program in plain mode with random inputs (numbers in
// many spellings, junk tokens, hex, huge values, every kind of separator), each checked against
// the reference reader's verdict: the exact output bytes, the exit code, nothing on the error
// output, and an end within the time limit.
//
//   soak [--runs N] [--program PATH] [--seed S] [--timeout-ms T] [--keep DIR]
//
// Standard input is a pipe fed in random pieces or a regular file; standard output a pipe or a
// regular file. A failing input is written to DIR (default build-fuzz/soak-failures).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "harness/dialogue.h"
#include "harness/process.h"
#include "reference_reader.h"

namespace {

using harness::dialogue::Cells;
using harness::dialogue::order;
using symcheck::reference::ReadOutcome;
using symcheck::reference::TokenReader;

// The matrix is square and stored row by row: row r, column c, both counted from 0, stands at r *
// order + c. It also fixes how many numbers a complete input holds.
constexpr int elements = order * order;

// ---------------------------------------------------------------------------------------------
// What the program must write for an input.

struct Expected {
  std::string output;
  int exit_code;
};

const std::string prompt_line = std::string(harness::dialogue::prompt) + "\r\n";

// Builds the expected run from the input bytes alone, never from the matrix InputMaker had in
// mind. That is why the maker may freely spoil a number: whatever the text then says, the
// reference reader decides what it means.
Expected expected_run(const std::string& input) {
  TokenReader reader = symcheck::reference::whole_input_reader(input);
  Cells a{};
  std::string output = prompt_line;
  for (std::int16_t& element : a) {
    const ReadOutcome read = reader.read();
    // The first failed read settles the run: nothing is echoed and no verdict follows, only the
    // message after the prompt. Text and exit code both use the error number modulo 256, so 300
    // would appear as 44 in both.
    if (read.io_error != 0) {
      return {
          output + "Runtime error " + std::to_string(read.io_error % 256) + " at 0000:00DD.\r\n",
          read.io_error % 256};
    }
    // Only the low 16 bits are kept and taken as signed: 65537 becomes 1, 40000 becomes -25536 and
    // -40000 becomes 25536.
    element = static_cast<std::int16_t>(static_cast<std::uint32_t>(read.value) & 0xFFFF);
  }
  for (int row = 1; row <= order; ++row) output += "\r\n" + harness::dialogue::echo_row(a, row);
  output += "\r\n\r\n";
  for (int pass = 1; pass <= 3; ++pass)
    output += harness::dialogue::verdict_text(a, pass) + "\r\n";
  return {output, 0};
}

// ---------------------------------------------------------------------------------------------
// Random inputs.

class InputMaker {
 public:
  explicit InputMaker(std::uint64_t seed) : random_(seed) {}

  // Makes one input: a target matrix is drawn first, then each element is spelled and followed by
  // a separator, with faults mixed in. rough_ must be set before anything else, since rare() and
  // leading_zeros() depend on it.
  std::string make() {
    // Half the runs are tidy, so that most of them get through the reading to the verdicts.
    rough_ = maybe(0.5);
    const Cells intended = intended_matrix();
    std::string input = maybe(0.3) ? separator() : "";
    // A short input has 0 to elements - 1 numbers, so at least one is missing. This can happen in
    // a tidy run too, as it goes through maybe() and not rare().
    const int written = maybe(0.08) ? below(elements) : elements;
    for (int k = 0; k < written; ++k) {
      input += rare(0.04) ? junk_token() : spelling(intended[k]);
      // The last element of a row (k = 3, 7, 11, 15 with order 4) is followed by a line end in
      // about 70 percent of cases. The others get a plain separator, so numbers also run on across
      // rows.
      input += (k % order == order - 1 && maybe(0.7)) ? line_end() : separator();
      if (rare(0.01)) input += '\x1a';
    }
    // After a full set of numbers this tail lies beyond the last element that expected_run reads.
    // After a short set it stands where the next number should be.
    if (maybe(0.15)) input += junk_token() + line_end();
    if (rare(0.02)) input.clear();
    return input;
  }

  bool maybe(double p) { return std::bernoulli_distribution(p)(random_); }
  // What may end the reading early: only in the rough runs.
  bool rare(double p) { return rough_ && maybe(p); }
  // Gives 0 to n - 1, which makes it fit for array indexes. n must be at least 1, because the
  // distribution needs its low bound not above its high one.
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  // Both bounds are included. T must be an integer type the standard distribution accepts, which
  // leaves out the character types; callers that want a byte draw an int and cast it.
  template <typename T>
  T between(T low, T high) {
    return std::uniform_int_distribution<T>(low, high)(random_);
  }

 private:
  // Symmetric often, one mirror pair off often, otherwise anything: so every verdict turns up.
  Cells intended_matrix() {
    Cells a{};
    const bool small = maybe(0.5);
    for (auto& value : a) {
      value = small ? static_cast<std::int16_t>(between(-9, 99))
                    : static_cast<std::int16_t>(between<int>(-32768, 32767));
    }
    // One third each: 0 is symmetric, 1 is symmetric with one pair spoiled, 2 leaves the matrix as
    // drawn.
    const int shape = below(3);
    if (shape == 2) return a;
    for (int r = 0; r < order; ++r) {
      // Copies each element below the diagonal onto its mirror above it, so the lower triangle
      // decides the values.
      for (int c = 0; c < r; ++c) a[c * order + r] = a[r * order + c];
    }
    if (shape == 1) {
      // The row and column of each element above the diagonal, written out for an order of 4. A
      // different order needs a different list.
      static constexpr std::array<std::array<int, 2>, 6> mirror_pairs{
          {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}};
      const auto [r, c] = mirror_pairs[below(mirror_pairs.size())];
      // Adding 1 to 5 always makes the pair unequal, even when the cast wraps: 32767 + 5 becomes
      // -32764.
      a[r * order + c] = static_cast<std::int16_t>(a[r * order + c] + 1 + below(5));
    }
    return a;
  }

  // One token in ten may get zeros: up to 19 in a tidy run, up to 39 in a rough one.
  std::string leading_zeros() { return std::string(maybe(0.1) ? below(rough_ ? 40 : 20) : 0, '0'); }

  std::string sign_for(bool negative) {
    if (negative) return "-";
    return maybe(0.15) ? "+" : "";
  }

  std::string hex_digits(std::uint32_t pattern) {
    char text[16];
    std::snprintf(text, sizeof text, maybe(0.5) ? "%" PRIX32 : "%" PRIx32, pattern);
    return text;
  }

  // A token whose low 16 bits are the value: decimal or hex, signs, leading zeros, multiples of
  // 65536 added, and now and then a value just outside the 32-bit range.
  std::string spelling(std::int16_t value) {
    std::int64_t wide = value;
    // The bounds of the multiplier keep the sum within signed 32 bits: the extremes are
    // -2147450880 and 2147385343. The low 16 bits stay the same, so -5 with 1 added multiple is
    // written 65531 and still reads as -5.
    if (maybe(0.2)) wide += 65536 * static_cast<std::int64_t>(between(-32767, 32766));
    if (rare(0.03)) {
      static constexpr std::int64_t edges[] = {2147483647, -2147483647 - 1, 2147483648, -2147483649,
                                               3000000000, 4294967296,      40000,      -40000,
                                               65535,      65536,           65537,      -32768};
      // The edge value replaces the intended one, so the token no longer stands for the matrix
      // element; the expected output follows the token.
      wide = edges[below(std::size(edges))];
    }
    if (rare(0.02)) return std::string(between(33, 60), static_cast<char>('0' + below(10)));
    if (maybe(0.15)) {
      // A negative number in hex takes one of two forms: -5 is either "-$5" or its 32-bit pattern
      // "$FFFFFFFB".
      const bool negative = wide < 0 && maybe(0.5);
      const auto pattern = static_cast<std::uint32_t>(negative ? -wide : wide);
      std::string digits = hex_digits(pattern);
      if (rare(0.03)) digits = "1" + std::string(8, '0');  // nine significant digits
      return sign_for(negative) + "$" + leading_zeros() + digits;
    }
    const bool negative = wide < 0;
    const std::uint64_t magnitude = negative ? static_cast<std::uint64_t>(-wide) : wide;
    return sign_for(negative) + leading_zeros() + std::to_string(magnitude);
  }

  // Picks a listed token, or 1 to 40 random bytes from 33 to 255. Blanks and control codes are
  // left out so that the bytes stay together as one token.
  std::string junk_token() {
    static const char* const junk[] = {"12a", "-",  "+",   "$",    "x",   "$g",  "--1", "+-2",
                                       "-$",  "1-", "1.5", "0x1F", "$-1", "$+1", "1e3", "\xff"};
    if (maybe(0.7)) return junk[below(std::size(junk))];
    std::string token;
    const int length = between(1, 40);
    for (int k = 0; k < length; ++k) token += static_cast<char>(between(33, 255));
    return token;
  }

  std::string separator() {
    static const char* const separators[] = {" ",    "  ",   "\t",   " \t ", "\0",
                                             "\x01", "\x1f", "\x0b", "\x0c", "\x7f"};
    const int pick = below(std::size(separators));
    // A C string ends at its first NUL, so entry 4 would be added as an empty string and two
    // numbers would run together. The tests on 4 and 9 are tied to positions in the array: moving
    // entries means changing them.
    if (pick == 4) return std::string(1, '\0');
    // DEL is above 32: as a separator it would join the tokens, so it stands as a junk byte.
    if (pick == 9) return rare(0.2) ? std::string(" \x7f ") : " ";
    return separators[pick];
  }

  std::string line_end() {
    static const char* const ends[] = {"\r\n", "\n", "\r", "\r\n\r\n", " \r\n", "\t\n"};
    return ends[below(std::size(ends))];
  }

  std::mt19937_64 random_;
  // Drawn afresh by each make() and kept until the next one.
  bool rough_ = false;
};

// ---------------------------------------------------------------------------------------------
// One run of the program.

struct Observed {
  std::string output;
  std::string errors;
  bool exited;  // ended by exit, not by a signal
  // Is -1 when the program did not end by exit.
  int exit_code;
  int signal;
  bool timed_out;
  double cpu_seconds;
};

struct Wiring {
  bool input_file;
  bool output_file;
  std::size_t largest_piece;  // of the pieces written into the input pipe
};

// Creates a file that the caller must unlink. mkstemp overwrites the X's in name with the part
// that makes it unique, so name must be a writable array. Empty contents simply leave an empty
// file, as is wanted for output.
std::string temporary_file(const std::string& contents) {
  char name[] = "/tmp/symcheck-soak-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) {
    std::perror("mkstemp");
    std::exit(2);
  }
  std::size_t done = 0;
  // write may take fewer bytes than it was offered, so the loop goes on from where it stopped.
  while (done < contents.size()) {
    const ssize_t n = write(fd, contents.data() + done, contents.size() - done);
    if (n <= 0) {
      std::perror("write");
      std::exit(2);
    }
    done += static_cast<std::size_t>(n);
  }
  close(fd);
  return name;
}

std::string file_contents(const std::string& name) {
  std::string contents;
  const int fd = open(name.c_str(), O_RDONLY);
  if (fd < 0) return contents;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) contents.append(buffer, n);
  close(fd);
  return contents;
}

void make_pipe(int fds[2]) {
  // Close-on-exec keeps the soak's own pipe ends out of the program. If it inherited the write end
  // of its input pipe, it would never see the end of that input.
  if (pipe2(fds, O_CLOEXEC) != 0) {
    std::perror("pipe2");
    std::exit(2);
  }
}

long long milliseconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start)
      .count();
}

// Starts the program, then feeds and drains its pipes in one poll loop, so that neither side can
// block the other on a full pipe. The loop ends when all pipes are closed or time is up; then the
// child is reaped and an output file is read.
Observed run_program(const char* program, const std::string& input, const Wiring& wiring,
                     int timeout_ms, InputMaker& random) {
  int in_pipe[2] = {-1, -1};
  int out_pipe[2] = {-1, -1};
  int err_pipe[2];
  std::string input_name;
  std::string output_name;
  if (wiring.input_file) {
    input_name = temporary_file(input);
  } else {
    make_pipe(in_pipe);
  }
  if (wiring.output_file) {
    output_name = temporary_file("");
  } else {
    make_pipe(out_pipe);
  }
  make_pipe(err_pipe);

  const int in = wiring.input_file ? open(input_name.c_str(), O_RDONLY | O_CLOEXEC) : in_pipe[0];
  const int out = wiring.output_file ? open(output_name.c_str(), O_WRONLY | O_CLOEXEC) : out_pipe[1];
  const pid_t child = harness::spawn({.argv = {program}}, in, out, err_pipe[1]);
  if (child < 0) {
    std::perror("fork");
    std::exit(2);
  }
  // The child has its own copies. While the soak still held a write end, reading that pipe would
  // never report its end and each run would last until the time limit.
  close(in);
  close(out);
  close(err_pipe[1]);

  Observed seen{};
  std::size_t input_done = 0;
  int feed = wiring.input_file ? -1 : in_pipe[1];
  // With nothing to write, the pipe is closed at once, which is how the program learns that its
  // input is empty.
  if (feed >= 0 && input.empty()) {
    close(feed);
    feed = -1;
  }
  int output_fd = wiring.output_file ? -1 : out_pipe[0];
  int error_fd = err_pipe[0];
  const auto start = std::chrono::steady_clock::now();
  const double start_seconds = harness::now_seconds();
  while (output_fd >= 0 || error_fd >= 0 || feed >= 0) {
    const long long left = timeout_ms - milliseconds_since(start);
    if (left <= 0) {
      seen.timed_out = true;
      kill(child, SIGKILL);
      break;
    }
    // poll passes over negative descriptors and leaves their revents 0, so a closed stream keeps
    // its slot and the indexes 0, 1 and 2 stay valid.
    std::array<pollfd, 3> watched{
        {{feed, POLLOUT, 0}, {output_fd, POLLIN, 0}, {error_fd, POLLIN, 0}}};
    if (poll(watched.data(), watched.size(), static_cast<int>(left)) < 0 && errno != EINTR) break;
    // Any event counts, not just POLLOUT: when the reader has gone, the write fails and the branch
    // below closes the pipe.
    if (feed >= 0 && watched[0].revents != 0) {
      const std::size_t piece =
          std::min(input.size() - input_done,
                   static_cast<std::size_t>(random.between<std::size_t>(1, wiring.largest_piece)));
      const ssize_t n = write(feed, input.data() + input_done, piece);
      if (n > 0) input_done += static_cast<std::size_t>(n);
      // The program may end before it has read everything: a broken pipe is no fault of its.
      if (n < 0 || input_done == input.size()) {
        close(feed);
        feed = -1;
      }
    }
    for (int k = 1; k <= 2; ++k) {
      // A reference, so that setting it to -1 reaches output_fd or error_fd and the outer loop can
      // end.
      int& fd = k == 1 ? output_fd : error_fd;
      if (fd < 0 || watched[k].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n > 0) {
        (k == 1 ? seen.output : seen.errors).append(buffer, n);
      } else {
        close(fd);
        fd = -1;
      }
    }
  }
  for (int fd : {feed, output_fd, error_fd}) {
    if (fd >= 0) close(fd);
  }

  // Killed already when it ran out of time: the wait only reaps it.
  const harness::Ending ending = harness::wait_for_end(child, timeout_ms / 1000.0, start_seconds);
  seen.cpu_seconds = ending.cpu_seconds;
  seen.exited = WIFEXITED(ending.status);
  seen.exit_code = seen.exited ? WEXITSTATUS(ending.status) : -1;
  seen.signal = ending.signal;
  // Read only after the wait, when the program can write no more.
  if (wiring.output_file) seen.output = file_contents(output_name);
  if (!input_name.empty()) unlink(input_name.c_str());
  if (!output_name.empty()) unlink(output_name.c_str());
  return seen;
}

// ---------------------------------------------------------------------------------------------

std::string printable(const std::string& bytes) {
  std::string text;
  for (const unsigned char c : bytes) {
    if (c >= 32 && c < 127 && c != '\\') {
      text += static_cast<char>(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      text += escape;
    }
  }
  return text;
}

struct Options {
  long runs = 10000;
  std::string program = "build/symcheck";
  std::uint64_t seed = 0;
  bool seed_given = false;
  int timeout_ms = 5000;
  std::string keep = "build-fuzz/soak-failures";
};

Options parse_options(int argc, char** argv) {
  Options options;
  for (int k = 1; k + 1 < argc; k += 2) {
    const std::string name = argv[k];
    const char* value = argv[k + 1];
    if (name == "--runs") {
      options.runs = std::atol(value);
    } else if (name == "--program") {
      options.program = value;
    } else if (name == "--seed") {
      options.seed = std::strtoull(value, nullptr, 0);
      options.seed_given = true;
    } else if (name == "--timeout-ms") {
      options.timeout_ms = std::atoi(value);
    } else if (name == "--keep") {
      options.keep = value;
    } else {
      std::fprintf(stderr, "soak: unknown option %s\n", name.c_str());
      std::exit(2);
    }
  }
  // seed_given lets 0 be asked for as a seed; only a seed that is absent is taken from the clock.
  if (!options.seed_given) options.seed = static_cast<std::uint64_t>(time(nullptr));
  return options;
}

// The result of mkdir is ignored because the directory usually exists by then. It creates one
// level only, and if the file cannot be opened the input is dropped without a word.
void keep_failure(const Options& options, long run, const std::string& input) {
  mkdir(options.keep.c_str(), 0755);
  const std::string name = options.keep + "/run-" + std::to_string(run) + ".input";
  FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr) return;
  std::fwrite(input.data(), 1, input.size(), file);
  std::fclose(file);
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse_options(argc, argv);
  if (access(options.program.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "soak: %s is not an executable program\n", options.program.c_str());
    return 2;
  }
  // Without this, writing to a program that has already ended would kill the soak itself; now
  // write returns an error that run_program handles.
  signal(SIGPIPE, SIG_IGN);
  InputMaker maker(options.seed);

  long failures = 0;
  long normal_ends = 0;
  long error_ends = 0;
  std::array<long, 4> verdict_counts{};
  double most_cpu = 0;
  long long slowest_ms = 0;
  const auto soak_start = std::chrono::steady_clock::now();

  for (long run = 1; run <= options.runs; ++run) {
    const std::string input = maker.make();
    const Expected expected = expected_run(input);
    // Members in braces are evaluated from left to right, so the draws come in a fixed order. Half
    // the runs feed pieces of at most 1 to 8 bytes, the others up to 4096.
    const Wiring wiring{maker.maybe(0.3), maker.maybe(0.2),
                        maker.maybe(0.5) ? std::size_t{1} + maker.below(8) : std::size_t{4096}};
    const auto run_start = std::chrono::steady_clock::now();
    const Observed seen =
        run_program(options.program.c_str(), input, wiring, options.timeout_ms, maker);
    slowest_ms = std::max(slowest_ms, milliseconds_since(run_start));
    most_cpu = std::max(most_cpu, seen.cpu_seconds);

    std::string fault;
    // The first test that holds names the fault. The time limit comes first because a run killed
    // for it has also ended by a signal.
    if (seen.timed_out) {
      fault = "no end within the time limit";
    } else if (!seen.exited) {
      fault = "ended by signal " + std::to_string(seen.signal);
    } else if (seen.exit_code != expected.exit_code) {
      fault = "exit code " + std::to_string(seen.exit_code) + ", expected " +
              std::to_string(expected.exit_code);
    } else if (seen.output != expected.output) {
      fault = "output differs";
    } else if (!seen.errors.empty()) {
      fault = "wrote on the error output";
    }
    if (!fault.empty()) {
      ++failures;
      // Only the first five failures are printed, but each one is handed to keep_failure.
      if (failures <= 5) {
        std::fprintf(stderr,
                     "soak run %ld (seed %" PRIu64
                     ", input %s, output %s): %s\n"
                     "  input:    %s\n  expected: %s\n  output:   %s\n  errors:   %s\n",
                     run, options.seed, wiring.input_file ? "file" : "pipe",
                     wiring.output_file ? "file" : "pipe", fault.c_str(), printable(input).c_str(),
                     printable(expected.output).c_str(), printable(seen.output).c_str(),
                     printable(seen.errors).c_str());
      }
      keep_failure(options, run, input);
      continue;
    }
    if (expected.exit_code == 0) {
      ++normal_ends;
    } else {
      ++error_ends;
    }
    // How often each verdict came up, so that a run shows the inputs reached all four.
    static const std::string verdict_texts[] = {
        std::string("\n") + harness::dialogue::differs_at_first + "\r",
        std::string("\n") + harness::dialogue::differs_at_second + "\r",
        std::string("\n") + harness::dialogue::differs_at_third + "\r",
        std::string("\n") + harness::dialogue::symmetric + "\r"};
    for (std::size_t v = 0; v < verdict_counts.size(); ++v) {
      // The line end characters around each text make it match whole lines only. A normal run
      // writes three verdict lines, so these counts add up to more than the number of runs.
      for (std::size_t at = expected.output.find(verdict_texts[v]); at != std::string::npos;
           at = expected.output.find(verdict_texts[v], at + 1)) {
        ++verdict_counts[v];
      }
    }
  }

  std::printf(
      "soak: %ld runs (seed %" PRIu64
      ") in %lld ms: %ld normal ends, %ld read errors, %ld "
      "failures; verdict lines: %ld test-1, %ld test-2, %ld test-3, %ld symmetric; slowest run "
      "%lld ms, most CPU %.3f s\n",
      options.runs, options.seed, milliseconds_since(soak_start), normal_ends, error_ends, failures,
      verdict_counts[0], verdict_counts[1], verdict_counts[2], verdict_counts[3], slowest_ms,
      most_cpu);
  // 1 means that some run failed; 2 is kept for trouble in the soak's own set-up.
  return failures == 0 ? 0 : 1;
}
