// The read and write results of the Windows form: the end of the input, the calls a control
// event cut short, and failures through the mapping that every hosted form shares.
#include "platform/windows/transfers.h"

#include "platform/pc/dos_errors.h"
#include "platform/windows/errors.h"

namespace symcheck {

namespace {

constexpr TransferVerdict make_again() {
  return {true, {false, 0}};
}

TransferVerdict bytes_moved(std::uint32_t bytes) {
  return {false, {false, static_cast<std::uint16_t>(bytes)}};
}

TransferVerdict failed(std::uint8_t function, const TransferReport& report) {
  return {false, dos_result_of_host_failure(
                     {function, errno_of_windows_error(report.error), report.disk_file, 0})};
}

// A console read that Ctrl-C ends comes back with success and no bytes, and the error code of a
// cancelled call, before or after the control handler has recorded the key; a console's true end
// of input (Ctrl-Z) leaves no such code.
bool is_console_read_cut_short(const TransferReport& report) {
  return report.console && report.bytes == 0 &&
         (report.error == windows_error_operation_aborted || report.break_seen);
}

}  // namespace

TransferVerdict windows_read_verdict(const TransferReport& report) {
  if (report.succeeded) {
    if (is_console_read_cut_short(report)) return make_again();
    return bytes_moved(report.bytes);
  }
  // The writer of a pipe has closed its end: the end of the input, as a pipe's is on POSIX.
  if (report.error == windows_error_broken_pipe) return bytes_moved(0);
  if (report.error == windows_error_operation_aborted) return make_again();
  return failed(dos_function_read, report);
}

TransferVerdict windows_write_verdict(const TransferReport& report) {
  if (report.succeeded) return bytes_moved(report.bytes);
  if (report.error == windows_error_operation_aborted) return make_again();
  return failed(dos_function_write, report);
}

}  // namespace symcheck
