// Input records into key words.
#include "platform/windows/input.h"

namespace symcheck {

bool console_record_take(const ConsoleRecord& record, void (*post)(KeyWord key)) {
  if (record.kind == ConsoleRecordKind::buffer_size) return true;
  if (record.kind != ConsoleRecordKind::key) return false;
  KeyWord key{};
  if (!console_key_word(record.key, key)) return false;
  // A count of 0 is still the one press the record reports.
  const int presses = record.repeat_count > 0 ? record.repeat_count : 1;
  for (int press = 0; press < presses; ++press) post(key);
  return false;
}

}  // namespace symcheck
