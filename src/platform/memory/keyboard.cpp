// The in-memory keyboard: the test's script fed into the keyboard buffer, a key word whenever the
// BIOS keyboard services find the buffer empty.
#include "platform/memory/keyboard_controls.h"

#include <deque>

#include "platform/dos_services.h"
#include "platform/pc/default_vectors.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/keyboard_services.h"
#include "platform/pc/vector_table.h"

namespace symcheck {

namespace {

constexpr KeyWord ctrl_break_key = {0, 0};

struct ScriptEntry {
  bool ctrl_break;  // a Ctrl-Break rather than a key
  KeyWord key;
};

struct MemoryKeyboard {
  std::deque<ScriptEntry> script;
  unsigned keys_fed = 0;  // into the keyboard buffer
  unsigned breaks_raised = 0;
};

MemoryKeyboard keyboard;

unsigned keys_read() {
  return keyboard.keys_fed - static_cast<unsigned>(keyboard_buffer().count);
}

// Ctrl-Breaks that the keys taken so far have reached happen now, each leaving its key word.
void raise_breaks_reached() {
  while (!keyboard.script.empty() && keyboard.script.front().ctrl_break) {
    keyboard.script.front() = {false, ctrl_break_key};
    ++keyboard.breaks_raised;
    call_vector(ctrl_break_interrupt);
  }
}

// The buffer is empty whenever the services call here, so the script's next key is the one they
// take next, and a Ctrl-Break behind it waits until it has been taken.
void feed_next_key() {
  keyboard_post(keyboard.script.front().key);
  keyboard.script.pop_front();
  ++keyboard.keys_fed;
}

// The script holds what the PC's keyboard stores: the services pass over the keystrokes that only
// the enhanced keyboard has, as function 00h does, and so reach the Ctrl-Breaks behind them.
void reach_next_key() {
  for (;;) {
    raise_breaks_reached();
    if (keyboard.script.empty() || !enhanced_only(keyboard.script.front().key)) return;
    keyboard.script.pop_front();
  }
}

void look_at_script() {
  reach_next_key();
  if (!keyboard.script.empty()) feed_next_key();
}

void wait_for_script() {
  reach_next_key();
  if (keyboard.script.empty()) throw KeyScriptExhausted{keys_read()};
  feed_next_key();
}

constexpr KeyboardHooks hooks = {nullptr, nullptr, wait_for_script, look_at_script};

// Before main, so that a test's first key read is served from its script.
[[maybe_unused]] const bool started = (keyboard_services_start(hooks), true);

}  // namespace

void memory_keyboard_reset() {
  keyboard = MemoryKeyboard{};
  keyboard_services_start(hooks);
}

void memory_keyboard_append(const std::vector<KeyWord>& keys) {
  for (const KeyWord key : keys) keyboard.script.push_back({false, key});
}

void memory_keyboard_type(std::string_view characters) {
  for (const char character : characters) {
    keyboard.script.push_back({false, key_word_of_character(static_cast<std::uint8_t>(character))});
  }
}

void memory_keyboard_append_break() {
  keyboard.script.push_back({true, {}});
}

std::vector<KeyWord> memory_keyboard_rest() {
  std::vector<KeyWord> rest;
  const KeyBuffer& waiting = keyboard_buffer();
  for (int k = 0; k < waiting.count; ++k) {
    rest.push_back(waiting.keys[(waiting.first + k) % key_buffer_size]);
  }
  for (const ScriptEntry& entry : keyboard.script) {
    if (!entry.ctrl_break) rest.push_back(entry.key);
  }
  return rest;
}

unsigned memory_keyboard_keys_read() {
  return keys_read();
}

unsigned memory_keyboard_breaks_raised() {
  return keyboard.breaks_raised;
}

}  // namespace symcheck
