// The presenter's cost: the bytes it writes for the dialogue's screen of a typical run against
// a lower bound, and the time of a flush that redraws a whole screen.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen_writer.h"
#include "platform/pc/display_model.h"
#include "platform/memory/video_controls.h"
#include "platform/terminal/presenter.h"
#include "harness/dialogue.h"

namespace symcheck {
namespace {

constexpr std::uint32_t sink_bytes = 1 << 16;
// The clear a drawing needs at least: CUP home and ED of the whole screen.
constexpr std::size_t clear_bytes = sizeof("\x1b[H\x1b[2J") - 1;
// A line end on a terminal without output processing: CR LF.
constexpr std::size_t line_end_bytes = 2;

struct CountingSink {
  ByteSink sink;
  std::vector<char> buffer;
  std::size_t written = 0;
};

void count_and_empty(ByteSink& full) {
  static_cast<CountingSink*>(full.context)->written += full.length;
  full.length = 0;
}

std::unique_ptr<CountingSink> make_sink() {
  auto counting = std::make_unique<CountingSink>();
  counting->buffer.resize(sink_bytes);
  counting->sink = {counting->buffer.data(), sink_bytes,     0,
                    &count_and_empty,        counting.get(), false};
  return counting;
}

std::size_t bytes_written(CountingSink& counting) {
  count_and_empty(counting.sink);
  return counting.written;
}

void write_statement(std::string_view text) {
  direct_write(reinterpret_cast<const std::uint8_t*>(text.data()),
               static_cast<std::uint16_t>(text.size()));
}

// The keyboard reader's echo: the flush before each key is read, then the key's echo.
void type_line(std::string_view keys) {
  for (const char key : keys) {
    memory_display_flush();
    put_char(static_cast<std::uint8_t>(key));
  }
  memory_display_flush();
  put_crlf();
}

// The dialogue's screen as a run draws it: the prompt, four typed lines, the echo of the matrix
// one statement at a time, the three verdicts, and the flush before the final key wait.
void draw_typical_run() {
  screen_start();
  clear_window();
  write_statement(std::string(harness::dialogue::prompt) + "\r\n");
  for (const std::string& line : harness::dialogue::typical_rows()) type_line(line);
  const char* rows[4][4] = {
      {"1", "2", "3", "4"}, {"2", "5", "6", "7"}, {"3", "6", "8", "9"}, {"4", "7", "9", "10"}};
  for (const auto& row : rows) {
    write_statement("\r\n");
    for (const char* number : row) write_statement(number);
  }
  write_statement("\r\n");
  write_statement("\r\n");
  for (int pass = 0; pass < 3; ++pass) {
    write_statement(std::string(harness::dialogue::symmetric) + "\r\n");
  }
  memory_display_flush();
}

// What no presenter can go below: each row's characters up to its last non-blank, a line end
// for each row above the cursor's, and one clear.
std::size_t lower_bound_of_screen() {
  const DisplayModel& display = memory_display_model();
  const int cursor_row = display_cursor(display).row;
  std::size_t bytes = clear_bytes + line_end_bytes * static_cast<std::size_t>(cursor_row);
  for (int row = 0; row <= cursor_row; ++row) {
    int length = display_columns(display);
    while (length > 0 && display_cell(display, static_cast<std::uint8_t>(length - 1),
                                      static_cast<std::uint8_t>(row))
                                 .character == blank_character) {
      --length;
    }
    bytes += static_cast<std::size_t>(length);
  }
  return bytes;
}

void BM_TypicalRunScreen(benchmark::State& state) {
  auto presenter = std::make_unique<Presenter>();
  std::size_t written = 0;
  std::size_t lower_bound = 0;
  for (auto _ : state) {
    auto counting = make_sink();
    memory_display_reset();
    presenter_start(*presenter, 80, 25, true);
    memory_display_attach(*presenter, counting->sink);
    draw_typical_run();
    written = bytes_written(*counting);
    lower_bound = lower_bound_of_screen();
    benchmark::DoNotOptimize(written);
  }
  state.counters["bytes_written"] = static_cast<double>(written);
  state.counters["lower_bound"] = static_cast<double>(lower_bound);
  state.counters["ratio"] = static_cast<double>(written) / static_cast<double>(lower_bound);
}
BENCHMARK(BM_TypicalRunScreen);

// Every cell of an 80 x 25 screen changes between two flushes: letters in all 16 foreground
// colours on two backgrounds, one screen the other's shift by one column.
void fill_screen(DisplayModel& display, int shift) {
  std::uint8_t* cells = display_segment_memory(display, video_segment_colour);
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) {
      const int code = (row * 80 + column + shift) % 94 + 33;
      cells[2 * (row * 80 + column)] = static_cast<std::uint8_t>(code);
      cells[2 * (row * 80 + column) + 1] =
          static_cast<std::uint8_t>((code / 8) % 16 + (row % 2) * 0x10);
    }
  }
}

void BM_FlushOfAFullScreen(benchmark::State& state) {
  auto presenter = std::make_unique<Presenter>();
  auto counting = make_sink();
  memory_display_reset();
  DisplayModel& display = memory_display_model();
  presenter_start(*presenter, 80, 25, true);
  presenter_flush(*presenter, display, counting->sink);
  std::size_t before = bytes_written(*counting);
  int shift = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fill_screen(display, ++shift % 2);
    state.ResumeTiming();
    presenter_flush(*presenter, display, counting->sink);
  }
  const std::size_t flushed = bytes_written(*counting) - before;
  state.counters["bytes_per_flush"] =
      static_cast<double>(flushed) / static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(flushed));
}
BENCHMARK(BM_FlushOfAFullScreen);

}  // namespace
}  // namespace symcheck
