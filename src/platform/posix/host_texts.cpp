#include "platform/host_texts.h"

namespace symcheck {

// A POSIX system ends its lines with LF, and the package installs the man page.
const char host_line_end[] = "\n";
const char host_manual[] = "symcheck(1)";

}  // namespace symcheck
