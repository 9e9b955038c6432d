// A program for the end-to-end tests: it starts as symcheck does, reads one integer and divides
// 100 by it, so that an entry of 0 is a real divide fault, met by the run-time's vector 00h.
#include <cstdint>

#include "console/console_device.h"
#include "platform/process.h"
#include "runtime/start_stop.h"
#include "streams/formatted_io.h"
#include "streams/standard_handle_device.h"
#include "streams/text_stream.h"

namespace {

volatile std::int32_t dividend = 100;
constexpr std::uint8_t question[] = "100 / ";

// The division itself, without the checks of a sanitizing build, which would stop before it.
__attribute__((noinline, no_sanitize("undefined"))) std::int32_t hundred_by(std::int32_t divisor) {
  return dividend / divisor;
}

}  // namespace

int main() {
  using namespace symcheck;
  platform_enter();
  runtime_start();
  open_standard_streams();
  if (platform_console_mode()) console_start();
  write_string(std_output, {question, sizeof question - 1}, 0);
  end_statement(std_output);
  const std::int32_t divisor = read_integer(std_input);
  end_statement(std_input);
  write_integer(std_output, hundred_by(divisor), 0);
  write_line_end(std_output);
  end_statement(std_output);
  stop_program(0);
}
