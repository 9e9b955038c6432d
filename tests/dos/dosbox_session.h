// One launch of the dosbox PC emulator for a whole suite: the suite's files go into a folder of
// their own, mounted as drive C:, with a generated batch file that runs every case in turn; the
// emulator runs headless, and the files the cases left are read back afterwards.
//
// The launches are the suites' fixture: `dos_tests --launch` makes every registered launch at
// once, before ctest runs the tests, and a test then finds its launch made. A launch whose batch
// and files are not those of the fixture's (or that no fixture made) is made by the test itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "harness/cases.h"

namespace dos_tests {

// The DOS build's folder, with SYMCHECK.COM and the tools the suites use.
std::string dos_build_dir();

// A DOS key word: the character code and the PC scan code, as interrupt 16h gives them.
struct KeyWord {
  std::uint8_t character;
  std::uint8_t scan;
};
KeyWord key_of(char character);
KeyWord key_word(const harness::cases::Key& key);

class DosboxSession {
 public:
  // The folder <sessions>/<name>. The machine is dosbox's: svga_s3 (VGA), cga, hercules
  // (monochrome, mode 7), ...
  explicit DosboxSession(const std::string& name, const std::string& machine = "svga_s3");

  void add_file(const std::string& dos_name, const std::string& bytes);
  void add_keys(const std::string& dos_name, const std::vector<KeyWord>& keys);
  // A line of the batch file.
  void command(const std::string& line);
  // The lines that record the exit code of the command before them in the file: one line per
  // code, `if errorlevel N if not errorlevel N+1 echo N>>FILE`, so the file holds the code.
  void record_exit_code(const std::string& dos_name);

  // The launch's outcome, made now unless the fixture made this very launch; false when the
  // emulator did not end in time.
  bool run();

  // A file the run left, or nothing when it is not there.
  bool has_file(const std::string& dos_name) const;
  std::string file(const std::string& dos_name) const;
  // The exit code recorded by record_exit_code, or -1.
  int exit_code(const std::string& dos_name) const;

  const std::string& folder() const { return folder_; }

 private:
  std::string batch() const;
  std::string fingerprint() const;
  bool launch();

  std::string folder_;
  std::string machine_;
  std::vector<std::string> batch_;
  std::vector<std::pair<std::string, std::string>> files_;
};

// A suite's launch: a function that plans its session (or sessions) and runs them. Registered
// by the suite's file, so that the fixture can make every launch.
bool register_launch(std::function<bool()> launch);
// Makes every registered launch, several at a time; false when one failed.
bool make_every_launch();

// The screen that the SCREEN tool wrote: its cells, the cursor and the video mode.
struct DosScreen {
  int columns = 0;
  std::vector<std::string> rows;  // each row's glyphs in UTF-8, trailing blanks removed
  std::vector<std::uint8_t> attributes;
  int cursor_column = -1;
  int cursor_row = -1;
  int mode = -1;
};
DosScreen parse_screen(const std::string& dump);

// The address of a symbol in a DOS program's link map, or -1.
long map_symbol(const std::string& map_path, const std::string& symbol);

}  // namespace dos_tests
