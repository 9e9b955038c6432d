// The BIOS keyboard services (keyboard_bios.h) over a keyboard buffer, for the hosted forms. A
// form posts the key words its machine gives; the services take them out in order. In plain mode
// there is no keyboard: a read gives Enter at once and no key ever waits.
#pragma once

#include "platform/keyboard_bios.h"
#include "platform/pc/key_buffer.h"

namespace symcheck {

// Each hook may be null: the form has nothing to do there.
struct KeyboardHooks {
  // At every look at the keyboard, first: acts on the events the form has recorded.
  void (*at_each_look)();
  // The buffer is empty and a read is about to wait: the screen is brought up to date, so that
  // what is asked for is shown. The line editor's echo of a typed key goes to the screen here.
  void (*before_wait)();
  // Waits until the machine gives something (a key, an event, a time passed) and posts what it
  // gave; it may post nothing.
  void (*wait)();
  // Posts what the machine has given already, without waiting.
  void (*look)();
};

// An empty buffer, and the hooks from now on.
void keyboard_services_start(const KeyboardHooks& hooks);
// Places a key word in the buffer, as a keystroke does; a full buffer drops it.
void keyboard_post(KeyWord key);
// The key words the buffer has room for.
int keyboard_room();
// The key words waiting, oldest first.
const KeyBuffer& keyboard_buffer();

// The host's break key (the terminal's or console's Ctrl-C, the page's break key), whichever way
// the form learnt of it. With the program's handler in vector 1Bh it is a Ctrl-Break as the
// keyboard services raise it: that handler runs, and the key word 0/0 is left in the buffer.
// Otherwise DOS notices a Ctrl-C, through vector 23h.
void press_break_key();

// Whether a key that a form decoded from its host's characters (a terminal's bytes, a keyboard
// protocol's report, a paste) is the host's break key: a Ctrl-C among them is, as the terminal's
// own Ctrl-C would be had it come as a signal.
bool is_break_key(KeyWord decoded);

}  // namespace symcheck
