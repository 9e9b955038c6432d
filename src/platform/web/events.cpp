// The page's break key (Ctrl-C, Ctrl+Pause or its button). The page reports it while the program
// waits for input; it is acted on through the vector table at the next key read or DOS call, as
// the other forms act on theirs.
#include "platform/pc/host_events.h"
#include "platform/web/host.h"

namespace symcheck {

namespace {

bool break_key_seen = false;

bool take_break_key() {
  const bool seen = break_key_seen;
  break_key_seen = false;
  return seen;
}

// The page ends a run by no event of its own: it stops the program from outside.
bool take_end() {
  return false;
}

}  // namespace

const HostEvents host_events = {take_break_key, take_end, nullptr};

void web_note_break_key() {
  break_key_seen = true;
}

}  // namespace symcheck

extern "C" __attribute__((export_name("web_break"))) void web_break() {
  symcheck::web_note_break_key();
}
