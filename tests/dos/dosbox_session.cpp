// One dosbox launch per suite, headless, in a folder of the test build.
#include "dosbox_session.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>

#include "harness/builds.h"
#include "harness/cp437_chart.h"
#include "harness/process.h"
#include "harness/screen.h"

namespace dos_tests {

namespace fs = std::filesystem;

namespace {

constexpr double launch_timeout_seconds = 120;
constexpr unsigned most_launches_at_once = 4;
constexpr const char* programs[] = {"SYMCHECK.COM", "HANDLERS.COM", "KEYS.COM",     "KEYLEFT.COM",
                                    "SCREEN.COM",   "HOG.COM",      "BREAKER.COM",  "VECTORS.COM",
                                    "VIDMODE.COM",  "TICKS.COM",    "ATHANDLE.COM", "CLOSED.COM",
                                    "CARELESS.COM"};
constexpr const char* fingerprint_file = "LAUNCHED";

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

std::vector<std::function<bool()>>& launches() {
  static std::vector<std::function<bool()>> registered;
  return registered;
}

}  // namespace

std::string dos_build_dir() {
  return harness::dos_build_dir();
}

KeyWord key_of(char character) {
  return key_word(harness::cases::key_of(character));
}

KeyWord key_word(const harness::cases::Key& key) {
  return {key.character, key.scan};
}

DosboxSession::DosboxSession(const std::string& name, const std::string& machine)
    : folder_((fs::path(DOS_SESSIONS_DIR) / name).string()), machine_(machine) {
  batch_.push_back("@echo off");
}

void DosboxSession::add_file(const std::string& dos_name, const std::string& bytes) {
  files_.emplace_back(dos_name, bytes);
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

std::string DosboxSession::batch() const {
  std::string text;
  for (const std::string& line : batch_) text += line + "\r\n";
  return text + "exit\r\n";
}

// What makes two launches the same: the machine, the batch, the files and the programs' sizes and
// times, hashed.
std::string DosboxSession::fingerprint() const {
  std::string all = machine_ + '\n' + batch();
  for (const auto& [name, bytes] : files_) all += name + '\n' + bytes;
  for (const char* program : programs) {
    const fs::path from = fs::path(dos_build_dir()) / program;
    std::error_code error;
    all += program + std::to_string(fs::file_size(from, error)) +
           std::to_string(fs::last_write_time(from, error).time_since_epoch().count());
  }
  return std::to_string(std::hash<std::string>{}(all));
}

bool DosboxSession::run() {
  const std::string made = harness::read_file((fs::path(folder_) / fingerprint_file).string());
  if (made == fingerprint() + " ok\n") return true;
  if (made == fingerprint() + " failed\n") return false;
  return launch();
}

bool DosboxSession::launch() {
  fs::remove_all(folder_);
  const fs::path drive = fs::path(folder_) / "drive";
  fs::create_directories(drive);
  for (const char* program : programs) {
    const fs::path from = fs::path(dos_build_dir()) / program;
    if (fs::exists(from)) fs::copy_file(from, drive / program);
  }
  for (const auto& [name, bytes] : files_) harness::write_file((drive / name).string(), bytes);
  harness::write_file((drive / "RUN.BAT").string(), batch());
  const std::string conf = (fs::path(folder_) / "dosbox.conf").string();
  harness::write_file(conf, configuration(drive.string(), machine_));

  // Headless, and with a home of its own, so the emulator keeps nothing of the user's.
  const harness::Program dosbox{
      .argv = {"/usr/bin/env", "dosbox", "-conf", conf, "-noconsole"},
      .environment = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "HOME=" + folder_}};
  const std::string log = (fs::path(folder_) / "dosbox.log").string();
  std::FILE* log_file = std::fopen(log.c_str(), "w");
  const pid_t child = harness::spawn(dosbox, harness::null_device, fileno(log_file), fileno(log_file));
  std::fclose(log_file);
  const harness::Ending ending = harness::wait_for_end(child, launch_timeout_seconds);
  const bool ok = harness::exited_with(ending, 0);
  harness::write_file((fs::path(folder_) / fingerprint_file).string(),
                      fingerprint() + (ok ? " ok\n" : " failed\n"));
  return ok;
}

bool DosboxSession::has_file(const std::string& dos_name) const {
  return fs::exists(fs::path(folder_) / "drive" / dos_name);
}

std::string DosboxSession::file(const std::string& dos_name) const {
  return harness::read_file((fs::path(folder_) / "drive" / dos_name).string());
}

int DosboxSession::exit_code(const std::string& dos_name) const {
  if (!has_file(dos_name)) return -1;
  const std::string text = file(dos_name);
  if (text.empty() || text.find_first_not_of("0123456789\r\n") != std::string::npos) return -1;
  // Exactly one line: a second one would mean two codes matched.
  if (text.find('\n') != text.size() - 1) return -1;
  return std::atoi(text.c_str());
}

bool register_launch(std::function<bool()> launch) {
  launches().push_back(std::move(launch));
  return true;
}

bool make_every_launch() {
  const fs::path program = fs::path(dos_build_dir()) / "SYMCHECK.COM";
  if (!fs::exists(program)) {
    std::fprintf(stderr, "%s is missing: make dos builds it\n", program.c_str());
    return false;
  }
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const unsigned at_once = std::min(cores, most_launches_at_once);
  std::mutex next_lock;
  std::size_t next = 0;
  bool all_ok = true;
  std::vector<std::thread> workers;
  for (unsigned k = 0; k < at_once; ++k) {
    workers.emplace_back([&] {
      while (true) {
        std::size_t mine = 0;
        {
          const std::lock_guard<std::mutex> hold(next_lock);
          if (next == launches().size()) return;
          mine = next++;
        }
        const bool ok = launches()[mine]();
        const std::lock_guard<std::mutex> hold(next_lock);
        all_ok = all_ok && ok;
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  return all_ok;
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
      harness::append_utf8(text, harness::cp437_shown(static_cast<std::uint8_t>(dump[cell])));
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
