// Runs the whole program, or any part of it that ends the process, against the in-memory
// platform, and gives the exit code that reached DOS.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/memory/dos_controls.h"

namespace symcheck::testing {

// The exit code of body's run, or nothing when body returned without ending the process.
template <typename Body>
std::optional<std::uint8_t> exit_code_of(Body body) {
  try {
    body();
  } catch (const ProcessExit& exit) {
    return exit.code;
  }
  return std::nullopt;
}

// The program's start-up as the program itself composes it, then the dialogue; the exit code of
// the run, or nothing if it never ended the process.
std::optional<std::uint8_t> run_program();

}  // namespace symcheck::testing
