// HANDLERS scenario: the run-time started as the program starts it, then one real interrupt for
// one of its handlers. The scenario is the first letter of the command tail:
//   D  a divide fault             (ends with 200 and the fault's place)
//   I  interrupt 3Fh              (ends with 208 and the far return location below its frame)
//   C  two critical errors raised on a stack that is not the program's; writes what each call
//      got back, ends with 0
//   B  Ctrl-Break, interrupt 1Bh, in console mode (the next hand-over of output stops with 255)
//   T  the Ctrl-C interrupt, 23h, that DOS raises (ends with 255, nothing written)
//   K  the critical errors of C raised on the caller's stack, as DOS raises them
//   N  a Ctrl-Break raised by a keyboard service on a stack of its own, whose handler waits on
//      that service again and meets a second one: writes where the second handler ran and
//      whether the first one's frame and each service's FS came through, ends with 0
//   L  a Ctrl-Break raised on a stack of the raiser's own outside any interrupt call, whose
//      handler raises a second one the same way: writes whether the second handler ran and the
//      first one's frame came through, ends with 0
//   R  a vector set as the run-time sets one, and the registers that compiled code keeps
//      across the call, which are written with the direction flag when they came back changed
//   F  a Ctrl-Break and the critical errors of K raised with the direction flag set, as they
//      come in the middle of a backward copy: writes whether each handler ran as it would with
//      the flag clear and the flag came back set, ends with 0
//   W  a write of nothing on standard output, which the parent may have closed before the run:
//      ends with the DOS error code that the write gave, 0 when it succeeded
#include <cstdint>
#include <cstring>

#include "console/console_device.h"
#include "platform/dos_services.h"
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
std::uint16_t handlers_critical_error(std::uint16_t ax, std::uint16_t code, std::uint16_t* flags,
                                      std::uint32_t on_another_stack, std::uint32_t backwards);
std::uint32_t handlers_raise_1b_backwards();
void handlers_keyboard_service();
void handlers_raise_1b_on_own_stack();
std::uint32_t handlers_vector_service_keeps(std::uint32_t number, std::uint32_t offset,
                                            std::uint32_t segment);
void real_mode_set_vector(std::uint8_t number, std::uint16_t offset, std::uint16_t segment);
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

void write_line(const std::uint8_t* text, std::uint8_t length) {
  write_text(text, length);
  write_line_end(std_output);
  check_io(0);
}

constexpr std::uint16_t direction_flag = 0x0400;

// "AX=4000 DI=000A -> CF=1 AX=00A0": the failing call, and what the program got back from it;
// raised backwards, the direction flag it got back too ("CF=1 DF=1").
void critical_error_case(std::uint16_t ax, std::uint16_t code, bool on_another_stack,
                         bool backwards) {
  static constexpr std::uint8_t ax_label[] = "AX=";
  static constexpr std::uint8_t di_label[] = " DI=";
  static constexpr std::uint8_t carry_label[] = " -> CF=";
  static constexpr std::uint8_t direction_label[] = " DF=";
  static constexpr std::uint8_t result_label[] = " AX=";
  std::uint16_t flags = 0;
  const std::uint16_t result =
      handlers_critical_error(ax, code, &flags, on_another_stack, backwards);
  write_text(ax_label, 3);
  write_hex_word(ax);
  write_text(di_label, 4);
  write_hex_word(code);
  write_text(carry_label, 7);
  write_integer(std_output, flags & real_mode::carry_flag, 0);
  if (backwards) {
    write_text(direction_label, 4);
    write_integer(std_output, (flags & direction_flag) != 0 ? 1 : 0, 0);
  }
  write_text(result_label, 4);
  write_hex_word(result);
  write_line_end(std_output);
  check_io(0);
}

void critical_error_cases(bool on_another_stack, bool backwards) {
  critical_error_case(0x4000, 0x000A, on_another_stack, backwards);  // a write meets a write fault
  critical_error_case(0x0900, 0x0002, on_another_stack, backwards);  // the old interface: not ready
}

[[noreturn]] void critical_errors(bool on_another_stack) {
  critical_error_cases(on_another_stack, false);
  stop_program(0);
}

// Scenario N. The keyboard service's vector is the program's for the scenario only.
constexpr std::uint8_t keyboard_vector = 0x16;
constexpr std::uint8_t ctrl_break_vector = 0x1B;
constexpr std::uint16_t service_segment_distance = 0x1000;  // as handlers_keyboard_service has it
constexpr std::uint16_t bios_data_segment = 0x40;
constexpr std::uint16_t keyboard_flags = 0x17;

