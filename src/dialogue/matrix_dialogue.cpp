// Placeholder until this concern is built.
#include "dialogue/matrix_dialogue.h"
#include "runtime/start_stop.h"
namespace symcheck {
Matrix matrix;
void run_dialogue() { stop_program(0); }
CountedString symmetry_verdict(const Matrix&, int) { return {}; }
}  // namespace symcheck
