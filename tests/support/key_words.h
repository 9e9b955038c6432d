// Key words in tests: a pair that compares and prints, and the two ways to write one.
#pragma once

#include <sstream>
#include <string>

#include "harness/case_name.h"
#include "platform/keyboard_bios.h"

namespace symcheck::testing {

using harness::PrintTo;

struct Key {
  int character;
  int scan;
  bool operator==(const Key&) const = default;
};

inline std::string name_of(const Key& key) {
  std::ostringstream os;
  os << "{" << std::hex << key.character << "h, " << key.scan << "h}";
  return os.str();
}

inline Key key_of(const KeyWord& word) {
  return {word.character, word.scan};
}

// An extended key: character code 0 and the scan code.
inline Key ext(int scan) {
  return {0, scan};
}
inline Key ch(int character, int scan) {
  return {character, scan};
}

}  // namespace symcheck::testing
