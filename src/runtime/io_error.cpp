// The process-wide pending I/O error.
#include "runtime/io_error.h"

namespace symcheck {

std::uint16_t io_error = 0;

}  // namespace symcheck
