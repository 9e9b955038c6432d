// Program start and the one stop sequence through which every run ends.
#include "runtime/start_stop.h"

#include "platform/process.h"
#include "platform/video_bios.h"
#include "runtime/io_error.h"
#include "runtime/run_errors.h"
#include "runtime/static_state.h"

namespace symcheck {

namespace {

constexpr FarPointer no_place = {0, 0};

StreamCloser stream_closer = nullptr;

void save_vectors() {
  for (int k = 0; k < saved_vector_count; ++k) saved_vectors[k] = dos_get_vector(vector_numbers[k]);
}

void install_handlers() {
  dos_set_vector(divide_fault_interrupt, divide_fault_handler);
  dos_set_vector(ctrl_c_interrupt, ctrl_c_handler);
  dos_set_vector(critical_error_interrupt, critical_error_handler);
  dos_set_vector(interrupt_3f, interrupt_3f_handler);
}

void restore_vectors() {
  for (int k = 0; k < saved_vector_count; ++k) dos_set_vector(vector_numbers[k], saved_vectors[k]);
}

void close_streams() {
  if (stream_closer != nullptr) stream_closer();
}

}  // namespace

// Saved at start and put back at the stop, in this order. The ones the system installs handlers
// in go by their one name (dos_services.h); the others are only saved and put back.
// clang-format off
const std::uint8_t vector_numbers[saved_vector_count] = {
    divide_fault_interrupt, 0x02, ctrl_break_interrupt, 0x21, ctrl_c_interrupt,
    critical_error_interrupt, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E,
    interrupt_3f, 0x75};
// clang-format on
SYMCHECK_ZEROED_AT_START InterruptHandler saved_vectors[saved_vector_count];

std::uint16_t psp_segment = 0;
std::uint16_t exit_code = 0;

void runtime_start() {
  stack_top = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  psp_segment = dos_psp_segment();
  zero_static_state();
  save_vectors();
  install_handlers();
}

void install_stream_closer(StreamCloser closer) {
  stream_closer = closer;
}

void stop_program(std::uint16_t code) {
  stop_sequence(code, no_place);
}

void ctrl_c_handler(InterruptFrame&) {
  stop_sequence(ctrl_c_exit_code, no_place);
}

// A closer may itself stop the program (a Ctrl-Break found while the last output goes to the
// screen); that inner stop runs this sequence from the top and ends the process, so the outer
// pass never gets past its close.
void stop_sequence(std::uint16_t code, FarPointer place) {
  enable_interrupts();
  exit_code = code;
  error_place = relative_place(place);
  const std::uint16_t io_error_before_close = io_error;
  close_streams();
  // A normal end whose last output could not be written must not report success.
  if (code == 0 && io_error_before_close == 0 && io_error != 0) exit_code = io_error;
  restore_vectors();
  if (error_place.segment != 0 || error_place.offset != 0) write_error_message();
  dos_terminate(static_cast<std::uint8_t>(exit_code));
}

}  // namespace symcheck
