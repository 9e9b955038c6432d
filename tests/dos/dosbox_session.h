// One launch of the dosbox PC emulator for a whole suite: the suite's files go into a folder of
// their own, mounted as drive C:, with a generated batch file that runs every case in turn; the
// emulator runs headless, and the files the cases left are read back afterwards.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace dos_tests {

// The DOS build's folder, with SYMCHECK.COM and the tools the suites use.
std::string dos_build_dir();

// A DOS key word: the character code and the PC scan code, as interrupt 16h gives them.
struct KeyWord {
  std::uint8_t character;
  std::uint8_t scan;
};
// The key word of a typed character as the PC's keyboard gives it: printable ASCII, Enter, Tab,
// Backspace, Esc and the Ctrl letters.
KeyWord key_of(char character);
// An extended key: character code 0 and the scan code.
KeyWord extended_key(std::uint8_t scan);

class DosboxSession {
 public:
  // The folder build-dos/tests/<name>, emptied, with the programs copied in. The machine is
  // dosbox's: svga_s3 (VGA), cga, hercules (monochrome, mode 7), ...
  explicit DosboxSession(const std::string& name, const std::string& machine = "svga_s3");

  void add_file(const std::string& dos_name, const std::string& bytes);
  void add_keys(const std::string& dos_name, const std::vector<KeyWord>& keys);
  // A line of the batch file.
  void command(const std::string& line);
  // The lines that record the exit code of the command before them in the file: one line per
  // code, `if errorlevel N if not errorlevel N+1 echo N>>FILE`, so the file holds the code.
  void record_exit_code(const std::string& dos_name);

  // Runs the batch file in one launch; false when the emulator did not end in time.
  bool run();

  // A file the run left, or nothing when it is not there.
  bool has_file(const std::string& dos_name) const;
  std::string file(const std::string& dos_name) const;
  // The exit code recorded by record_exit_code, or -1.
  int exit_code(const std::string& dos_name) const;

  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  std::string machine_;
  std::vector<std::string> batch_;
};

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
