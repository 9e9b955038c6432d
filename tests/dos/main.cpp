// The DOS suites' program: `dos_tests --launch` makes every emulator launch (the suites'
// fixture); otherwise it runs the tests, which read what the launches left.
#include <gtest/gtest.h>

#include <cstring>

#include "dosbox_session.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--launch") == 0) {
    return dos_tests::make_every_launch() ? 0 : 1;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
