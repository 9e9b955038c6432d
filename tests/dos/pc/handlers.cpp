// HANDLERS scenario: the run-time started as the program starts it, then one real interrupt for
// one of its handlers. The scenario is the first letter of the command tail:
//   D  a divide fault             (ends with 200 and the fault's place)
//   I  interrupt 3Fh              (ends with 208 and the far return location below its frame)
//   C  two critical errors raised as DOS raises them; writes what each call got back, ends with 0
//   B  Ctrl-Break, interrupt 1Bh, in console mode (the next hand-over of output stops with 255)
//   T  the Ctrl-C interrupt, 23h, that DOS raises (ends with 255, nothing written)
#include <cstdint>

#include "console/console_device.h"
#include "platform/dos.h"
#include "platform/dos/real_mode.h"
#include "platform/process.h"
#include "runtime/run_errors.h"
#include "runtime/start_stop.h"
#include "streams/formatted_io.h"
#include "streams/standard_handle_device.h"
#include "streams/text_stream.h"

extern "C" {
void handlers_divide_fault();
void handlers_raise_3f();
void handlers_raise_1b();
void handlers_raise_23();
std::uint16_t handlers_critical_error(std::uint16_t ax, std::uint16_t code, std::uint16_t* flags);
}

namespace {

using namespace symcheck;

constexpr std::uint16_t command_tail = 0x81;
constexpr std::uint16_t scenario_unknown_exit = 99;

std::uint8_t scenario_letter() {
  for (std::uint16_t offset = command_tail;; ++offset) {
    const std::uint8_t character = real_mode::far_read_byte(dos_psp_segment(), offset);
    if (character != ' ') return character;
  }
}

void write_text(const std::uint8_t* text, std::uint8_t length) {
  write_string(std_output, {text, length}, 0);
}

void write_hex_word(std::uint16_t word) {
  std::uint8_t digits[4];
  for (int k = 0; k < 4; ++k) {
    const int digit = (word >> (12 - 4 * k)) & 0xF;
    digits[k] = static_cast<std::uint8_t>(digit < 10 ? '0' + digit : 'A' + digit - 10);
  }
  write_text(digits, 4);
}

// "AX=4000 DI=000A -> CF=1 AX=00A0": the failing call, and what the program got back from it.
void critical_error_case(std::uint16_t ax, std::uint16_t code) {
  static constexpr std::uint8_t ax_label[] = "AX=";
  static constexpr std::uint8_t di_label[] = " DI=";
  static constexpr std::uint8_t carry_label[] = " -> CF=";
  static constexpr std::uint8_t result_label[] = " AX=";
  std::uint16_t flags = 0;
  const std::uint16_t result = handlers_critical_error(ax, code, &flags);
  write_text(ax_label, 3);
  write_hex_word(ax);
  write_text(di_label, 4);
  write_hex_word(code);
  write_text(carry_label, 7);
  write_integer(std_output, flags & real_mode::carry_flag, 0);
  write_text(result_label, 4);
  write_hex_word(result);
  write_line_end(std_output);
  check_io(0);
}

}  // namespace

int main() {
  platform_enter();
  runtime_start();
  open_standard_streams();
  switch (scenario_letter()) {
    case 'D': handlers_divide_fault(); break;
    case 'I': handlers_raise_3f(); break;
    case 'C':
      critical_error_case(0x4000, 0x000A);  // a write meets a write fault
      critical_error_case(0x0900, 0x0002);  // a function of the old interface: drive not ready
      stop_program(0);
    case 'B': {
      static constexpr std::uint8_t line[] = "typed";
      console_start();
      handlers_raise_1b();
      write_text(line, 5);
      write_line_end(std_output);
      break;
    }
    case 'T': handlers_raise_23(); break;
    default: break;
  }
  stop_program(scenario_unknown_exit);
}
