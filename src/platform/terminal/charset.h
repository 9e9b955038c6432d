// The character set of a terminal's bytes, as the locale names it: the presenter writes the PC's
// glyphs in UTF-8 where it is UTF-8 (and ASCII alone otherwise, '?' for the rest), and the key
// decoder reads typed characters in it.
#pragma once

#include <cstdint>

namespace symcheck {

enum class Charset : std::uint8_t {
  // ASCII, or a set that has no table here: a byte from 80h on is the character of that code,
  // so that whatever the terminal sends for a foreign letter is still a character.
  bytes,
  // ISO 8859-1: a byte is the Unicode character of the same number, typed as its code page 437
  // code where the code page has the glyph, else as the byte's own code as in bytes.
  latin1,
  utf8,
};

// The set of a locale name: UTF-8 where its codeset says so (C.UTF-8, de_DE.utf8@euro, or UTF-8
// alone), Latin-1 where it is ISO 8859-1 (fr_FR.ISO-8859-1, de_DE.iso88591, en_US.latin1), and
// bytes for C, POSIX, a name without a codeset and every other set. Null or empty is C.
Charset charset_of_locale(const char* name);

// The set of the locale that decides the character type: the first of LC_ALL, LC_CTYPE and LANG
// that is set and not empty.
Charset charset_of_environment();

}  // namespace symcheck
