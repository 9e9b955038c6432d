// What the DOS form needs of the PC in real mode: software interrupts with their registers, and
// far access to memory outside the program's segment.
//
// The program is a .COM: code, data and stack share one segment, and the compiler's code assumes
// that DS, ES and SS all hold it. Every far access therefore goes through FS, which the compiled
// code never uses, and every interrupt call gives back ES, DS, the direction flag and the 32-bit
// registers that compiled code keeps across a call, whatever the BIOS or DOS did with them.
#pragma once

#include <cstdint>

namespace symcheck::real_mode {

// The registers that a software interrupt takes and gives. es is given back by the call only;
// DS is the program's segment on the way in.
struct Registers {
  std::uint16_t ax = 0;
  std::uint16_t bx = 0;
  std::uint16_t cx = 0;
  std::uint16_t dx = 0;
  std::uint16_t si = 0;
  std::uint16_t di = 0;
  std::uint16_t bp = 0;
  std::uint16_t es = 0;
  std::uint16_t flags = 0;
};

inline constexpr std::uint16_t carry_flag = 0x0001;
inline constexpr std::uint16_t zero_flag = 0x0040;

inline constexpr std::uint8_t high(std::uint16_t word) {
  return static_cast<std::uint8_t>(word >> 8);
}
inline constexpr std::uint8_t low(std::uint16_t word) {
  return static_cast<std::uint8_t>(word);
}
inline constexpr std::uint16_t word_of(std::uint8_t high_byte, std::uint8_t low_byte) {
  return static_cast<std::uint16_t>(high_byte << 8 | low_byte);
}

// The offset of an object of the program within its own segment.
inline std::uint16_t offset_of(const void* object) {
  return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(object));
}

}  // namespace symcheck::real_mode

extern "C" {
// Each raises its interrupt with the registers given and stores what the interrupt left in them.
void real_mode_interrupt_10h(symcheck::real_mode::Registers* registers);
void real_mode_interrupt_16h(symcheck::real_mode::Registers* registers);
void real_mode_interrupt_21h(symcheck::real_mode::Registers* registers);
// The segment that DOS gave the program in ES at entry: its program segment prefix.
extern std::uint16_t real_mode_psp_at_entry;
}

namespace symcheck::real_mode {

inline Registers interrupt_10h(Registers registers) {
  real_mode_interrupt_10h(&registers);
  return registers;
}
inline Registers interrupt_16h(Registers registers) {
  real_mode_interrupt_16h(&registers);
  return registers;
}
inline Registers interrupt_21h(Registers registers) {
  real_mode_interrupt_21h(&registers);
  return registers;
}

// Far loads and stores through FS. The offset goes in a 32-bit register with its upper half clear,
// since the compiler's code addresses with 32-bit registers and real mode allows no offset beyond
// the segment's 64 KB.
inline std::uint8_t far_read_byte(std::uint16_t segment, std::uint16_t offset) {
  std::uint8_t value;
  asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%2), %0"
               : "=q"(value)
               : "r"(segment), "r"(std::uint32_t{offset})
               : "memory");
  return value;
}

inline std::uint16_t far_read_word(std::uint16_t segment, std::uint16_t offset) {
  std::uint16_t value;
  asm volatile("movw %w1, %%fs\n\tmovw %%fs:(%2), %0"
               : "=r"(value)
               : "r"(segment), "r"(std::uint32_t{offset})
               : "memory");
  return value;
}

inline void far_write_byte(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
  asm volatile("movw %w0, %%fs\n\tmovb %2, %%fs:(%1)"
               :
               : "r"(segment), "r"(std::uint32_t{offset}), "q"(value)
               : "memory");
}

inline void far_write_word(std::uint16_t segment, std::uint16_t offset, std::uint16_t value) {
  asm volatile("movw %w0, %%fs\n\tmovw %2, %%fs:(%1)"
               :
               : "r"(segment), "r"(std::uint32_t{offset}), "r"(value)
               : "memory");
}

}  // namespace symcheck::real_mode

namespace symcheck::real_mode {

// The program's one segment.
inline std::uint16_t code_segment() {
  std::uint16_t segment;
  asm("movw %%cs, %0" : "=r"(segment));
  return segment;
}

}  // namespace symcheck::real_mode
