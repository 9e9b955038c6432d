// Placeholder until this concern is built.
#include "platform/cp437.h"
namespace symcheck {
Utf8Glyph cp437_glyph(std::uint8_t code) { return {{static_cast<char>(code), 0, 0, 0}, 1}; }
int cp437_from_unicode(std::uint32_t code_point) { return code_point < 128 ? static_cast<int>(code_point) : -1; }
}  // namespace symcheck
