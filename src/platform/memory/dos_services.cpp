// The in-memory DOS services: handle 0 reads scripted bytes, handle 1 records what is written,
// and injected failures go through the same mapping as the host's; the vector table records
// every change.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/pc/default_vectors.h"
#include "platform/dos_services.h"
#include "platform/pc/dos_errors.h"
#include "platform/pc/vector_table.h"
#include "platform/memory/dos_controls.h"

namespace symcheck {

namespace {

constexpr std::uint16_t input_handle = 0;
constexpr std::uint16_t output_handle = 1;

struct InjectedFailure {
  unsigned call;
  int error_number;
  std::uint16_t bytes_done;
  bool every_later;

  bool applies_to(unsigned call_number) const {
    return call_number == call || (every_later && call_number > call);
  }
};

struct ShortWrite {
  unsigned call;
  std::uint16_t accepted;
};

struct MemoryDos {
  std::string input;
  std::size_t input_next = 0;
  std::size_t input_chunk = 0;
  bool output_regular = false;
  std::vector<OutputRun> output;
  std::vector<std::uint16_t> write_sizes;
  unsigned read_calls = 0;
  unsigned write_calls = 0;
  std::vector<InjectedFailure> read_failures;
  std::vector<InjectedFailure> write_failures;
  std::vector<ShortWrite> short_writes;
  std::optional<int> device_information_failure;
  std::vector<std::uint16_t> closed_handles;
  std::vector<VectorChange> vector_changes;
  std::vector<VectorOrConsoleEvent> vector_and_console_events;
  unsigned verify_calls = 0;
  std::optional<std::uint8_t> exit_code;
};

MemoryDos dos;

bool is_closed(std::uint16_t handle) {
  return std::find(dos.closed_handles.begin(), dos.closed_handles.end(), handle) !=
         dos.closed_handles.end();
}

bool is_open(std::uint16_t handle, std::uint16_t served_handle) {
  return handle == served_handle && !is_closed(handle);
}

const InjectedFailure* find_failure(const std::vector<InjectedFailure>& failures,
                                    unsigned call_number) {
  for (const InjectedFailure& failure : failures) {
    if (failure.applies_to(call_number)) return &failure;
  }
  return nullptr;
}

DosResult host_failure(std::uint8_t function, int error_number, std::uint16_t bytes_done = 0) {
  return dos_result_of_host_failure({function, error_number, dos.output_regular, bytes_done});
}

void record_output(OutputPath path, const std::uint8_t* bytes, std::size_t count) {
  if (count == 0) return;
  if (dos.output.empty() || dos.output.back().path != path) dos.output.push_back({path, {}});
  dos.output.back().bytes.append(reinterpret_cast<const char*>(bytes), count);
}

std::uint16_t accepted_count(std::uint16_t count) {
  for (const ShortWrite& limit : dos.short_writes) {
    if (limit.call == dos.write_calls) return std::min(count, limit.accepted);
  }
  return count;
}

void record_vector_set(std::uint8_t number, InterruptHandler handler) {
  dos.vector_changes.push_back({number, handler});
  dos.vector_and_console_events.push_back({VectorOrConsole::vector_write, number});
}

constexpr VectorHooks vector_hooks = {record_vector_set};

// Before main, so that the vectors a test sets first are recorded.
[[maybe_unused]] const bool vectors_started = (vector_table_start(vector_hooks), true);

}  // namespace

DosResult dos_read(std::uint16_t handle, std::uint8_t* buffer, std::uint16_t count) {
  ++dos.read_calls;
  if (!is_open(handle, input_handle)) return host_failure(dos_function_read, EBADF);
  if (const InjectedFailure* failure = find_failure(dos.read_failures, dos.read_calls)) {
    return host_failure(dos_function_read, failure->error_number);
  }
  std::size_t n = std::min<std::size_t>(count, dos.input.size() - dos.input_next);
  if (dos.input_chunk != 0) n = std::min(n, dos.input_chunk);
  std::memcpy(buffer, dos.input.data() + dos.input_next, n);
  dos.input_next += n;
  return {false, static_cast<std::uint16_t>(n)};
}

DosResult dos_write(std::uint16_t handle, const std::uint8_t* bytes, std::uint16_t count) {
  ++dos.write_calls;
  dos.write_sizes.push_back(count);
  if (!is_open(handle, output_handle)) return host_failure(dos_function_write, EBADF);
  if (const InjectedFailure* failure = find_failure(dos.write_failures, dos.write_calls)) {
    const std::uint16_t placed = std::min(count, failure->bytes_done);
    record_output(OutputPath::write_call, bytes, placed);
    return host_failure(dos_function_write, failure->error_number, placed);
  }
  const std::uint16_t accepted = accepted_count(count);
  record_output(OutputPath::write_call, bytes, accepted);
  return {false, accepted};
}

DosResult dos_close(std::uint16_t handle) {
  const bool was_open = is_open(handle, input_handle) || is_open(handle, output_handle);
  dos.closed_handles.push_back(handle);
  if (!was_open) return host_failure(dos_function_close, EBADF);
  return {false, 0};
}

DosResult dos_device_information(std::uint16_t handle) {
  if (dos.device_information_failure) {
    return host_failure(dos_function_ioctl, *dos.device_information_failure);
  }
  if (is_open(handle, input_handle)) return {false, device_info_character_device};
  if (is_open(handle, output_handle)) {
    return {false, dos.output_regular ? std::uint16_t{0} : device_info_character_device};
  }
  return host_failure(dos_function_ioctl, EBADF);
}

void dos_direct_console_output(std::uint8_t character) {
  if (is_closed(output_handle)) return;
  record_output(OutputPath::direct_console, &character, 1);
  dos.vector_and_console_events.push_back({VectorOrConsole::console_character, character});
}

std::uint8_t dos_get_verify_setting() {
  ++dos.verify_calls;
  return 0;
}

void dos_terminate(std::uint8_t return_code) {
  dos.exit_code = return_code;
  throw ProcessExit{return_code};
}

void memory_dos_reset() {
  dos = MemoryDos{};
  vector_table_start(vector_hooks);
  memory_set_psp_segment(memory_default_psp_segment);
  memory_set_console_mode(false);
}

void memory_set_input(std::string_view bytes, std::size_t chunk) {
  dos.input.assign(bytes);
  dos.input_next = 0;
  dos.input_chunk = chunk;
}

std::string memory_unread_input() {
  return dos.input.substr(dos.input_next);
}

void memory_set_output_regular_file(bool regular) {
  dos.output_regular = regular;
}

std::string memory_output() {
  std::string all;
  for (const OutputRun& run : dos.output) all += run.bytes;
  return all;
}

std::string memory_output_by(OutputPath path) {
  std::string bytes;
  for (const OutputRun& run : dos.output) {
    if (run.path == path) bytes += run.bytes;
  }
  return bytes;
}

std::vector<OutputRun> memory_output_runs() {
  return dos.output;
}

std::vector<std::uint16_t> memory_write_sizes() {
  return dos.write_sizes;
}

unsigned memory_read_calls() {
  return dos.read_calls;
}

void memory_fail_read(unsigned call, int error_number, bool every_later) {
  dos.read_failures.push_back({call, error_number, 0, every_later});
}

void memory_fail_write(unsigned call, int error_number, std::uint16_t bytes_done,
                       bool every_later) {
  dos.write_failures.push_back({call, error_number, bytes_done, every_later});
}

void memory_short_write(unsigned call, std::uint16_t accepted) {
  dos.short_writes.push_back({call, accepted});
}

void memory_fail_device_information(int error_number) {
  dos.device_information_failure = error_number;
}

std::vector<std::uint16_t> memory_closed_handles() {
  return dos.closed_handles;
}

std::vector<VectorChange> memory_vector_changes() {
  return dos.vector_changes;
}

std::vector<VectorOrConsoleEvent> memory_vector_and_console_events() {
  return dos.vector_and_console_events;
}

InterruptHandler memory_vector(std::uint8_t number) {
  return dos_get_vector(number);
}

bool memory_vector_is_default(std::uint8_t number) {
  return memory_vector(number) == platform_default_vector(number);
}

void memory_raise_interrupt(std::uint8_t number, InterruptFrame& frame) {
  memory_vector(number)(frame);
}

std::optional<std::uint8_t> memory_exit_code() {
  return dos.exit_code;
}

unsigned memory_verify_calls() {
  return dos.verify_calls;
}

}  // namespace symcheck