struct NestedBreaks {
  std::uint16_t bios_vector_offset;
  std::uint16_t bios_vector_segment;
  int depth;
  std::uintptr_t first_frame;
  bool first_frame_kept;
  bool inner_fs_kept;
};
NestedBreaks nested;

void give_back_keyboard_vector() {
  real_mode_set_vector(keyboard_vector, nested.bios_vector_offset, nested.bios_vector_segment);
}

// The service's FS came back as it put it there.
bool service_fs_kept() {
  const real_mode::Registers out = real_mode::interrupt_16h({});
  return out.ax == real_mode::code_segment() + service_segment_distance;
}

// A handler that reads far memory, as handlers do, and in its first call waits on the keyboard
// service again. The second call must run below the first one's frame: one that ran from the top
// of the stack again has written over it, so the run ends at once.
void nested_break_handler(InterruptFrame&) {
  volatile std::uint8_t marks[16];
  real_mode::far_read_byte(bios_data_segment, keyboard_flags);
  const auto frame = reinterpret_cast<std::uintptr_t>(&marks[0]);
  if (++nested.depth == 1) {
    nested.first_frame = frame;
    for (std::uint8_t k = 0; k < sizeof marks; ++k) marks[k] = k;
    nested.inner_fs_kept = service_fs_kept();
    nested.first_frame_kept = true;
    for (std::uint8_t k = 0; k < sizeof marks; ++k) {
      if (marks[k] != k) nested.first_frame_kept = false;
    }
  } else if (frame >= nested.first_frame) {
    static constexpr std::uint8_t restarted[] = "second handler over the first one's frame";
    give_back_keyboard_vector();
    write_line(restarted, sizeof restarted - 1);
    stop_program(1);
  }
  --nested.depth;
}

// "first frame: kept"
void write_verdict(const std::uint8_t* label, std::uint8_t length, bool kept) {
  static constexpr std::uint8_t yes[] = ": kept";
  static constexpr std::uint8_t no[] = ": lost";
  write_text(label, length);
  write_line(kept ? yes : no, sizeof yes - 1);
}

[[noreturn]] void nested_breaks() {
  static constexpr std::uint8_t frame_label[] = "first frame";
  static constexpr std::uint8_t outer_label[] = "FS after the first handler";
  static constexpr std::uint8_t inner_label[] = "FS after the second handler";
  const real_mode::Registers vector =
      real_mode::interrupt_21h({.ax = real_mode::word_of(0x35, keyboard_vector)});
  nested.bios_vector_offset = vector.bx;
  nested.bios_vector_segment = vector.es;
  dos_set_vector(ctrl_break_vector, nested_break_handler);
  real_mode_set_vector(keyboard_vector,
                       real_mode::offset_of(reinterpret_cast<const void*>(handlers_keyboard_service)),
                       real_mode::code_segment());
  const bool outer_fs_kept = service_fs_kept();
  give_back_keyboard_vector();
  write_verdict(frame_label, sizeof frame_label - 1, nested.first_frame_kept);
  write_verdict(outer_label, sizeof outer_label - 1, outer_fs_kept);
  write_verdict(inner_label, sizeof inner_label - 1, nested.inner_fs_kept);
  stop_program(0);
}

// Scenario L: nothing tells where the first handler's frame ends, so the second interrupt must
// be let go; one that is handled has run over or beside that frame, and the run ends at once.
struct LetGo {
  int calls;
  bool first_frame_kept;
};
LetGo let_go;

void let_go_handler(InterruptFrame&) {
  static constexpr std::uint8_t handled[] = "second handler: run";
  volatile std::uint8_t marks[16];
  if (++let_go.calls > 1) {
    write_line(handled, sizeof handled - 1);
    stop_program(1);
  }
  for (std::uint8_t k = 0; k < sizeof marks; ++k) marks[k] = k;
  handlers_raise_1b_on_own_stack();
  let_go.first_frame_kept = true;
  for (std::uint8_t k = 0; k < sizeof marks; ++k) {
    if (marks[k] != k) let_go.first_frame_kept = false;
  }
}

