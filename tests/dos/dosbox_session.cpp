// One dosbox launch per suite, headless, in a folder of the DOS build.
#include "dosbox_session.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <thread>

#include "platform/pc/cp437.h"

namespace dos_tests {

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::seconds launch_timeout{60};
constexpr const char* programs[] = {"SYMCHECK.COM", "HANDLERS.COM", "KEYS.COM",     "KEYLEFT.COM",
                                    "SCREEN.COM",   "HOG.COM",      "BREAKER.COM",  "VECTORS.COM",
                                    "VIDMODE.COM",  "TICKS.COM",    "ATHANDLE.COM", "CARELESS.COM"};

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The emulator's settings: a 386 at full speed, no sound, the folder as C:, the batch file, and
// the end of the emulator when it is done.
std::string configuration(const std::string& folder, const std::string& machine) {
  std::ostringstream conf;
  conf << "[sdl]\noutput=surface\n"
       << "[dosbox]\nmachine=" << machine << "\nmemsize=16\n"
       << "[cpu]\ncore=normal\ncputype=386\ncycles=max\n"
       << "[mixer]\nnosound=true\n[speaker]\npcspeaker=false\ntandy=off\n"
       << "[autoexec]\nmount c \"" << folder << "\"\nc:\ncall RUN.BAT\nexit\n";
  return conf.str();
}

// The scan codes of the PC keyboard's main block, by ASCII character.
struct ScanEntry {
  char character;
  std::uint8_t scan;
};
constexpr ScanEntry scan_codes[] = {
    {'1', 0x02},  {'2', 0x03},    {'3', 0x04}, {'4', 0x05}, {'5', 0x06}, {'6', 0x07},  {'7', 0x08},
    {'8', 0x09},  {'9', 0x0A},    {'0', 0x0B}, {'-', 0x0C}, {'+', 0x0D}, {'q', 0x10},  {'w', 0x11},
    {'e', 0x12},  {'r', 0x13},    {'t', 0x14}, {'y', 0x15}, {'u', 0x16}, {'i', 0x17},  {'o', 0x18},
    {'p', 0x19},  {'a', 0x1E},    {'s', 0x1F}, {'d', 0x20}, {'f', 0x21}, {'g', 0x22},  {'h', 0x23},
    {'j', 0x24},  {'k', 0x25},    {'l', 0x26}, {'z', 0x2C}, {'x', 0x2D}, {'c', 0x2E},  {'v', 0x2F},
    {'b', 0x30},  {'n', 0x31},    {'m', 0x32}, {' ', 0x39}, {'$', 0x05}, {'\r', 0x1C}, {'\t', 0x0F},
    {'\b', 0x0E}, {'\x1b', 0x01},
};

std::uint8_t scan_of(char character) {
  char lower = character;
  if (lower >= 'A' && lower <= 'Z') lower = static_cast<char>(lower - 'A' + 'a');
  for (const ScanEntry& entry : scan_codes) {
    if (entry.character == lower) return entry.scan;
  }
  return 0;
}

}  // namespace

std::string dos_build_dir() {
  return DOS_BUILD_DIR;
}

KeyWord key_of(char character) {
  const auto code = static_cast<std::uint8_t>(character);
  if (code >= 1 && code <= 26 && character != '\r' && character != '\t' && character != '\b') {
    return {code, scan_of(static_cast<char>('a' + code - 1))};  // Ctrl and a letter
  }
  return {code, scan_of(character)};
}

KeyWord extended_key(std::uint8_t scan) {
  return {0, scan};
}

DosboxSession::DosboxSession(const std::string& name, const std::string& machine)
    : folder_((fs::path(dos_build_dir()) / "tests" / name).string()), machine_(machine) {
  fs::remove_all(folder_);
  fs::create_directories(fs::path(folder_) / "drive");
  for (const char* program : programs) {
    const fs::path from = fs::path(dos_build_dir()) / program;
    if (fs::exists(from)) fs::copy_file(from, fs::path(folder_) / "drive" / program);
  }
  batch_.push_back("@echo off");
}

void DosboxSession::add_file(const std::string& dos_name, const std::string& bytes) {
  write_file(fs::path(folder_) / "drive" / dos_name, bytes);
}

