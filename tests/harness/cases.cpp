// The plain cases and the console cases, with what each build must give.
#include "harness/cases.h"

#include "harness/builds.h"
#include "harness/dialogue.h"

namespace harness::cases {

namespace {

using dialogue::differs_at_first;
using dialogue::differs_at_third;
using dialogue::plain_output;
using dialogue::prompt;
using dialogue::read_error;
using dialogue::symmetric;

// The reasons a build leaves a case out, each written once.
constexpr const char* dos_has_no_full_device =
    "DOS has no device that is always full; the disk-full path is the unit tests'";
constexpr const char* node_reopens_closed_handles =
    "node puts /dev/null in the place of a standard handle that is closed when it starts, so the "
    "program finds an empty input there";
constexpr const char* dos_start_hands_over_no_arguments =
    "the DOS start-up hands the program no arguments: its command tail is not read";
constexpr const char* dos_command_tail_has_no_quotes =
    "a DOS command tail is one string: an empty argument or one with a blank cannot be given";
constexpr const char* dos_cannot_redirect_from_a_directory =
    "COMMAND.COM opens no directory as a program's standard input";
constexpr const char* wine_takes_line_feeds =
    "under wine a terminal's LF ends no line: LF alone runs the rows together, and after CR the "
    "rows are lost from the screen";
constexpr const char* wine_takes_ctrl_z =
    "under wine a terminal's Ctrl-Z (SUB) blanks the rows of the screen above the cursor";
constexpr const char* console_ctrl_c_comes_apart =
    "a console hands Ctrl-C over as a control event, on a thread of its own, so the keys behind it "
    "may be read before it (under wine they are); the break cases give it alone";
constexpr const char* dos_has_no_paste =
    "the PC has no paste, and its Ctrl-C is an ordinary key, code 3, which the line editor ignores";
constexpr const char* dos_has_no_pipes =
    "COMMAND.COM's pipes are temporary files: there is no pipe to close and no endless input";

std::string verdicts_of(const char* verdict) {
  return std::string(verdict) + "\r\n" + verdict + "\r\n" + verdict + "\r\n";
}

// The answers to --help and --version are the host's own texts, in its line ends: LF on POSIX
// (and under node), CR LF on Windows and DOS. The usage names what the build's download holds
// for the whole description.
struct HostTexts {
  const char* line_end;
  const char* manual;
};

HostTexts host_texts(Build build) {
#define HARNESS_TEXTS_OF(name, line_end, manual) \
  if (build == Build::name) return {line_end, manual};
  HARNESS_BUILDS(HARNESS_TEXTS_OF)
#undef HARNESS_TEXTS_OF
  return {"", ""};
}

std::string with_line_ends(const std::vector<std::string>& lines, const HostTexts& texts) {
  std::string text;
  for (const std::string& line : lines) text += line + texts.line_end;
  return text;
}

std::string usage_text(const HostTexts& texts) {
  return with_line_ends(
      {"Usage: symcheck [--help | --version]",
       "",
       "Asks for the sixteen integers of a 4x4 matrix, row by row, shows the matrix",
       "back, writes three verdicts on its symmetry and waits for a key. Numbers are",
       "read from standard input: decimal with an optional sign, or $ and hexadecimal.",
       "In a terminal it draws the PC's text screen; otherwise it reads and writes the",
       "standard streams as they are.",
       "",
       "  --help     show this text and exit",
       "  --version  show the name and version and exit",
       "",
       std::string("Any other argument is ignored. See ") + texts.manual +
           " for the number rules, the keys",
       "and the exit codes."},
      texts);
}

std::string version_line(const HostTexts& texts) {
  return with_line_ends({"symcheck " + program_version()}, texts);
}

std::vector<PlainCase> make_plain_cases(Build build) {
  const HostTexts texts = host_texts(build);
  const std::string typical = dialogue::typical_input();
  const std::string typical_output = dialogue::typical_output();
  const std::string malformed = plain_output({read_error(106)});
  return {
      {"symmetric", typical, typical_output, 0},
      {"crlf_line_ends", "1 2 3 4\r\n2 5 6 7\r\n3 6 8 9\r\n4 7 9 10\r\n", typical_output, 0},
      {"no_line_end_at_the_end", "1 2 3 4\n2 5 6 7\n3 6 8 9\n4 7 9 10", typical_output, 0},
      {"tabs_and_no_final_line_end", "1\t2\t3\t4 2 5 6 7 3 6 8 9 4 7 9 10", typical_output, 0},
      {"tab_and_crlf_line_ends", "1\t2 3 4\r\n2 5 6 7\r\n3 6 8 9\r\n4 7 9 10\r\n", typical_output, 0},
      // The last entry stands on the diagonal, which no test compares.
      {"other_last_entry_changes_no_verdict", "1 2 3 4 2 5 6 7 3 6 8 9 4 7 9 11",
       plain_output({"", "1234", "2567", "3689", "47911", ""}) + verdicts_of(symmetric), 0},
      {"malformed_third_entry", "1 2 x 4\n", malformed, 106},
      {"out_of_range", "2147483648\n", malformed, 106},
      {"upper_half_characters", "1 2 3 \x82\xfe\n", malformed, 106},
      {"sixteen_on_one_line", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\n",
       plain_output({"", "1234", "5678", "9101112", "13141516", ""}) + verdicts_of(differs_at_first),
       0},
      {"negatives_wrap_and_hex",
       "-1 2 -3 4\n40000 65535 65536 65537\n-40000 $1F 0 0\n0 0 0 0 x\n",
       plain_output({"", "-12-34", "-25536-101", "255363100", "0000", ""}) +
           verdicts_of(differs_at_first),
       0},
      {"differs_at_the_third_test", "1 2 3 4\n2 5 7 7\n3 6 8 9\n4 7 9 10\n",
       plain_output({"", "1234", "2577", "3689", "47910", ""}) + verdicts_of(differs_at_third), 0},
      {"end_of_input_reads_zeros", "",
       plain_output({"", "0000", "0000", "0000", "0000", ""}) + verdicts_of(symmetric), 0},
      {"ctrl_z_ends_the_input", "1 2 3 4\n\x1a 2 5 6 7\n",
       plain_output({"", "1234", "0000", "0000", "0000", ""}) + verdicts_of(differs_at_first), 0},
      {"ctrl_z_in_the_middle_of_a_line", "1 2 3\x1a" "4 5\n",
       plain_output({"", "1230", "0000", "0000", "0000", "", differs_at_first, differs_at_first,
                     symmetric}),
       0},
      // More than one 128-byte block of blanks before the numbers.
      {"long_blank_run", std::string(300, ' ') + "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1\n",
       plain_output({"", "1000", "0100", "0010", "0001", ""}) + verdicts_of(symmetric), 0},
      {"tokens_across_many_buffers",
       std::string(300, ' ') + "1\t2\n\n3 4 " + std::string(200, '\n') +
           "2 5 6 7 3 6 8 9 4 7 9 10 11 12\n",
       typical_output, 0},
      {.name = "help", .input = typical, .output = usage_text(texts), .exit_code = 0,
       .arguments = {"--help"}, .left_out = {.dos = dos_start_hands_over_no_arguments}},
      {.name = "version", .input = typical, .output = version_line(texts), .exit_code = 0,
       .arguments = {"--version"}, .left_out = {.dos = dos_start_hands_over_no_arguments}},
      {.name = "first_option_answers", .input = typical, .output = version_line(texts),
       .exit_code = 0, .arguments = {"matrix.txt", "--version", "--help"},
       .left_out = {.dos = dos_start_hands_over_no_arguments}},
      {.name = "help_before_version", .input = typical, .output = usage_text(texts), .exit_code = 0,
       .arguments = {"--help", "--version"},
       .left_out = {.dos = dos_start_hands_over_no_arguments}},
      // A full device, and a pipe whose reader has gone (a pager quit early): neither the
      // text's loss nor the pipe's signal ends the process, which says with 1 that the text
      // could not be written.
      {.name = "help_into_a_full_device_ends_with_1", .input = typical, .output = "",
       .exit_code = 1, .arguments = {"--help"}, .handles = Handles::full_output_device,
       .left_out = {.dos = dos_has_no_full_device}},
      {.name = "version_into_a_full_device_ends_with_1", .input = typical, .output = "",
       .exit_code = 1, .arguments = {"--version"}, .handles = Handles::full_output_device,
       .left_out = {.dos = dos_has_no_full_device}},
      {.name = "help_into_a_closed_pipe_ends_with_1", .input = typical, .output = "",
       .exit_code = 1, .arguments = {"--help"}, .handles = Handles::closed_output_pipe,
       .left_out = {.dos = dos_has_no_pipes}},
      {.name = "version_into_a_closed_pipe_ends_with_1", .input = typical, .output = "",
       .exit_code = 1, .arguments = {"--version"}, .handles = Handles::closed_output_pipe,
       .left_out = {.dos = dos_has_no_pipes}},
      // Every other argument is ignored, and the dialogue runs as without it.
      {"ignored_file_name", typical, typical_output, 0, {"matrix.txt"}},
      {"ignored_short_option", typical, typical_output, 0, {"-h"}},
      {"ignored_unknown_option", typical, typical_output, 0, {"-x"}},
      {"ignored_part_of_help", typical, typical_output, 0, {"--hel"}},
      {"ignored_longer_than_help", typical, typical_output, 0, {"--helpme"}},
      {"ignored_version_in_capitals", typical, typical_output, 0, {"--Version"}},
      {"ignored_dos_help_switch", typical, typical_output, 0, {"/?"}},
      {.name = "ignored_empty_argument", .input = typical, .output = typical_output, .exit_code = 0,
       .arguments = {""}, .left_out = {.dos = dos_command_tail_has_no_quotes}},
      {.name = "ignored_dashes_and_blanks", .input = typical, .output = typical_output,
       .exit_code = 0, .arguments = {"-", "--", "x y"},
       .left_out = {.dos = dos_command_tail_has_no_quotes}},
      {.name = "full_device_is_a_write_fault", .input = typical, .output = "", .exit_code = 160,
       .handles = Handles::full_output_device, .left_out = {.dos = dos_has_no_full_device}},
      {.name = "closed_output_pipe_is_a_write_fault", .input = typical, .output = "",
       .exit_code = 160, .handles = Handles::closed_output_pipe,
       .left_out = {.dos = dos_has_no_pipes}},
      {.name = "closed_standard_input_is_an_invalid_handle", .input = "",
       .output = plain_output({read_error(6)}), .exit_code = 6, .handles = Handles::closed_input,
       .left_out = {.web = node_reopens_closed_handles}},
      // A handle that takes no read: as unusable as a closed one.
      {.name = "directory_as_standard_input_is_an_invalid_handle", .input = "",
       .output = plain_output({read_error(6)}), .exit_code = 6, .handles = Handles::directory_input,
       .left_out = {.dos = dos_cannot_redirect_from_a_directory}},
      {.name = "endless_input_ends_at_once", .input = "",
       .output = plain_output({"", "1111", "1111", "1111", "1111", ""}) + verdicts_of(symmetric),
       .exit_code = 0, .handles = Handles::endless_input, .left_out = {.dos = dos_has_no_pipes}},
  };
}

// The terminal's forms of the keys that are not typed characters.
std::uint8_t scan_of(char character) {
  static constexpr struct {
    char character;
    std::uint8_t scan;
  } scans[] = {
      {'1', 0x02},  {'2', 0x03},    {'3', 0x04}, {'4', 0x05}, {'5', 0x06}, {'6', 0x07},  {'7', 0x08},
      {'8', 0x09},  {'9', 0x0A},    {'0', 0x0B}, {'-', 0x0C}, {'+', 0x0D}, {'q', 0x10},  {'w', 0x11},
      {'e', 0x12},  {'r', 0x13},    {'t', 0x14}, {'y', 0x15}, {'u', 0x16}, {'i', 0x17},  {'o', 0x18},
      {'p', 0x19},  {'a', 0x1E},    {'s', 0x1F}, {'d', 0x20}, {'f', 0x21}, {'g', 0x22},  {'h', 0x23},
      {'j', 0x24},  {'k', 0x25},    {'l', 0x26}, {'z', 0x2C}, {'x', 0x2D}, {'c', 0x2E},  {'v', 0x2F},
      {'b', 0x30},  {'n', 0x31},    {'m', 0x32}, {' ', 0x39}, {'$', 0x05}, {'\r', 0x1C}, {'\t', 0x0F},
      {'\b', 0x0E}, {'\x1b', 0x01},
  };
  char lower = character;
  if (lower >= 'A' && lower <= 'Z') lower = static_cast<char>(lower - 'A' + 'a');
  for (const auto& entry : scans)
    if (entry.character == lower) return entry.scan;
  return 0;
}

}  // namespace

Key key_of(char character) {
  const auto code = static_cast<std::uint8_t>(character);
  if (code >= 1 && code <= 26 && character != '\r' && character != '\t' && character != '\b') {
    return {std::string(1, character), code, scan_of(static_cast<char>('a' + code - 1))};
  }
  return {std::string(1, character), code, scan_of(character)};
}

std::vector<Key> typed(const std::string& characters) {
  std::vector<Key> keys;
  for (const char c : characters) keys.push_back(key_of(c));
  return keys;
}

namespace {

const Key backspace{"\x7f", 8, 0x0E};
const Key escape{"\x1b", 27, 0x01};
const Key f1{"\x1bOP", 0, 0x3B};
const Key cursor_left{"\x1b[D", 0, 0x4B};
const Key cursor_up{"\x1b[A", 0, 0x48};
const Key tab{"\t", 9, 0x0F};
const Key enter{"\r", 13, 0x1C};
const Key ctrl_a = key_of('\x01');
const Key ctrl_d = key_of('\x04');
const Key ctrl_f = key_of('\x06');
const Key ctrl_s = key_of('\x13');
const Key ctrl_z = key_of('\x1a');
// On the PC, Ctrl-C is a key with code 3 and Ctrl-Enter one with code 10 (Ctrl-Break is the
// break key); a terminal makes its Ctrl-C the break key and its LF an Enter, so it is given no
// such key.
const Key pc_ctrl_c{"", 3, 0x2E};
const Key pc_ctrl_enter{"", 10, 0x1C};

std::vector<Key> join(const std::vector<std::vector<Key>>& parts) {
  std::vector<Key> keys;
  for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

std::vector<Key> typical_lines(const std::string& line_end) {
  std::vector<Key> keys;
  for (const std::string& row : dialogue::typical_rows()) {
    const std::vector<Key> line = typed(row);
    keys.insert(keys.end(), line.begin(), line.end());
    if (line_end == "\r") keys.push_back(enter);
    if (line_end == "\n") keys.push_back({"\n", 13, 0x1C});
    if (line_end == "\r\n") keys.push_back({"\r\n", 13, 0x1C});
  }
  return keys;
}

// Sixteen numbers on lines of their own, each followed by an empty line.
std::vector<Key> numbers_one_per_line_with_blank_lines() {
  std::vector<Key> keys;
  for (int k = 1; k <= 16; ++k) {
    const auto line = typed(std::to_string(k % 3) + "\r\r");
    keys.insert(keys.end(), line.begin(), line.end());
  }
  return keys;
}

std::vector<Key> numbers_without_the_final_key() {
  std::vector<Key> keys = numbers_one_per_line_with_blank_lines();
  keys.pop_back();
  return keys;
}

std::vector<Key> lines(const std::vector<std::string>& rows) {
  std::vector<Key> keys;
  for (const std::string& row : rows) {
    const std::vector<Key> line = typed(row + "\r");
    keys.insert(keys.end(), line.begin(), line.end());
  }
  return keys;
}

// Blank rows, then these.
std::vector<std::string> blank_rows(std::size_t count, const std::vector<std::string>& rows) {
  std::vector<std::string> all(count);
  all.insert(all.end(), rows.begin(), rows.end());
  return all;
}

// The typical session's screen with more rows in place of the cursor's empty one.
std::vector<std::string> typical_screen_then(const std::vector<std::string>& more) {
  std::vector<std::string> rows = dialogue::typical_screen();
  rows.pop_back();
  rows.insert(rows.end(), more.begin(), more.end());
  return rows;
}

std::vector<Key> zeros(int count) {
  std::string line;
  for (int k = 0; k < count; ++k) line += k == 0 ? "0" : " 0";
  return typed(line + "\r");
}

std::vector<std::vector<Key>> typical_lines_one_by_one() {
  std::vector<std::vector<Key>> groups;
  for (const std::string& row : dialogue::typical_rows()) groups.push_back(typed(row + "\r"));
  return groups;
}

std::vector<std::vector<Key>> then(std::vector<std::vector<Key>> groups,
                                   const std::vector<std::vector<Key>>& more) {
  groups.insert(groups.end(), more.begin(), more.end());
  return groups;
}

std::vector<ConsoleCase> make_console_cases() {
  const std::vector<std::string> typical_screen = dialogue::typical_screen();
  const std::string error_106 = read_error(106);
  return {
      {"typical_session", then(typical_lines_one_by_one(), {typed(" ")}), typical_screen, 14, 0, 0},
      {"pasted_rows_cr", {typical_lines("\r"), typed(" ")}, typical_screen, 14, 0, 0},
      {.name = "pasted_rows_lf", .groups = {typical_lines("\n"), typed(" ")},
       .screen = typical_screen, .cursor_row = 14, .cursor_column = 0, .exit_code = 0,
       .left_out = {.windows = wine_takes_line_feeds}},
      {.name = "pasted_rows_crlf", .groups = {typical_lines("\r\n"), typed(" ")},
       .screen = typical_screen, .cursor_row = 14, .cursor_column = 0, .exit_code = 0,
       .left_out = {.windows = wine_takes_line_feeds}},
      // An Esc at the end of what arrives at once is the Esc key: the line typed before it goes.
      {"pasted_row_ending_in_an_escape",
       {join({typed("9 9 9 9"), {escape}}), typical_lines("\r"), typed(" ")}, typical_screen, 14, 0,
       0},
      // A Ctrl-C among the keys that arrive at once is the break key, as a terminal takes it
      // whether typed or pasted: the keys behind it are dropped.
      {.name = "pasted_ctrl_c_is_the_break_key",
       .groups = {typed("1 2 3 4\r"), typed("\x03 6 7\r")}, .screen = {prompt, "1 2 3 4", "^C"},
       .cursor_row = 3, .cursor_column = 0, .exit_code = 255,
       .left_out = {.windows = console_ctrl_c_comes_apart, .dos = dos_has_no_paste}},
      {"final_key_f1", then(typical_lines_one_by_one(), {{f1}}), typical_screen, 14, 0, 0},
      {"final_key_cursor_up", then(typical_lines_one_by_one(), {{cursor_up}}), typical_screen, 14,
       0, 0},
      {"final_key_esc_alone", then(typical_lines_one_by_one(), {{escape}}), typical_screen, 14, 0,
       0},
      {"malformed_entry", {typed("1 2 x 4\r")}, {prompt, "1 2 x 4", error_106}, 3, 0, 106},
      // The error line goes out through DOS at the cursor, past the bottom row.
      {"malformed_entry_on_the_bottom_row",
       {typed(std::string(30, '\r') + "1 2 3 4 5 6 7 8 9 1x\r")},
       blank_rows(22, {"1 2 3 4 5 6 7 8 9 1x", error_106}), 24, 0, 106},
      {"sixteen_on_one_line", {typed("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\r"), typed("q")},
       {prompt, "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16", "", "1234", "5678", "9101112",
        "13141516", "", differs_at_first, differs_at_first, differs_at_first},
       11, 0, 0, false, 40},
      {"one_number_per_line",
       {lines({"1", "0", "0", "0", "0", "1", "0", "0", "0", "0", "1", "0", "0", "0", "0", "1"}),
        typed("q")},
       {prompt, "1", "0", "0", "0", "0", "1", "0", "0", "0", "0", "1", "0", "0", "0", "0", "1", "",
        "1000", "0100", "0010", "0001", "", symmetric, symmetric, symmetric},
       26, 0, 0, false, 40},
      {"an_empty_line_is_skipped",
       {lines({"1 2 3 4", "", "2 5 6 7", "3 6 8 9", "4 7 9 10"}), typed("q")},
       {prompt, "1 2 3 4", "", "2 5 6 7", "3 6 8 9", "4 7 9 10", "", "1234", "2567", "3689",
        "47910", "", symmetric, symmetric, symmetric},
       15, 0, 0, false, 40},
      // Every Enter on an empty line moves down a row: 36 rows in all, so the screen scrolls.
      {"session_that_scrolls", {numbers_one_per_line_with_blank_lines()},
       {"0", "", "1", "", "2", "", "0", "", "1", "", "2", "", "0", "", "1", "", "1201", "2012",
        "0120", "1201", "", symmetric, symmetric, symmetric},
       24, 0, 0},
      // The window's size at the start is the display's: lines wrap at 20 columns and the screen
      // scrolls at 10 rows.
      {"small_display_wraps_and_scrolls", then(typical_lines_one_by_one(), {typed(" ")}),
       {"", "1234", "2567", "3689", "47910", "", symmetric, symmetric, symmetric}, 9, 0, 0, false,
       10, 20},
      {"long_line_wraps",
       {typed(std::string(70, ' ') + "1 2 3 4 2 5 6 7 3 6 8 9 4 7 9 10\r"), typed("x")},
       {prompt, std::string(70, ' ') + "1 2 3 4 2", "5 6 7 3 6 8 9 4 7 9 10", "", "1234", "2567",
        "3689", "47910", "", symmetric, symmetric, symmetric},
       12, 0, 0},
      // 130 characters on the bottom row: the editor keeps 126, the screen scrolls as they wrap.
      {"full_line_on_the_bottom_row",
       {join({typed(std::string(24, '\r') + "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16" +
                   std::string(92, ' ')),
              {backspace},
              typed("\r ")})},
       blank_rows(13, {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16", "", "", "1234", "5678", "9101112",
                       "13141516", "", differs_at_first, differs_at_first, differs_at_first}),
       24, 0, 0},
      // 85 characters wrap onto the next row; Backspace deletes back to the row's first column
      // and no further, as the cursor never leaves the window's left column.
      {"backspace_across_a_wrapped_line",
       {join({typed(std::string(77, ' ') + "1 2 3 4"),
              {backspace, backspace, backspace, backspace, backspace, backspace},
              typed(" 2 3 4\r2 5 6 7\r3 6 8 9\r4 7 9 10\r ")})},
       {prompt, std::string(77, ' ') + "1 2", " 2 3 4", "2 5 6 7", "3 6 8 9", "4 7 9 10", "",
        "1234", "2567", "3689", "47910", "", symmetric, symmetric, symmetric},
       15, 0, 0},
      // The line editor's keys among typed characters: Backspace, Ctrl-F, Esc, Ctrl-S, Ctrl-D,
      // Tab, F1, a cursor key, Ctrl-Z and Ctrl-A.
      {.name = "editing_keys_with_recall",
       .groups = {join({typed("1 2 3 44"), {backspace}, typed("\r"), {ctrl_f, escape}}),
                  join({typed("2 5 6 77"), {ctrl_s}, typed("\r"), {ctrl_d, ctrl_d}, typed("x"),
                        {backspace, tab, f1, cursor_left}, typed("6 8 9"), {ctrl_z}, typed("\r"),
                        typed("4 7 9 10 11"), {ctrl_a}, typed("4 7 9 10\r"), {f1}})},
       .screen = {prompt, "1 2 3 4", "2 5 6 7", "2 6 8 9", "4 7 9 10", "", "1234", "2567", "2689",
                  "47910", "", symmetric, differs_at_first, symmetric},
       .cursor_row = 14, .cursor_column = 0, .exit_code = 0,
       .left_out = {.windows = wine_takes_ctrl_z}},
      // Ctrl-F recalls the previous line, Backspace takes its last character back, Esc deletes a
      // line, Ctrl-D recalls one character; cursor and function keys are passed over.
      {"recall_then_erase_and_passed_over_keys",
       {typed("1 2 3 4\r"), {ctrl_f, backspace}, typed("9\r"), join({typed("7 7"), {escape}}),
        join({{ctrl_d, ctrl_d, cursor_up, f1}, typed(" 5\r")}), zeros(13), typed("q")},
       {prompt, "1 2 3 4", "1 2 3 9", "7  5", "0 0 0 0 0 0 0 0 0 0 0 0 0", "", "1234", "1239",
        "7500", "0000", "", differs_at_first, differs_at_first, differs_at_first},
       14, 0, 0},
      // A character of the PC's upper half: typed as UTF-8 at a terminal, as its code (Alt and
      // the keypad) at the PC; an entry that is not a number.
      {"character_of_the_upper_half", {{{"\xc3\xa9", 0x82, 0}, enter}},
       {prompt, "\xc3\xa9", error_106}, 3, 0, 106},
      // The PC's Ctrl-C and Ctrl-Enter while typing are keys the editor ignores, and Ctrl-C ends
      // the final wait like any key; a terminal gives no key for them (its Ctrl-C is the break
      // key, its LF an Enter), so it is given a space for the final one.
      {"ctrl_c_and_ctrl_enter_are_ordinary_keys",
       {join({typed("1 2 3 4"), {pc_ctrl_c, pc_ctrl_enter}, typed("\r2 5 6 7\r3 6 8 9\r4 7 9 10\r"),
              {{" ", 3, 0x2E}}})},
       typical_screen, 14, 0, 0},
      // The break key while a line is typed: "^C" behind the typed characters, exit code 255.
      {"break_while_typing", {typed("1 2 3 4\r2 5")}, {prompt, "1 2 3 4", "2 5^C"}, 3, 0, 255,
       true},
      {"break_on_the_first_row", {typed("12 3")}, {prompt, "12 3^C"}, 2, 0, 255, true},
      {"break_in_the_final_wait", {typical_lines("\r")}, typical_screen_then({"^C"}), 15, 0, 255,
       true},
      // Nothing typed ahead: the break key comes while the program waits for its first key.
      {"break_at_the_first_prompt", {}, {prompt, "^C"}, 2, 0, 255, true},
      // The last Enter makes the screen scroll as the verdicts are written, which takes a while
      // on a display that is written between retraces; the break key comes in the wait after.
      {"break_in_the_final_wait_after_scrolling", {numbers_without_the_final_key()},
       {"", "1", "", "2", "", "0", "", "1", "", "2", "", "0", "", "1", "", "1201", "2012", "0120",
        "1201", "", symmetric, symmetric, symmetric, "^C"},
       24, 0, 255, true},
  };
}

}  // namespace

const char* build_name(Build build) {
#define HARNESS_NAME_OF(name, line_end, manual) \
  if (build == Build::name) return #name;
  HARNESS_BUILDS(HARNESS_NAME_OF)
#undef HARNESS_NAME_OF
  return "";
}

const char* left_out_reason(const LeftOut& left_out, Build build) {
#define HARNESS_REASON_OF(name, line_end, manual) \
  if (build == Build::name) return left_out.name;
  HARNESS_BUILDS(HARNESS_REASON_OF)
#undef HARNESS_REASON_OF
  return nullptr;
}

const char* handles_name(Handles handles) {
  switch (handles) {
    case Handles::ordinary: return "ordinary";
    case Handles::full_output_device: return "full_output_device";
    case Handles::closed_output_pipe: return "closed_output_pipe";
    case Handles::closed_input: return "closed_input";
    case Handles::endless_input: return "endless_input";
    case Handles::directory_input: return "directory_input";
  }
  return "";
}

const std::vector<PlainCase>& plain_cases(Build build) {
  static const std::vector<std::vector<PlainCase>> cases = [] {
    std::vector<std::vector<PlainCase>> tables;
    for (const Build each : all_builds) tables.push_back(make_plain_cases(each));
    return tables;
  }();
  return cases[static_cast<std::size_t>(build)];
}

const std::vector<ConsoleCase>& console_cases() {
  static const std::vector<ConsoleCase> cases = make_console_cases();
  return cases;
}

std::vector<Key> all_keys(const ConsoleCase& c) {
  return join(c.groups);
}

std::string terminal_bytes(const std::vector<Key>& group) {
  std::string bytes;
  for (const Key& key : group) bytes += key.terminal;
  return bytes;
}

}  // namespace harness::cases
