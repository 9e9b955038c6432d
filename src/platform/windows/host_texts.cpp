#include "platform/host_texts.h"

namespace symcheck {

// Windows ends its lines with CR LF; the download holds README.txt beside the program.
const char host_line_end[] = "\r\n";
const char host_manual[] = "README.txt";

}  // namespace symcheck
