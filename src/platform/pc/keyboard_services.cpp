// The keyboard services of the hosted forms: the read loop over the keyboard buffer, with the
// form's hooks for its events, its screen and its wait.
#include "platform/pc/keyboard_services.h"

#include <cstdint>

#include "platform/pc/default_vectors.h"
#include "platform/pc/vector_table.h"
#include "platform/process.h"

namespace symcheck {
namespace {

constexpr KeyWord enter_key = {13, 0x1C};
constexpr KeyWord ctrl_break_key = {0, 0};
constexpr std::uint8_t ctrl_c_character = 3;

KeyBuffer buffer;
KeyboardHooks hooks;

void call(void (*hook)()) {
  if (hook != nullptr) hook();
}

}  // namespace

void keyboard_services_start(const KeyboardHooks& form_hooks) {
  buffer = KeyBuffer{};
  hooks = form_hooks;
}

void keyboard_post(KeyWord key) {
  key_buffer_post(buffer, key);
}

int keyboard_room() {
  return key_buffer_room(buffer);
}

const KeyBuffer& keyboard_buffer() {
  return buffer;
}

void press_break_key() {
  if (dos_get_vector(ctrl_break_interrupt) == platform_default_vector(ctrl_break_interrupt)) {
    call_vector(ctrl_c_interrupt);
    return;
  }
  call_vector(ctrl_break_interrupt);
  keyboard_post(ctrl_break_key);
}

bool is_break_key(KeyWord decoded) {
  return decoded.character == ctrl_c_character;
}

KeyWord bios_read_key() {
  for (;;) {
    call(hooks.at_each_look);
    if (!platform_console_mode()) return enter_key;
    if (buffer.count > 0) return key_buffer_take(buffer);
    call(hooks.before_wait);
    call(hooks.wait);
  }
}

bool bios_key_available() {
  call(hooks.at_each_look);
  if (!platform_console_mode()) return false;
  if (buffer.count == 0) call(hooks.look);
  return buffer.count > 0;
}

}  // namespace symcheck
