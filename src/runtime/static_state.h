// The system's variables that have no initial value. They all lie in one section of static
// storage, which the run-time start sets to zero before anything reads them.
#pragma once

// Marks a variable as one of them: `SYMCHECK_ZEROED_AT_START TextStream std_input;`
#define SYMCHECK_ZEROED_AT_START __attribute__((section("symcheck_state")))

namespace symcheck {

void zero_static_state();

}  // namespace symcheck
