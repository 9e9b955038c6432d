// Runs the whole program against the in-memory platform.
#include "support/program_harness.h"

#include "console/console_device.h"
#include "dialogue/matrix_dialogue.h"
#include "platform/process.h"
#include "runtime/start_stop.h"
#include "streams/standard_handle_device.h"

namespace symcheck::testing {

std::optional<std::uint8_t> run_program() {
  return exit_code_of([] {
    platform_enter();
    runtime_start();
    open_standard_streams();
    if (platform_console_mode()) console_start();
    run_dialogue();
  });
}

}  // namespace symcheck::testing
