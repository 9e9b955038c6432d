// The locale's name read for its codeset, without asking the C library: a terminal is set up by
// the name the user chose, whether or not the locale is installed on this machine.
#include "platform/terminal/charset.h"

#include <cstdlib>

namespace symcheck {

namespace {

constexpr char codeset_mark = '.';
constexpr char modifier_mark = '@';
constexpr int codeset_room = 16;  // longer than any name of the sets below

// The codeset's name folded to lower-case letters and digits: ISO-8859-1, iso8859_1 and
// ISO88591 are all iso88591. A name without a '.' is taken whole, as the UTF-8 that some systems
// put in LC_CTYPE. Empty when the codeset is too long to be one of ours.
void folded_codeset(const char* name, char (&folded)[codeset_room]) {
  folded[0] = '\0';
  const char* mark = name;
  while (*mark != '\0' && *mark != codeset_mark) ++mark;
  if (*mark == codeset_mark) name = mark + 1;
  int length = 0;
  for (; *name != '\0' && *name != modifier_mark; ++name) {
    char c = *name;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const bool kept = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!kept) continue;
    if (length == codeset_room - 1) {
      folded[0] = '\0';
      return;
    }
    folded[length++] = c;
  }
  folded[length] = '\0';
}

bool same(const char* a, const char* b) {
  for (; *a != '\0' && *a == *b; ++a, ++b) {
  }
  return *a == *b;
}

struct CodesetName {
  const char* folded;
  Charset charset;
};

constexpr CodesetName codeset_names[] = {
    {"utf8", Charset::utf8}, {"iso88591", Charset::latin1}, {"latin1", Charset::latin1},
    {"l1", Charset::latin1}, {"cp819", Charset::latin1},
};

}  // namespace

Charset charset_of_locale(const char* name) {
  if (name == nullptr) return Charset::bytes;
  char folded[codeset_room];
  folded_codeset(name, folded);
  for (const CodesetName& codeset : codeset_names) {
    if (same(folded, codeset.folded)) return codeset.charset;
  }
  return Charset::bytes;
}

Charset charset_of_environment() {
  constexpr const char* variables[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  for (const char* variable : variables) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return charset_of_locale(value);
  }
  return Charset::bytes;
}

}  // namespace symcheck
