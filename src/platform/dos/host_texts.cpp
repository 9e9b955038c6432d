#include "platform/host_texts.h"

namespace symcheck {

// DOS ends its lines with CR LF, and the download holds READ.ME beside the program. The start
// hands the program no command line, so it never answers --help or --version; the texts are
// here for the one main that every form shares.
const char host_line_end[] = "\r\n";
const char host_manual[] = "READ.ME";

}  // namespace symcheck
