// The process-wide pending I/O error: 0 when none, otherwise the code of the failure last
// recorded. Stream operations set it and never clear it; check_io reads it behind every statement.
#pragma once

#include <cstdint>

namespace symcheck {

extern std::uint16_t io_error;

}  // namespace symcheck
