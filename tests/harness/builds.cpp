// The programs' paths, as the configuration gave them.
#include "harness/builds.h"

namespace harness {

std::string host_program() {
  return SYMCHECK_HOST_PROGRAM;
}

std::string program_version() {
  return SYMCHECK_VERSION;
}

std::string windows_program() {
  return SYMCHECK_WINDOWS_PROGRAM;
}

std::string dos_build_dir() {
  const std::string program = SYMCHECK_DOS_PROGRAM;
  const std::size_t slash = program.rfind('/');
  return slash == std::string::npos ? std::string() : program.substr(0, slash);
}

}  // namespace harness
