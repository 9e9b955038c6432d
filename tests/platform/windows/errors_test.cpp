// The Win32 error codes reach the same DOS results as the POSIX errors they stand for.
#include "platform/windows/errors.h"

#include <gtest/gtest.h>

#include "platform/pc/dos_errors.h"

namespace symcheck {
namespace {

struct ErrorCase {
  const char* name;
  std::uint8_t function;
  std::uint32_t windows_error;
  bool disk_file;
  DosResult expected;
};

// The default vector 24h fails the call with the DOS error of its critical-error code.
constexpr DosResult write_fault = {true, 29};
constexpr DosResult read_fault = {true, 30};

class WindowsErrorDecision : public testing::TestWithParam<ErrorCase> {};

TEST_P(WindowsErrorDecision, GivesThisDosResult) {
  const ErrorCase& c = GetParam();
  const DosResult result = dos_result_of_host_failure(
      {c.function, errno_of_windows_error(c.windows_error), c.disk_file, 7});
  EXPECT_EQ(result.carry, c.expected.carry);
  EXPECT_EQ(result.value, c.expected.value);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowsErrorDecision,
    testing::Values(
        ErrorCase{"invalid_handle",
                  dos_function_read,
                  windows_error_invalid_handle,
                  false,
                  {true, dos_error_invalid_handle}},
        ErrorCase{"handle_that_takes_no_transfer",
                  dos_function_read,
                  windows_error_invalid_function,
                  true,
                  {true, dos_error_invalid_handle}},
        ErrorCase{"access_denied",
                  dos_function_write,
                  windows_error_access_denied,
                  true,
                  {true, dos_error_access_denied}},
        ErrorCase{"broken_pipe_on_write", dos_function_write, windows_error_broken_pipe, false,
                  write_fault},
        ErrorCase{"closing_pipe_on_write", dos_function_write, windows_error_no_data, false,
                  write_fault},
        ErrorCase{"device_write_fault", dos_function_write, windows_error_write_fault, false,
                  write_fault},
        ErrorCase{"device_read_fault", dos_function_read, windows_error_read_fault, false,
                  read_fault},
        ErrorCase{"device_not_ready_on_read", dos_function_read, windows_error_not_ready, false,
                  read_fault},
        // A full disk on a file is a short write of what fitted; on a device a write fault.
        ErrorCase{
            "disk_full_on_file", dos_function_write, windows_error_disk_full, true, {false, 7}},
        ErrorCase{"handle_disk_full_on_file",
                  dos_function_write,
                  windows_error_handle_disk_full,
                  true,
                  {false, 7}},
        ErrorCase{"disk_full_on_device", dos_function_write, windows_error_disk_full, false,
                  write_fault},
        ErrorCase{
            "unknown_code", dos_function_write, 1450, false, {true, dos_error_general_failure}},
        ErrorCase{"write_fault_code_on_close",
                  dos_function_close,
                  windows_error_write_fault,
                  false,
                  {true, dos_error_general_failure}}),
    [](const testing::TestParamInfo<ErrorCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace symcheck
