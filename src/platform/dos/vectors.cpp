// The interrupt vectors on a PC: functions 35h and 25h on the real vector table, and the entry
// stubs through which real interrupts reach the program's own handlers.
#include "platform/dos_services.h"
#include "platform/dos/real_mode.h"

namespace symcheck::real_mode {

// The interrupted code's stack as an entry stub leaves it, in words from the stack pointer up:
// ES, DS, then EDI, ESI, EBP, ESP, EBX, EDX, ECX, EAX as PUSHAD leaves them, the interrupt number,
// the interrupt's own return frame (IP, CS, flags), and what lay on the stack above it.
constexpr int word_es = 0;
constexpr int word_ds = 1;
constexpr int word_di = 2;
constexpr int word_si = 4;
constexpr int word_bp = 6;
constexpr int word_bx = 10;
constexpr int word_dx = 12;
constexpr int word_cx = 14;
constexpr int word_ax = 16;
constexpr int word_number = 18;
constexpr int word_ip = 19;
constexpr int word_cs = 20;
constexpr int word_flags = 21;
constexpr int word_above = 22;
constexpr int stack_words = 37;

struct InterruptedStack {
  std::uint16_t words[stack_words];
};

}  // namespace symcheck::real_mode

extern "C" {
// One stand-in per interrupt number, two bytes apart; never called.
extern const std::uint8_t real_mode_vector_stand_ins[];
// The entry stubs, for the interrupts whose handlers the system installs.
void real_mode_entry_00h();
void real_mode_entry_1Bh();
void real_mode_entry_23h();
void real_mode_entry_24h();
void real_mode_entry_3Fh();
// Function 25h with DS:DX = segment:offset.
void real_mode_set_vector(std::uint8_t number, std::uint16_t offset, std::uint16_t segment);
// Called by every entry stub on the program's stack; gives the bytes of the interrupted stack to
// drop before the stub's return through the words it left there.
std::uint16_t real_mode_interrupt_entry(symcheck::real_mode::InterruptedStack* stack);
}

