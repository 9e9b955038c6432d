// Placeholder until this concern is built.
#include "platform/host/terminal_host.h"
namespace symcheck {
void terminal_take() {}
void terminal_give_back() {}
bool terminal_held() {
  return false;
}
}  // namespace symcheck
