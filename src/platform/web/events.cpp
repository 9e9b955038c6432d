// The page's break key (Ctrl-C, Ctrl+Pause or its button). The page reports it while the program
// waits for input; it is acted on through the vector table at the next key read or DOS call, as
// the other forms act on theirs.
#include "platform/pc/keyboard_services.h"
#include "platform/web/host.h"

namespace symcheck {

namespace {

bool break_key_seen = false;
// Set while a dispatched vector runs: its handler makes DOS calls of its own.
bool dispatching = false;

}  // namespace

void web_note_break_key() {
  break_key_seen = true;
}

void web_dispatch_pending_events() {
  if (dispatching || !break_key_seen) return;
  dispatching = true;
  break_key_seen = false;
  press_break_key();
  dispatching = false;
}

}  // namespace symcheck

extern "C" __attribute__((export_name("web_break"))) void web_break() {
  symcheck::web_note_break_key();
}
