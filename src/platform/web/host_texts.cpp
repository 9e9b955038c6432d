#include "platform/host_texts.h"

namespace symcheck {

// The node runner is run from a shell, mostly a POSIX one, whose lines end with LF; the download
// holds README.txt beside it. The page itself takes no command line.
const char host_line_end[] = "\n";
const char host_manual[] = "README.txt";

}  // namespace symcheck
