// Placeholder until this concern is built.
#include "runtime/run_errors.h"
#include "runtime/start_stop.h"
namespace symcheck {
FarPointer error_place;
std::uint16_t stack_floor;
void run_error(std::uint16_t number, FarPointer place) { stop_sequence(number, place); }
void check_io(std::uint16_t) {}
void stack_guard(std::uint16_t, std::uint16_t) {}
void write_error_message() {}
void divide_fault_handler(InterruptFrame&) {}
void interrupt_3f_handler(InterruptFrame&) {}
void critical_error_handler(InterruptFrame&) {}
}  // namespace symcheck
