// The host's conventions for the program's own texts, the answers to --help and --version. The
// dialogue's bytes are not among them: those are the DOS program's wherever it runs.
#pragma once

namespace symcheck {

// How a line of text ends on the host: LF on POSIX, CR LF on DOS and Windows.
extern const char host_line_end[];

// Where the whole description is, as the download holds it beside the program: the man page
// where there is one, otherwise the read-me.
extern const char host_manual[];

}  // namespace symcheck
