// Run-time errors: the checks that raise them, the error place, the message line and the
// handlers of the divide fault, interrupt 3Fh and the critical error.
#include "runtime/run_errors.h"

#include "platform/video_bios.h"
#include "runtime/io_error.h"
#include "runtime/start_stop.h"

namespace symcheck {

namespace {

constexpr std::uint8_t message_opening[] = "Runtime error ";
constexpr std::uint8_t message_at[] = " at ";
constexpr std::uint8_t place_separator = ':';
constexpr std::uint8_t message_closing[] = ".\r\n";

constexpr int decimal_digits = 3;
constexpr int hex_digits_per_word = 4;
static_assert(sizeof message_opening - 1 + decimal_digits + sizeof message_at - 1 +
                      2 * hex_digits_per_word + 1 + sizeof message_closing - 1 ==
                  error_message_length,
              "the message line has a fixed length");

constexpr std::uint8_t digit_zero = '0';
constexpr std::uint8_t digit_nine = '9';
// The distance from the character after '9' to 'A'.
constexpr std::uint8_t hex_letter_gap = 7;

constexpr std::uint16_t critical_error_base = 150;
constexpr std::uint16_t critical_error_code_mask = 0x1F;
// Functions below this one belong to the old file interface, whose callers expect 0FFFFh.
constexpr std::uint8_t first_handle_function = 0x39;
constexpr std::uint16_t old_function_failure = 0xFFFF;

// Builds the message from the front.
struct MessageWriter {
  ErrorMessage message;
  int length;

  void put(std::uint8_t character) { message.characters[length++] = character; }

  template <int N>
  void put_text(const std::uint8_t (&text)[N]) {
    for (int k = 0; k < N - 1; ++k) put(text[k]);
  }

  void put_three_decimal_digits(std::uint8_t value) {
    put(static_cast<std::uint8_t>(digit_zero + value / 100));
    put(static_cast<std::uint8_t>(digit_zero + value % 100 / 10));
    put(static_cast<std::uint8_t>(digit_zero + value % 10));
  }

  void put_hex_digit(std::uint8_t digit) {
    std::uint8_t character = static_cast<std::uint8_t>(digit_zero + digit);
    if (character > digit_nine) character = static_cast<std::uint8_t>(character + hex_letter_gap);
    put(character);
  }

  void put_hex_word(std::uint16_t word) {
    for (int shift = 12; shift >= 0; shift -= 4) put_hex_digit((word >> shift) & 0xF);
  }
};

}  // namespace

FarPointer error_place = {0, 0};
std::uint16_t stack_floor = 0;
std::uintptr_t stack_top = 0;

FarPointer relative_place(FarPointer place) {
  if (place.segment == 0 && place.offset == 0) return place;
  const auto segment =
      static_cast<std::uint16_t>(place.segment - psp_segment - code_segment_paragraphs);
  return {place.offset, segment};
}

void run_error(std::uint16_t number, FarPointer place) {
  stop_sequence(number, place);
}

void check_io(std::uint16_t return_offset) {
  if (io_error == 0) return;
  const auto code_segment = static_cast<std::uint16_t>(psp_segment + code_segment_paragraphs);
  run_error(io_error, {return_offset, code_segment});
}

std::uint16_t free_stack(std::uintptr_t frame_address) {
  const std::uintptr_t used = frame_address < stack_top ? stack_top - frame_address : 0;
  if (used >= stack_budget) return 0;
  return static_cast<std::uint16_t>(stack_budget - used);
}

bool stack_has_room(std::uint16_t free, std::uint16_t frame_size) {
  const std::uint32_t need = std::uint32_t{frame_size} + stack_reserve;
  if (need > 0xFFFF) return false;
  if (free <= need) return false;
  if (free - need < stack_floor) return false;
  return true;
}

void stack_guard(std::uint16_t frame_size, std::uint16_t return_offset) {
  const std::uint16_t free =
      free_stack(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)));
  if (stack_has_room(free, frame_size)) return;
  const auto code_segment = static_cast<std::uint16_t>(psp_segment + code_segment_paragraphs);
  run_error(stack_overflow_error, {return_offset, code_segment});
}

ErrorMessage format_error_message(std::uint16_t number, FarPointer place) {
  MessageWriter writer{};
  writer.put_text(message_opening);
  writer.put_three_decimal_digits(static_cast<std::uint8_t>(number));
  writer.put_text(message_at);
  writer.put_hex_word(place.segment);
  writer.put(place_separator);
  writer.put_hex_word(place.offset);
  writer.put_text(message_closing);
  return writer.message;
}

void write_error_message() {
  const ErrorMessage message = format_error_message(exit_code, error_place);
  for (const std::uint8_t character : message.characters) dos_direct_console_output(character);
}

void divide_fault_handler(InterruptFrame& frame) {
  run_error(divide_fault_error, frame.return_place);
}

void interrupt_3f_handler(InterruptFrame& frame) {
  run_error(interrupt_3f_error, frame.return_place);
}

// Turns the failing DOS call into one that comes back with carry set and an error code in AX, so
// that the program goes on right behind it.
void critical_error_handler(InterruptFrame& frame) {
  enable_interrupts();
  const auto failed_function = static_cast<std::uint8_t>(frame.ax >> 8);
  std::uint16_t result = critical_error_base + (frame.di & critical_error_code_mask);
  if (failed_function < first_handle_function) result = old_function_failure;
  frame.ax = result;
  // Function 54h, whose answer is not wanted: a handler that goes back to the program past DOS's
  // own return leaves DOS inside the failed call until the program makes a DOS call above
  // function 0Ch, and this one changes nothing. The hosted forms answer it without a host call.
  dos_get_verify_setting();
  frame.carry = true;
}

}  // namespace symcheck