namespace symcheck {

namespace {

using namespace real_mode;  // the interrupt calls and the stack's word numbers

struct RealVector {
  std::uint16_t offset;
  std::uint16_t segment;
};

constexpr int vector_count = 256;
constexpr std::uintptr_t stand_in_size = 2;

// The vectors as they were found when the program read them, and the program's own handlers.
RealVector found_vectors[vector_count];
InterruptHandler program_handlers[vector_count];

InterruptHandler stand_in_of(std::uint8_t number) {
  const std::uintptr_t address =
      reinterpret_cast<std::uintptr_t>(real_mode_vector_stand_ins) + number * stand_in_size;
  return reinterpret_cast<InterruptHandler>(address);
}

// The number whose stand-in the handler is, or -1.
int stand_in_number(InterruptHandler handler) {
  const auto address = reinterpret_cast<std::uintptr_t>(handler);
  const auto first = reinterpret_cast<std::uintptr_t>(real_mode_vector_stand_ins);
  if (address < first || address >= first + vector_count * stand_in_size) return -1;
  if ((address - first) % stand_in_size != 0) return -1;
  return static_cast<int>((address - first) / stand_in_size);
}

// The entry stub of an interrupt number, or 0 when the system has no handler for it.
std::uint16_t real_mode_entry_stub(std::uint8_t number) {
  switch (number) {
    case divide_fault_interrupt:
      return offset_of(reinterpret_cast<const void*>(real_mode_entry_00h));
    case ctrl_break_interrupt: return offset_of(reinterpret_cast<const void*>(real_mode_entry_1Bh));
    case ctrl_c_interrupt: return offset_of(reinterpret_cast<const void*>(real_mode_entry_23h));
    case critical_error_interrupt:
      return offset_of(reinterpret_cast<const void*>(real_mode_entry_24h));
    case interrupt_3f: return offset_of(reinterpret_cast<const void*>(real_mode_entry_3Fh));
    default: return 0;
  }
}

RealVector read_real_vector(std::uint8_t number) {
  const Registers out = interrupt_21h({.ax = word_of(dos_function_get_vector, number)});
  return {out.bx, out.es};
}

bool is_entry_stub(std::uint8_t number, RealVector vector) {
  const std::uint16_t stub = real_mode_entry_stub(number);
  return stub != 0 && vector.offset == stub && vector.segment == code_segment();
}

// A place in the program's segment as the run-time counts places: from the first byte of the
// image, which DOS loads 100h bytes (10h paragraphs) above the program segment prefix. The same
// address, with the offset 100h smaller and the segment 10h larger.
constexpr std::uint16_t image_origin = 0x100;
constexpr std::uint16_t image_origin_paragraphs = image_origin / 16;

FarPointer place_from_image(std::uint16_t offset, std::uint16_t segment) {
  if (offset < image_origin) return {offset, segment};
  return {static_cast<std::uint16_t>(offset - image_origin),
          static_cast<std::uint16_t>(segment + image_origin_paragraphs)};
}

void set_register(InterruptedStack& stack, int word, std::uint16_t value) {
  stack.words[word] = value;
  stack.words[word + 1] = 0;
}

// The critical error's way back: DOS's own frame and the registers it pushed are dropped, and
// the stub's return goes through the caller's frame with the caller's registers, AX = the
// handler's result and carry as the handler left it. Above the interrupt's frame DOS left the
// caller's AX, BX, CX, DX, SI, DI, BP, DS, ES and then the caller's own return frame.
constexpr int caller_ax = word_above;
constexpr int caller_bx = word_above + 1;
constexpr int caller_cx = word_above + 2;
constexpr int caller_dx = word_above + 3;
constexpr int caller_si = word_above + 4;
constexpr int caller_di = word_above + 5;
constexpr int caller_bp = word_above + 6;
constexpr int caller_ds = word_above + 7;
constexpr int caller_es = word_above + 8;
constexpr int caller_ip = word_above + 9;
constexpr int caller_cs = word_above + 10;
constexpr int caller_flags = word_above + 11;
constexpr int caller_end = word_above + 12;
// The stub returns through the words from ES to the flags, so they are rebuilt to end where the
// caller's frame ends.
constexpr int return_words = word_flags + 1;
constexpr int critical_drop_words = caller_end - return_words;

std::uint16_t return_to_caller(InterruptedStack& stack, const InterruptFrame& frame) {
  std::uint16_t caller[caller_end - word_above];
  for (int k = 0; k < caller_end - word_above; ++k) caller[k] = stack.words[word_above + k];
  const auto from = [&](int word) { return caller[word - word_above]; };
  InterruptedStack rebuilt{};
  rebuilt.words[word_es] = from(caller_es);
  rebuilt.words[word_ds] = from(caller_ds);
  set_register(rebuilt, word_di, from(caller_di));
  set_register(rebuilt, word_si, from(caller_si));
  set_register(rebuilt, word_bp, from(caller_bp));
  set_register(rebuilt, word_bx, from(caller_bx));
  set_register(rebuilt, word_dx, from(caller_dx));
  set_register(rebuilt, word_cx, from(caller_cx));
  set_register(rebuilt, word_ax, frame.ax);
  rebuilt.words[word_number] = critical_error_interrupt;
  rebuilt.words[word_ip] = from(caller_ip);
  rebuilt.words[word_cs] = from(caller_cs);
  rebuilt.words[word_flags] =
      frame.carry ? from(caller_flags) | carry_flag : from(caller_flags) & ~carry_flag;
  for (int k = 0; k < return_words; ++k) {
    stack.words[critical_drop_words + k] = rebuilt.words[k];
  }
  return critical_drop_words * 2;
}

}  // namespace

InterruptHandler dos_get_vector(std::uint8_t number) {
  const RealVector vector = read_real_vector(number);
  if (is_entry_stub(number, vector)) return program_handlers[number];
  found_vectors[number] = vector;
  return stand_in_of(number);
}

void dos_set_vector(std::uint8_t number, InterruptHandler handler) {
  const int found = stand_in_number(handler);
  if (found >= 0) {
    real_mode_set_vector(number, found_vectors[found].offset, found_vectors[found].segment);
    return;
  }
  const std::uint16_t stub = real_mode_entry_stub(number);
  if (stub == 0) return;  // the system installs handlers only for the numbers that have a stub
  program_handlers[number] = handler;
  real_mode_set_vector(number, stub, code_segment());
}

}  // namespace symcheck

// The place each handler is given: the fault's own instruction for 00h (a 386 reports the
// divide instruction itself), the far return location above the interrupt's frame for 3Fh.
std::uint16_t real_mode_interrupt_entry(symcheck::real_mode::InterruptedStack* interrupted) {
  using namespace symcheck;
  InterruptedStack& stack = *interrupted;
  const auto number = static_cast<std::uint8_t>(stack.words[word_number]);
  const InterruptHandler handler = program_handlers[number];
  InterruptFrame frame{};
  switch (number) {
    case divide_fault_interrupt:
      frame.return_place = place_from_image(stack.words[word_ip], stack.words[word_cs]);
      break;
    case interrupt_3f:
      frame.return_place = place_from_image(stack.words[word_above], stack.words[word_above + 1]);
      break;
    case critical_error_interrupt:
      frame.ax = stack.words[caller_ax];
      frame.di = stack.words[word_di];
      break;
    default: break;
  }
  if (handler == nullptr) return 0;
  handler(frame);
  if (number == critical_error_interrupt) return return_to_caller(stack, frame);
  return 0;
}
