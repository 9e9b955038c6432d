// The keyboard buffer of the hosted forms: key words in the order they were typed, read one at a
// time by the BIOS keyboard services.
#pragma once

#include "platform/keyboard_bios.h"

namespace symcheck {

inline constexpr int key_buffer_size = 32;

struct KeyBuffer {
  KeyWord keys[key_buffer_size];
  int first;  // the oldest key word
  int count;  // key words waiting
};

inline int key_buffer_room(const KeyBuffer& buffer) {
  return key_buffer_size - buffer.count;
}

// A full buffer drops the key, as the PC's does.
inline void key_buffer_post(KeyBuffer& buffer, KeyWord key) {
  if (buffer.count == key_buffer_size) return;
  buffer.keys[(buffer.first + buffer.count) % key_buffer_size] = key;
  ++buffer.count;
}

inline KeyWord key_buffer_take(KeyBuffer& buffer) {
  const KeyWord key = buffer.keys[buffer.first];
  buffer.first = (buffer.first + 1) % key_buffer_size;
  --buffer.count;
  return key;
}

}  // namespace symcheck
