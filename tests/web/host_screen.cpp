// The host build's screen for the page's tests: runs build/symcheck in a pseudo-terminal of the
// given size with libvterm as the terminal, types the steps read from standard input, and
// prints how the run ended and what the terminal shows.
//
//   host_screen ROWS COLUMNS < steps
// Steps, one a line: "type HEX" types the bytes, "settle MS" lets the output settle that long.
// Output: "exit N" (-1 when it did not end), "cursor ROW COLUMN", then "row TEXT" for each row,
// its trailing blanks removed.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "harness/pty_session.h"

namespace {

std::string from_hex(const std::string& hex) {
  std::string bytes;
  for (std::size_t k = 0; k + 1 < hex.size(); k += 2) {
    bytes.push_back(static_cast<char>(std::stoi(hex.substr(k, 2), nullptr, 16)));
  }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: host_screen ROWS COLUMNS < steps\n";
    return 2;
  }
  const int rows = std::stoi(argv[1]);
  const int columns = std::stoi(argv[2]);
  harness::PtySession session(rows, columns);
  if (!session.wait_for_text("Vvedite")) {
    std::cerr << "host_screen: no prompt\n";
    return 1;
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string verb;
    std::string argument;
    words >> verb >> argument;
    if (verb == "type") {
      session.type(from_hex(argument));
    } else if (verb == "settle") {
      session.settle(std::chrono::milliseconds(std::stoi(argument)));
    }
  }
  const harness::ExitStatus status = session.wait_exit(std::chrono::milliseconds(3000));
  session.settle();
  std::cout << "exit " << status.exit_code << "\n";
  const harness::ScreenCursor cursor = session.cursor();
  std::cout << "cursor " << cursor.row << " " << cursor.column << "\n";
  for (int row = 0; row < rows; ++row) std::cout << "row " << session.row(row) << "\n";
  return 0;
}
