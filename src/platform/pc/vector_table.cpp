// The interrupt vector table of the hosted forms.
#include "platform/pc/vector_table.h"

#include <array>
#include <cstddef>

#include "platform/pc/default_vectors.h"

namespace symcheck {
namespace {

constexpr std::size_t vector_count = 256;

// A null entry holds the platform's default handler.
std::array<InterruptHandler, vector_count> vectors{};
VectorHooks hooks;

}  // namespace

void vector_table_start(const VectorHooks& form_hooks) {
  vectors = {};
  hooks = form_hooks;
}

InterruptHandler dos_get_vector(std::uint8_t number) {
  const InterruptHandler handler = vectors[number];
  return handler != nullptr ? handler : platform_default_vector(number);
}

void call_vector(std::uint8_t number) {
  InterruptFrame frame{};
  dos_get_vector(number)(frame);
}

void dos_set_vector(std::uint8_t number, InterruptHandler handler) {
  vectors[number] = handler;
  if (hooks.vector_set != nullptr) hooks.vector_set(number, handler);
}

}  // namespace symcheck
