// The handlers of the vector table before the program installs its own.
#include "platform/pc/default_vectors.h"

#include "platform/pc/dos_errors.h"
#include "platform/process.h"

namespace symcheck {

namespace {

// DOS numbers its extended errors for the critical-error codes from 19 (write-protected) on.
constexpr std::uint16_t first_critical_dos_error = 19;
constexpr std::uint16_t critical_code_mask = 0x00FF;
constexpr std::uint16_t divide_fault_offset = 0xFFFF;
constexpr std::uint16_t first_code_segment_paragraphs = 0x10;

void divide_overflow_end(InterruptFrame&) {
  dos_terminate(divide_overflow_exit_code);
}

void ctrl_c_end(InterruptFrame&) {
  dos_terminate(ctrl_c_exit_code);
}

// Takes the critical-error code from the low byte of di and fails the call with the matching DOS
// error: di 1302h gives 19 + 2 = 21. The caller sees it as carry set with the error in ax.
void fail_the_call(InterruptFrame& frame) {
  frame.ax = static_cast<std::uint16_t>(first_critical_dos_error + (frame.di & critical_code_mask));
  frame.carry = true;
}

void ignore_interrupt(InterruptFrame&) {}

}  // namespace

InterruptHandler platform_default_vector(std::uint8_t number) {
  switch (number) {
    case divide_fault_interrupt: return divide_overflow_end;
    case ctrl_c_interrupt: return ctrl_c_end;
    case critical_error_interrupt: return fail_the_call;
    default: return ignore_interrupt;
  }
}

void raise_divide_fault() {
  InterruptFrame frame{};
  frame.return_place.offset = divide_fault_offset;
  frame.return_place.segment =
      static_cast<std::uint16_t>(dos_psp_segment() + first_code_segment_paragraphs);
  dos_get_vector(divide_fault_interrupt)(frame);
}

}  // namespace symcheck
