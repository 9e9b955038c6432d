// The builds of the program a suite runs: the host build of this tree, and the Windows and DOS
// builds when the configuration was given them.
#pragma once

#include <string>

namespace harness {

// The host build's program (build/symcheck of this tree).
std::string host_program();

// The version the program reports, the project's.
std::string program_version();

// symcheck.exe of the Windows build given to the configuration, or "" when none was. (The suite's
// fixture, which starts it once under wine, fails when it is not there.)
std::string windows_program();

// The folder of the DOS build given to the configuration (SYMCHECK.COM and the suite's tools),
// or "" when none was.
std::string dos_build_dir();

}  // namespace harness
