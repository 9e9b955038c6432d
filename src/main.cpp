// The program: the run-time start, the console start when there is a terminal, the dialogue.
#include "console/console_device.h"
#include "dialogue/matrix_dialogue.h"
#include "platform/process.h"
#include "runtime/start_stop.h"
#include "streams/standard_handle_device.h"

int main() {
  using namespace symcheck;
  platform_enter();
  runtime_start();
  open_standard_streams();
  if (platform_console_mode()) console_start();
  run_dialogue();
}
