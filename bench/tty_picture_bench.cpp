// Costs of the terminal display's picture of a graphics screen: a full
// 640 x 480 frame drawn from nothing, a frame in which every cell changed,
// and a frame in which nothing did (the blocks' colours worked out and
// compared, nothing sent), on a terminal of 80 x 25 (ten pixels a half
// block) and one of 160 x 60 (four), in 256 colours and in true colour.
#include <benchmark/benchmark.h>

#include <vector>

#include "host/tty_frame.h"

namespace {

using kry::host::ColourDepth;

// A 640 x 480 screen of stripes, boxes and lines in all sixteen colours.
struct Screen {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(640 * 480);
  kry::host::ScreenView view;
  explicit Screen(unsigned shift) {
    for (unsigned y = 0; y < 480; ++y)
      for (unsigned x = 0; x < 640; ++x)
        pixels[y * 640 + x] = uint8_t(((x + shift) / 24 + (y / 20) * 3 + (x % 7 == 0) + (y % 5 == 0) * 5) & 15);
    view.graphics = true;
    view.mode = 0x12;
    view.width = 640;
    view.height = 480;
    view.columns = 80;
    view.rows = 30;
    view.cursor_visible = false;
    for (unsigned i = 0; i < 16; ++i) view.colours[i] = {uint8_t(i * 16), uint8_t(255 - i * 16), uint8_t(i * 40)};
    view.pixels = pixels.data();
  }
};

kry::host::TtyFrame terminal(const benchmark::State& state) {
  kry::host::TtyFrame f;
  f.term_columns = uint16_t(state.range(0));
  f.term_rows = uint16_t(state.range(1));
  f.depth = state.range(2) ? ColourDepth::TrueColour : ColourDepth::Cube256;
  return f;
}

void BM_PictureDrawnWhole(benchmark::State& state) {
  const Screen s(0);
  kry::host::TtyFrame f = terminal(state);
  std::vector<char> buf(kry::host::tty_picture_buffer_size(f.term_columns, f.term_rows));
  size_t bytes = 0;
  for (auto _ : state) {
    f.known = false;
    kry::host::TextOut out{buf.data(), buf.size()};
    kry::host::tty_frame(f, s.view, out);
    bytes = out.len;
    benchmark::DoNotOptimize(buf.data());
  }
  state.counters["bytes"] = double(bytes);
}

void BM_PictureAllChanged(benchmark::State& state) {
  const Screen a(0), b(12);
  kry::host::TtyFrame f = terminal(state);
  std::vector<char> buf(kry::host::tty_picture_buffer_size(f.term_columns, f.term_rows));
  size_t bytes = 0;
  bool flip = false;
  for (auto _ : state) {
    kry::host::TextOut out{buf.data(), buf.size()};
    kry::host::tty_frame(f, (flip = !flip) ? a.view : b.view, out);
    bytes = out.len;
    benchmark::DoNotOptimize(buf.data());
  }
  state.counters["bytes"] = double(bytes);
}

void BM_PictureUnchanged(benchmark::State& state) {
  const Screen s(0);
  kry::host::TtyFrame f = terminal(state);
  std::vector<char> buf(kry::host::tty_picture_buffer_size(f.term_columns, f.term_rows));
  for (auto _ : state) {
    kry::host::TextOut out{buf.data(), buf.size()};
    kry::host::tty_frame(f, s.view, out);
    benchmark::DoNotOptimize(buf.data());
  }
}

#define TERMINALS Args({80, 25, 0})->Args({80, 25, 1})->Args({160, 60, 0})->Args({160, 60, 1})->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_PictureDrawnWhole)->TERMINALS;
BENCHMARK(BM_PictureAllChanged)->TERMINALS;
BENCHMARK(BM_PictureUnchanged)->TERMINALS;

}  // namespace

BENCHMARK_MAIN();
