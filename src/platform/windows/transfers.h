// What a ReadFile or WriteFile on a DOS handle comes to, decided over the plain values the call
// gives: the DOS result the program sees, or a call to make again once the control event that
// cut it short has been acted on. The Windows form's DOS services make the calls; the host build
// compiles this too, for its tests.
#pragma once

#include <cstdint>

#include "platform/dos_services.h"

namespace symcheck {

// One ReadFile or WriteFile as it came back.
struct TransferReport {
  bool succeeded;         // the call's result
  std::uint32_t bytes;    // the count it reports
  std::uint32_t error;    // GetLastError() after it, cleared before the call
  bool console;           // the handle is a console's
  bool disk_file;         // the handle is a file on a disk (FILE_TYPE_DISK)
  bool break_seen;        // a Ctrl-C or Ctrl-Break was recorded while the call was under way
};

struct TransferVerdict {
  bool again;        // act on the pending events, then make the same call again
  DosResult result;  // otherwise what the DOS function gives
};

TransferVerdict windows_read_verdict(const TransferReport& report);
TransferVerdict windows_write_verdict(const TransferReport& report);

// The order in which a transfer that may block is made, so that no break key is lost: marked
// first, so that from then on the control handler acts on an event itself, then the events that
// came before the mark are acted on, then the call. Checked first and marked after, an event
// between the two would find no transfer to act for and wait behind a read that never ends.
template <typename Events, typename Call>
auto transfer_with_events(Events& events, Call call) {
  events.transfer_begin();
  events.dispatch_pending();
  const auto result = call();
  events.transfer_end();
  return result;
}

}  // namespace symcheck
