// The screen writer's two paths: direct_write of 128-character runs, as stream output takes it,
// against put_char one character at a time, as the echo of single keys takes it. Both write the
// same characters through the same wraps and scrolls.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "console/screen_writer.h"

namespace {

constexpr std::uint16_t run_length = 128;

std::array<std::uint8_t, run_length> printable_run() {
  std::array<std::uint8_t, run_length> run{};
  for (std::uint16_t i = 0; i < run_length; ++i) run[i] = static_cast<std::uint8_t>('A' + i % 26);
  return run;
}

void start_screen() {
  symcheck::screen_start();
  // The host's display reports its rows, so the retrace wait is off there too.
  symcheck::retrace_wait = 0;
  symcheck::clear_window();
}

void BM_direct_write(benchmark::State& state) {
  const std::array<std::uint8_t, run_length> run = printable_run();
  start_screen();
  for (auto _ : state) symcheck::direct_write(run.data(), run_length);
  state.SetItemsProcessed(state.iterations() * run_length);
}
BENCHMARK(BM_direct_write);

void BM_put_char(benchmark::State& state) {
  const std::array<std::uint8_t, run_length> run = printable_run();
  start_screen();
  for (auto _ : state)
    for (const std::uint8_t character : run) symcheck::put_char(character);
  state.SetItemsProcessed(state.iterations() * run_length);
}
BENCHMARK(BM_put_char);

}  // namespace