void DosboxSession::add_keys(const std::string& dos_name, const std::vector<KeyWord>& keys) {
  std::string bytes;
  for (const KeyWord& key : keys) {
    bytes.push_back(static_cast<char>(key.character));
    bytes.push_back(static_cast<char>(key.scan));
  }
  add_file(dos_name, bytes);
}

void DosboxSession::command(const std::string& line) {
  batch_.push_back(line);
}

void DosboxSession::record_exit_code(const std::string& dos_name) {
  for (int code = 0; code < 256; ++code) {
    std::string line = "if errorlevel " + std::to_string(code);
    if (code < 255) line += " if not errorlevel " + std::to_string(code + 1);
    batch_.push_back(line + " echo " + std::to_string(code) + ">>" + dos_name);
  }
}

bool DosboxSession::run() {
  std::string batch;
  for (const std::string& line : batch_) batch += line + "\r\n";
  batch += "exit\r\n";
  add_file("RUN.BAT", batch);
  const fs::path conf = fs::path(folder_) / "dosbox.conf";
  write_file(conf, configuration((fs::path(folder_) / "drive").string(), machine_));

  const pid_t child = fork();
  if (child == 0) {
    // Headless, and with a home of its own, so the emulator keeps nothing of the user's.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("HOME", folder_.c_str(), 1);
    const std::string log = (fs::path(folder_) / "dosbox.log").string();
    freopen(log.c_str(), "w", stdout);
    freopen(log.c_str(), "a", stderr);
    freopen("/dev/null", "r", stdin);
    execlp("dosbox", "dosbox", "-conf", conf.c_str(), "-noconsole", static_cast<char*>(nullptr));
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + launch_timeout;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool DosboxSession::has_file(const std::string& dos_name) const {
  return fs::exists(fs::path(folder_) / "drive" / dos_name);
}

std::string DosboxSession::file(const std::string& dos_name) const {
  return read_file(fs::path(folder_) / "drive" / dos_name);
}

int DosboxSession::exit_code(const std::string& dos_name) const {
  if (!has_file(dos_name)) return -1;
  const std::string text = file(dos_name);
  if (text.empty() || text.find_first_not_of("0123456789\r\n") != std::string::npos) return -1;
  // Exactly one line: a second one would mean two codes matched.
  if (text.find('\n') != text.size() - 1) return -1;
  return std::atoi(text.c_str());
}

DosScreen parse_screen(const std::string& dump) {
  DosScreen screen;
  if (dump.size() < 2) return screen;
  const int columns = static_cast<std::uint8_t>(dump[0]);
  const int rows = static_cast<std::uint8_t>(dump[1]);
  const std::size_t cells = static_cast<std::size_t>(columns) * rows;
  if (dump.size() != 2 + 2 * cells + 3) return screen;
  for (int row = 0; row < rows; ++row) {
    std::string text;
    for (int column = 0; column < columns; ++column) {
      const std::size_t cell = 2 + 2 * (static_cast<std::size_t>(row) * columns + column);
      const symcheck::Utf8Glyph glyph =
          symcheck::cp437_glyph(static_cast<std::uint8_t>(dump[cell]));
      text.append(glyph.bytes, glyph.length);
      screen.attributes.push_back(static_cast<std::uint8_t>(dump[cell + 1]));
    }
    text.erase(text.find_last_not_of(' ') + 1);
    screen.rows.push_back(text);
  }
  const std::size_t tail = 2 + 2 * cells;
  screen.columns = columns;
  screen.cursor_column = static_cast<std::uint8_t>(dump[tail]);
  screen.cursor_row = static_cast<std::uint8_t>(dump[tail + 1]);
  screen.mode = static_cast<std::uint8_t>(dump[tail + 2]);
  return screen;
}

long map_symbol(const std::string& map_path, const std::string& symbol) {
  std::ifstream in(map_path);
  const std::regex line_form("^\\s+0x([0-9a-fA-F]+)\\s+" + symbol + "\\s*$");
  std::string line;
  std::smatch match;
  while (std::getline(in, line)) {
    if (std::regex_match(line, match, line_form)) return std::stol(match[1], nullptr, 16);
  }
  return -1;
}

}  // namespace dos_tests
