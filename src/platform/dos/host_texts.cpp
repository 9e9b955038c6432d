#include "platform/host_texts.h"

namespace symcheck {

// DOS ends its lines with CR LF, and the download holds READ.ME beside the program.
const char host_line_end[] = "\r\n";
const char host_manual[] = "READ.ME";

}  // namespace symcheck
