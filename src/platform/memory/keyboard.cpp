// The in-memory keyboard: BIOS key reads served from the test's script.
#include <deque>

#include "platform/dos.h"
#include "platform/terminal/key_decoder.h"
#include "platform/keyboard_bios.h"
#include "platform/memory/keyboard.h"
#include "platform/process.h"

namespace symcheck {

namespace {

constexpr std::uint8_t ctrl_break_vector = 0x1B;
constexpr KeyWord enter_key = {13, 0x1C};
constexpr KeyWord ctrl_break_key = {0, 0};

struct ScriptEntry {
  bool ctrl_break;  // a Ctrl-Break rather than a key
  KeyWord key;
};

struct MemoryKeyboard {
  std::deque<ScriptEntry> script;
  unsigned keys_read = 0;
  unsigned breaks_raised = 0;
};

MemoryKeyboard keyboard;

// Ctrl-Breaks that the keys taken so far have reached happen now, each leaving its key word.
void raise_breaks_reached() {
  while (!keyboard.script.empty() && keyboard.script.front().ctrl_break) {
    keyboard.script.front() = {false, ctrl_break_key};
    ++keyboard.breaks_raised;
    InterruptFrame frame{};
    dos_get_vector(ctrl_break_vector)(frame);
  }
}

}  // namespace

KeyWord bios_read_key() {
  if (!platform_console_mode()) return enter_key;
  raise_breaks_reached();
  if (keyboard.script.empty()) throw KeyScriptExhausted{keyboard.keys_read};
  const KeyWord key = keyboard.script.front().key;
  keyboard.script.pop_front();
  ++keyboard.keys_read;
  return key;
}

bool bios_key_available() {
  if (!platform_console_mode()) return false;
  raise_breaks_reached();
  return !keyboard.script.empty();
}

void memory_keyboard_reset() {
  keyboard = MemoryKeyboard{};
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
  for (const ScriptEntry& entry : keyboard.script) {
    if (!entry.ctrl_break) rest.push_back(entry.key);
  }
  return rest;
}

unsigned memory_keyboard_keys_read() {
  return keyboard.keys_read;
}

unsigned memory_keyboard_breaks_raised() {
  return keyboard.breaks_raised;
}

}  // namespace symcheck