[[noreturn]] void second_interrupt_let_go() {
  static constexpr std::uint8_t frame_label[] = "first frame";
  static constexpr std::uint8_t not_run[] = "second handler: not run";
  dos_set_vector(ctrl_break_vector, let_go_handler);
  handlers_raise_1b_on_own_stack();
  write_verdict(frame_label, sizeof frame_label - 1, let_go.first_frame_kept);
  if (let_go.calls == 1) write_line(not_run, sizeof not_run - 1);
  stop_program(0);
}

// "kept: EBX ESI EDI EBP DF", or the ones of them that were changed.
[[noreturn]] void vector_service_registers() {
  static constexpr std::uint8_t kept[] = "kept:";
  static constexpr std::uint8_t changed[] = "changed:";
  struct Name {
    std::uint8_t text[5];
    std::uint8_t length;
  };
  static constexpr Name names[] = {{" EBX", 4}, {" ESI", 4}, {" EDI", 4}, {" EBP", 4}, {" DF", 3}};
  constexpr std::uint8_t user_vector = 0x60;
  const real_mode::Registers vector =
      real_mode::interrupt_21h({.ax = real_mode::word_of(0x35, user_vector)});
  const std::uint32_t changes = handlers_vector_service_keeps(user_vector, vector.bx, vector.es);
  if (changes == 0) {
    write_text(kept, sizeof kept - 1);
  } else {
    write_text(changed, sizeof changed - 1);
  }
  for (std::uint8_t k = 0; k < sizeof names / sizeof names[0]; ++k) {
    const bool is_changed = (changes >> k & 1) != 0;
    if (changes == 0 || is_changed) write_text(names[k].text, names[k].length);
  }
  write_line_end(std_output);
  check_io(0);
  stop_program(0);
}

// Scenario F. The handler copies as compiled code copies, with the string moves that the
// direction flag steers: the length is read at run time, so the copy is a real one.
constexpr std::uint8_t copied_pattern[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
volatile std::uint16_t copied_length = sizeof copied_pattern;

struct BackwardBreak {
  bool handled;
  bool copy_kept;
};
BackwardBreak backward_break;

void backward_break_handler(InterruptFrame&) {
  std::uint8_t copy[sizeof copied_pattern] = {};
  std::memcpy(copy, copied_pattern, copied_length);
  backward_break.copy_kept = true;
  for (std::uint8_t k = 0; k < sizeof copy; ++k) {
    if (copy[k] != copied_pattern[k]) backward_break.copy_kept = false;
  }
  backward_break.handled = true;
}

[[noreturn]] void interrupts_with_the_direction_flag_set() {
  static constexpr std::uint8_t handled_label[] = "Ctrl-Break handler";
  static constexpr std::uint8_t copy_label[] = "copy in the handler";
  static constexpr std::uint8_t flag_label[] = "direction flag after the interrupt";
  static constexpr std::uint8_t ran[] = ": run";
  static constexpr std::uint8_t not_run[] = ": not run";
  dos_set_vector(ctrl_break_vector, backward_break_handler);
  const bool flag_kept = handlers_raise_1b_backwards() == direction_flag;
  write_text(handled_label, sizeof handled_label - 1);
  if (backward_break.handled) {
    write_line(ran, sizeof ran - 1);
  } else {
    write_line(not_run, sizeof not_run - 1);
  }
  write_verdict(copy_label, sizeof copy_label - 1, backward_break.copy_kept);
  write_verdict(flag_label, sizeof flag_label - 1, flag_kept);
  critical_error_cases(false, true);
  stop_program(0);
}

// Scenario W: the write is the DOS form's own, as the standard-handle device makes it when it
// hands over an empty buffer.
[[noreturn]] void write_of_nothing() {
  constexpr std::uint16_t standard_output = 1;
  static constexpr std::uint8_t nothing[] = "";
  const DosResult result = dos_write(standard_output, nothing, 0);
  stop_program(result.carry ? result.value : 0);
}

}  // namespace

int main() {
  platform_enter();
  runtime_start();
  open_standard_streams();
  switch (scenario_letter()) {
    case 'D': handlers_divide_fault(); break;
    case 'I': handlers_raise_3f(); break;
    case 'C': critical_errors(true);
    case 'K': critical_errors(false);
    case 'N': nested_breaks();
    case 'L': second_interrupt_let_go();
    case 'R': vector_service_registers();
    case 'F': interrupts_with_the_direction_flag_set();
    case 'W': write_of_nothing();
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
