// The DOS services on Win32: the DOS standard handles are the process's standard handles, the
// results of ReadFile and WriteFile are decided in transfers.cpp (failures mapped as on POSIX
// through the GetLastError table), and the control handler's events are dispatched at the calls
// where DOS notices Ctrl-C.
#include <windows.h>

#include "platform/dos_services.h"
#include "platform/pc/dos_errors.h"
#include "platform/pc/host_events.h"
#include "platform/pc/hosted_dos.h"
#include "platform/windows/errors.h"
#include "platform/windows/host.h"
#include "platform/windows/transfers.h"

namespace symcheck {

static_assert(windows_error_invalid_function == ERROR_INVALID_FUNCTION);
static_assert(windows_error_access_denied == ERROR_ACCESS_DENIED);
static_assert(windows_error_invalid_handle == ERROR_INVALID_HANDLE);
static_assert(windows_error_write_protect == ERROR_WRITE_PROTECT);
static_assert(windows_error_bad_unit == ERROR_BAD_UNIT);
static_assert(windows_error_not_ready == ERROR_NOT_READY);
static_assert(windows_error_crc == ERROR_CRC);
static_assert(windows_error_write_fault == ERROR_WRITE_FAULT);
static_assert(windows_error_read_fault == ERROR_READ_FAULT);
static_assert(windows_error_gen_failure == ERROR_GEN_FAILURE);
static_assert(windows_error_sharing_violation == ERROR_SHARING_VIOLATION);
static_assert(windows_error_lock_violation == ERROR_LOCK_VIOLATION);
static_assert(windows_error_handle_disk_full == ERROR_HANDLE_DISK_FULL);
static_assert(windows_error_disk_full == ERROR_DISK_FULL);
static_assert(windows_error_broken_pipe == ERROR_BROKEN_PIPE);
static_assert(windows_error_no_data == ERROR_NO_DATA);
static_assert(windows_error_pipe_not_connected == ERROR_PIPE_NOT_CONNECTED);
static_assert(windows_error_operation_aborted == ERROR_OPERATION_ABORTED);
static_assert(windows_error_device_not_connected == ERROR_DEVICE_NOT_CONNECTED);

namespace {

constexpr std::uint16_t standard_output = 1;

// A handle that cannot be examined counts as a device, as on POSIX.
bool is_disk_file(HANDLE handle) {
  return handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_DISK;
}

DosResult failure_of(std::uint8_t function, HANDLE handle, DWORD error) {
  return dos_result_of_host_failure(
      {function, errno_of_windows_error(error), is_disk_file(handle), 0});
}

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

// The control events around a transfer, in the order transfer_with_events makes them.
struct TransferEvents {
  std::uint32_t break_keys_at_begin = 0;
  bool break_seen = false;
  void transfer_begin() { break_keys_at_begin = windows_transfer_begin(); }
  void dispatch_pending() { dispatch_host_events(); }
  void transfer_end() { break_seen = windows_transfer_end(break_keys_at_begin); }
};

// One ReadFile or WriteFile on the handle, as the verdicts take it.
template <typename Call>
TransferReport transfer_once(HANDLE file, Call call) {
  TransferEvents events;
  TransferReport report = transfer_with_events(events, [&] {
    DWORD moved = 0;
    SetLastError(ERROR_SUCCESS);
    const bool succeeded = call(moved) != 0;
    const DWORD error = GetLastError();
    return TransferReport{succeeded, moved, error, false, false, false};
  });
  report.console = is_console(file);
  report.disk_file = is_disk_file(file);
  report.break_seen = events.break_seen;
  return report;
}

void write_byte_without_events(std::uint8_t byte) {
  const HANDLE handle = windows_handle(standard_output);
  if (handle == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(handle, &byte, 1, &written, nullptr);
}

}  // namespace

DosResult dos_read(std::uint16_t handle, std::uint8_t* buffer, std::uint16_t count) {
  for (;;) {
    const HANDLE file = windows_handle(handle);
    if (file == INVALID_HANDLE_VALUE) {
      dispatch_host_events();
      return failure_of(dos_function_read, file, ERROR_INVALID_HANDLE);
    }
    const TransferVerdict verdict = windows_read_verdict(transfer_once(
        file, [&](DWORD& got) { return ReadFile(file, buffer, count, &got, nullptr); }));
    if (!verdict.again) return verdict.result;
    windows_await_control_event();
  }
}

DosResult dos_write(std::uint16_t handle, const std::uint8_t* bytes, std::uint16_t count) {
  for (;;) {
    const HANDLE file = windows_handle(handle);
    if (file == INVALID_HANDLE_VALUE) {
      dispatch_host_events();
      return failure_of(dos_function_write, file, ERROR_INVALID_HANDLE);
    }
    // A write of no bytes changes nothing: on a pipe WriteFile would send the reader an empty
    // read, which it takes for the end of its input.
    if (count == 0) {
      dispatch_host_events();
      return {false, 0};
    }
    const TransferVerdict verdict = windows_write_verdict(transfer_once(
        file, [&](DWORD& written) { return WriteFile(file, bytes, count, &written, nullptr); }));
    if (!verdict.again) return verdict.result;
    windows_await_control_event();
  }
}

DosResult dos_close(std::uint16_t handle) {
  dispatch_host_events();
  const HANDLE file = windows_handle(handle);
  if (file == INVALID_HANDLE_VALUE) {
    return failure_of(dos_function_close, file, ERROR_INVALID_HANDLE);
  }
  windows_forget_handle(handle);
  if (CloseHandle(file)) return {false, 0};
  return failure_of(dos_function_close, file, GetLastError());
}

// No Ctrl-C test here, as in DOS: the run-time error line is written whole, after the console's
// modes are given back, so that it goes through the console's own line handling.
void dos_direct_console_output(std::uint8_t character) {
  windows_display_flush();
  windows_console_give_back();
  write_byte_without_events(character);
}

namespace {

bool is_file(std::uint16_t handle) {
  return is_disk_file(windows_handle(handle));
}

void before_end() {
  windows_display_flush();
  windows_console_give_back();
}

void end_process(std::uint8_t code) {
  ExitProcess(code);
}

}  // namespace

const HostedDos hosted_dos = {is_file, before_end, end_process};

}  // namespace symcheck
