// Placeholder until this concern is built.
#include "runtime/static_state.h"
namespace symcheck {
void zero_static_state() {}
}  // namespace symcheck
