// Costs of the planar frame buffer as drawing and the display use it: a
// full 640 x 480 screen changed a byte at a time with an OR pass and an XOR
// pass, the same through the span helper, and the view's decode of it.
#include <benchmark/benchmark.h>

#include "pc/bios/frame_buffers.h"
#include "pc/bios/video.h"
#include "pc/display/screen_view.h"
#include "pc/machine.h"

namespace {

constexpr unsigned SCREEN_BYTES = 640 / 8 * 480;

void mode_12() {
  kry::pc_reset();
  kry::bios_video_set_mode(0x12);
}

void BM_FullScreenByteAtATime(benchmark::State& state) {
  mode_12();
  for (auto _ : state) {
    kry::planar_pass(kry::vga::FN_OR, 0x05);
    for (unsigned i = 0; i < SCREEN_BYTES; ++i) kry::planar_touch(uint16_t(i), 0xFF);
    kry::planar_pass(kry::vga::FN_XOR, 0x0F);
    for (unsigned i = 0; i < SCREEN_BYTES; ++i) kry::planar_touch(uint16_t(i), 0xFF);
    kry::planar_passes_done();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FullScreenByteAtATime)->Unit(benchmark::kMicrosecond);

void BM_FullScreenRowSpans(benchmark::State& state) {
  mode_12();
  for (auto _ : state) {
    for (unsigned y = 0; y < 480; ++y) kry::planar_span(uint16_t(y * 80), 80, 0x7F, 0xFE, 0x05, 0x0F);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FullScreenRowSpans)->Unit(benchmark::kMicrosecond);

void BM_ViewDecode640x480(benchmark::State& state) {
  mode_12();
  for (auto _ : state) benchmark::DoNotOptimize(kry::screen_view().pixels);
}
BENCHMARK(BM_ViewDecode640x480)->Unit(benchmark::kMicrosecond);

void BM_CharacterIn16RowCell(benchmark::State& state) {
  mode_12();
  uint8_t c = 0;
  for (auto _ : state) kry::bios_write_char_attr(0, c++, 0x0E, 1);
}
BENCHMARK(BM_CharacterIn16RowCell);

}  // namespace

BENCHMARK_MAIN();
