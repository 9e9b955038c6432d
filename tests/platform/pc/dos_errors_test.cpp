// The mapping of host failures to DOS results, with the platform's own critical-error handler and
// with one that handles critical errors the way the program does.
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/dos_services.h"
#include "platform/pc/dos_errors.h"
#include "platform/memory/dos_controls.h"
#include "harness/case_name.h"

namespace symcheck {
namespace {

using harness::PrintTo;

// Like the program's handler: 150 + the critical-error code, 0FFFFh below function 39h, and one
// 54h call.
void program_style_critical_error(InterruptFrame& frame) {
  std::uint16_t result = static_cast<std::uint16_t>(150 + (frame.di & 0x1F));
  if ((frame.ax >> 8) < 0x39) result = 0xFFFF;
  frame.ax = result;
  dos_get_verify_setting();
  frame.carry = true;
}

enum class Handler { platform_default, program_style };

struct MappingCase {
  const char* name;
  std::uint8_t function;
  int error_number;
  bool regular_file;
  std::uint16_t bytes_done;
  Handler handler;
  bool carry;
  std::uint16_t value;
};

class HostFailureMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(HostFailureMapping, GivesTheDosResult) {
  const MappingCase& c = GetParam();
  if (c.handler == Handler::program_style) dos_set_vector(0x24, program_style_critical_error);
  const DosResult result =
      dos_result_of_host_failure({c.function, c.error_number, c.regular_file, c.bytes_done});
  EXPECT_EQ(result.carry, c.carry);
  EXPECT_EQ(result.value, c.value);
}

constexpr std::uint8_t rd = dos_function_read;
constexpr std::uint8_t wr = dos_function_write;
constexpr Handler dflt = Handler::platform_default;
constexpr Handler prog = Handler::program_style;

const MappingCase mapping_cases[] = {
    {"ReadBadHandle", rd, EBADF, false, 0, prog, true, 6},
    {"WriteBadHandle", wr, EBADF, true, 0, dflt, true, 6},
    {"WriteAccessDenied", wr, EACCES, false, 0, prog, true, 5},
    {"WriteNotPermitted", wr, EPERM, true, 0, prog, true, 5},
    {"CloseBadHandle", dos_function_close, EBADF, false, 0, prog, true, 6},
    {"WriteIoErrorProgramHandler", wr, EIO, false, 0, prog, true, 160},
    {"WriteIoErrorOnFileProgramHandler", wr, EIO, true, 0, prog, true, 160},
    {"WriteIoErrorDefaultHandler", wr, EIO, false, 0, dflt, true, 29},
    {"BrokenPipeProgramHandler", wr, EPIPE, false, 0, prog, true, 160},
    {"BrokenPipeDefaultHandler", wr, EPIPE, false, 0, dflt, true, 29},
    {"WriteNoDeviceProgramHandler", wr, ENXIO, false, 0, prog, true, 160},
    {"DeviceFullProgramHandler", wr, ENOSPC, false, 3, prog, true, 160},
    {"DeviceQuotaDefaultHandler", wr, EDQUOT, false, 0, dflt, true, 29},
    {"DiskFullShortWrite", wr, ENOSPC, true, 7, prog, false, 7},
    {"DiskFullNothingWritten", wr, ENOSPC, true, 0, dflt, false, 0},
    {"DiskQuotaShortWrite", wr, EDQUOT, true, 100, prog, false, 100},
    {"ReadIoErrorProgramHandler", rd, EIO, false, 0, prog, true, 161},
    {"ReadIoErrorDefaultHandler", rd, EIO, false, 0, dflt, true, 30},
    {"ReadNoDeviceProgramHandler", rd, ENXIO, false, 0, prog, true, 161},
    {"ReadOutOfSpaceIsGeneral", rd, ENOSPC, true, 0, prog, true, 31},
    {"ReadBrokenPipeIsGeneral", rd, EPIPE, false, 0, prog, true, 31},
    {"WriteInvalidArgumentIsGeneral", wr, EINVAL, false, 0, prog, true, 31},
    {"ReadDirectoryIsInvalidHandle", rd, EISDIR, false, 0, prog, true, 6},
    {"DeviceInformationIoErrorIsGeneral", dos_function_ioctl, EIO, false, 0, prog, true, 31},
};

INSTANTIATE_TEST_SUITE_P(Table, HostFailureMapping, ::testing::ValuesIn(mapping_cases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

InterruptFrame seen_frame;
void record_frame(InterruptFrame& frame) {
  seen_frame = frame;
}

TEST(CriticalError, HandlerSeesTheFunctionAndTheCode) {
  dos_set_vector(0x24, record_frame);
  dos_result_of_host_failure({dos_function_write, EPIPE, false, 0});
  EXPECT_EQ(seen_frame.ax >> 8, 0x40);
  EXPECT_EQ(seen_frame.di & 0xFF, 0x0A);
  EXPECT_FALSE(seen_frame.carry);
  dos_result_of_host_failure({dos_function_read, EIO, false, 0});
  EXPECT_EQ(seen_frame.ax >> 8, 0x3F);
  EXPECT_EQ(seen_frame.di & 0xFF, 0x0B);
}

TEST(CriticalError, ProgramStyleHandlerCallsVerifyOnce) {
  dos_set_vector(0x24, program_style_critical_error);
  dos_result_of_host_failure({dos_function_write, EIO, false, 0});
  EXPECT_EQ(memory_verify_calls(), 1u);
}

TEST(CriticalError, NoDeviceFaultLeavesTheVectorUncalled) {
  dos_set_vector(0x24, program_style_critical_error);
  dos_result_of_host_failure({dos_function_write, ENOSPC, true, 4});
  dos_result_of_host_failure({dos_function_write, EBADF, false, 0});
  EXPECT_EQ(memory_verify_calls(), 0u);
}

}  // namespace
}  // namespace symcheck
