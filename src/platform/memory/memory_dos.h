// Test controls of the in-memory DOS: handles backed by byte buffers, injected failures, and an
// exit that a test can observe.
#pragma once

#include <cstdint>

namespace symcheck {

// Thrown by dos_terminate in the in-memory platform.
struct ProcessExit {
  std::uint8_t code;
};

}  // namespace symcheck
