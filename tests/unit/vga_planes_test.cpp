// The enhanced adapter's planes and registers: the write modes with their
// functions and masks, the latches, the read modes, the mode set's reset,
// the port dispatch (sequencer, graphics and attribute controllers, colour
// registers, status), the drawing helpers, the view's decode of the planes,
// and the cost of a full-screen pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>

#include "pc/bios/frame_buffers.h"
#include "pc/bios/ports.h"
#include "pc/bios/vga_planes.h"
#include "pc/bios/video.h"
#include "pc/display/screen_view.h"
#include "pc/machine.h"

namespace kry {
namespace {

using Planes = std::array<uint8_t, 4>;

void put(uint16_t offset, Planes p) {
  g_vga.words[offset] = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
Planes planes(uint16_t offset) {
  return {vga_plane_byte(0, offset), vga_plane_byte(1, offset), vga_plane_byte(2, offset), vga_plane_byte(3, offset)};
}
void gc(uint8_t index, uint8_t value) {
  port_out(vga::GC_INDEX, index);
  port_out(vga::GC_DATA, value);
}
uint8_t gc_in(uint8_t index) {
  port_out(vga::GC_INDEX, index);
  return port_in(vga::GC_DATA);
}
void map_mask(uint8_t value) {
  port_out(vga::SEQ_INDEX, vga::SEQ_MAP_MASK);
  port_out(vga::SEQ_DATA, value);
}

class VgaPlanesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc_reset();
    bios_video_set_mode(0x12);
  }
};

// The latches come from offset 0, which holds one plane pattern each; the
// write goes to target.
constexpr Planes LATCHED = {0x0F, 0xF0, 0xAA, 0x55};

TEST_F(VgaPlanesTest, WriteModesThroughFunctionsAndMasks) {
  struct Case {
    const char* what;
    uint8_t mode, rotate, set_reset, enable, bit_mask, planes;
    uint16_t target;
    uint8_t value;
    Planes want;
  };
  const Case cases[] = {
      {"replace", 0, 0x00, 0, 0, 0xFF, 0x0F, 0, 0x3C, {0x3C, 0x3C, 0x3C, 0x3C}},
      {"and", 0, 0x08, 0, 0, 0xFF, 0x0F, 0, 0x3C, {0x0C, 0x30, 0x28, 0x14}},
      {"or", 0, 0x10, 0, 0, 0xFF, 0x0F, 0, 0x3C, {0x3F, 0xFC, 0xBE, 0x7D}},
      {"xor", 0, 0x18, 0, 0, 0xFF, 0x0F, 0, 0x3C, {0x33, 0xCC, 0x96, 0x69}},
      {"bit mask keeps the latches", 0, 0x00, 0, 0, 0xF0, 0x0F, 0, 0x00, {0x0F, 0x00, 0x0A, 0x05}},
      {"map mask keeps planes 1 and 3", 0, 0x00, 0, 0, 0xFF, 0x05, 0, 0xFF, {0xFF, 0xF0, 0xFF, 0x55}},
      {"rotate right by 2", 0, 0x02, 0, 0, 0xFF, 0x0F, 0, 0x03, {0xC0, 0xC0, 0xC0, 0xC0}},
      {"rotate then or", 0, 0x11, 0, 0, 0xFF, 0x0F, 0, 0x01, {0x8F, 0xF0, 0xAA, 0xD5}},
      {"set/reset on planes 0 and 1", 0, 0x00, 0x05, 0x03, 0xFF, 0x0F, 0, 0x3C, {0xFF, 0x00, 0x3C, 0x3C}},
      {"mode 1 copies the latches", 1, 0x18, 0, 0, 0x00, 0x0F, 1, 0x00, {0x0F, 0xF0, 0xAA, 0x55}},
      {"mode 1 through the map mask", 1, 0x00, 0, 0, 0xFF, 0x0C, 1, 0x77, {0x00, 0x00, 0xAA, 0x55}},
      {"mode 2 colour under the bit mask", 2, 0x00, 0, 0, 0x81, 0x0F, 0, 0x06, {0x0E, 0xF1, 0xAB, 0x54}},
      {"mode 2 xor", 2, 0x18, 0, 0, 0xFF, 0x0F, 0, 0x0F, {0xF0, 0x0F, 0x55, 0xAA}},
      {"mode 3 set/reset through value and bit mask", 3, 0x00, 0x09, 0, 0xF0, 0x0F, 0, 0x3C,
       {0x3F, 0xC0, 0x8A, 0x75}},
      {"mode 3 rotated value", 3, 0x04, 0x0F, 0, 0xFF, 0x0F, 0, 0x0F, {0xFF, 0xF0, 0xFA, 0xF5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bios_video_set_mode(0x12);
    put(0, LATCHED);
    gc(vga::GC_MODE, c.mode);
    gc(vga::GC_ROTATE, c.rotate);
    gc(vga::GC_SET_RESET, c.set_reset);
    gc(vga::GC_ENABLE_SET_RESET, c.enable);
    gc(vga::GC_BIT_MASK, c.bit_mask);
    map_mask(c.planes);
    (void)vga_read(0);
    vga_write(c.target, c.value);
    EXPECT_EQ(planes(c.target), c.want);
    if (c.target != 0) {
      EXPECT_EQ(planes(0), LATCHED);
    }
  }
}

TEST_F(VgaPlanesTest, LatchesHoldTheLastReadUntilTheNextOne) {
  put(10, LATCHED);
  put(20, {1, 2, 3, 4});
  (void)vga_read(10);
  gc(vga::GC_MODE, 1);
  for (uint16_t o = 100; o < 104; ++o) vga_write(o, 0);  // the writes leave the latches alone
  EXPECT_EQ(planes(103), LATCHED);
  (void)vga_read(20);
  vga_write(104, 0);
  EXPECT_EQ(planes(104), (Planes{1, 2, 3, 4}));
}

TEST_F(VgaPlanesTest, ReadModesGiveAPlaneOrTheColourCompare) {
  put(7, LATCHED);
  for (uint8_t p = 0; p < 4; ++p) {
    gc(vga::GC_READ_MAP, p);
    EXPECT_EQ(vga_read(7), LATCHED[p]) << int(p);
  }
  // Bits 7 to 0 of the four planes give colours 6 10 6 10 5 9 5 9; with
  // only planes 0 and 1 compared, colour 5 is bits 3 to 0.
  gc(vga::GC_MODE, vga::MODE_READ_COMPARE);
  struct Case {
    uint8_t colour, dont_care, want;
  };
  for (const Case& c : {Case{0x05, 0x0F, 0x0A}, Case{0x09, 0x0F, 0x05}, Case{0x0D, 0x0F, 0x00},
                        Case{0x05, 0x03, 0x0F}, Case{0x06, 0x0F, 0xA0}, Case{0x00, 0x00, 0xFF},
                        Case{0x02, 0x06, 0x50}}) {
    gc(vga::GC_COLOUR_COMPARE, c.colour);
    gc(vga::GC_DONT_CARE, c.dont_care);
    EXPECT_EQ(vga_read(7), c.want) << int(c.colour) << "/" << int(c.dont_care);
  }
  EXPECT_EQ(g_vga.latch, g_vga.words[7]);  // a compare read loads the latches too
}

TEST_F(VgaPlanesTest, ModeSetRestoresTheRegistersAndClearsThePlanesUnlessBit7) {
  gc(vga::GC_ROTATE, 0x18);
  gc(vga::GC_BIT_MASK, 0x0F);
  gc(vga::GC_MODE, 0x0B);
  gc(vga::GC_ENABLE_SET_RESET, 0x0F);
  map_mask(0x03);
  put(0x1234, LATCHED);
  bios_video_set_mode(0x92);
  EXPECT_EQ(planes(0x1234), LATCHED);
  EXPECT_EQ(gc_in(vga::GC_ROTATE), 0x00);
  EXPECT_EQ(gc_in(vga::GC_BIT_MASK), 0xFF);
  EXPECT_EQ(gc_in(vga::GC_MODE), 0x00);
  EXPECT_EQ(gc_in(vga::GC_ENABLE_SET_RESET), 0x00);
  port_out(vga::SEQ_INDEX, vga::SEQ_MAP_MASK);
  EXPECT_EQ(port_in(vga::SEQ_DATA), 0x0F);
  bios_video_set_mode(0x10);
  EXPECT_EQ(planes(0x1234), (Planes{0, 0, 0, 0}));
  EXPECT_TRUE(std::all_of(g_vga.words, g_vga.words + vga::PLANE_BYTES, [](uint32_t w) { return w == 0; }));
}

TEST_F(VgaPlanesTest, RegistersKeepOnlyTheirBitsAndUnknownIndexesAreIgnored) {
  map_mask(0xFF);
  EXPECT_EQ(port_in(vga::SEQ_DATA), 0x0F);
  EXPECT_EQ(gc_in(0x0C), 0xFF);
  gc(0x0C, 0x12);  // no such register: nothing changes
  EXPECT_EQ(gc_in(vga::GC_BIT_MASK), 0xFF);
  gc(vga::GC_ROTATE, 0xFF);
  EXPECT_EQ(gc_in(vga::GC_ROTATE), 0x1F);
}

TEST_F(VgaPlanesTest, AttributeControllerTakesIndexThenDataAndStatusReadResetsIt) {
  (void)port_in(video_port::COLOUR_STATUS);
  port_out(video_port::ATTR_INDEX, 0x01);
  port_out(video_port::ATTR_INDEX, 0x3F);
  port_out(video_port::ATTR_INDEX, attr_reg::SHOW_PALETTE | attr_reg::BORDER);
  port_out(video_port::ATTR_INDEX, 0x04);
  EXPECT_EQ(video_adapter().palette[1], 0x3F);
  EXPECT_EQ(video_adapter().border, 0x04);
  EXPECT_EQ(port_in(video_port::ATTR_READ), 0x04);
  port_out(video_port::ATTR_INDEX, 0x02);  // an index: the flip-flop is at data now
  (void)port_in(video_port::COLOUR_STATUS);
  port_out(video_port::ATTR_INDEX, 0x03);  // so this is an index too
  port_out(video_port::ATTR_INDEX, 0x2A);
  EXPECT_EQ(video_adapter().palette[2], video_palettes::COLOUR[2]);
  EXPECT_EQ(video_adapter().palette[3], 0x2A);
  port_out(video_port::ATTR_INDEX, attr_reg::PLANE_ENABLE);
  port_out(video_port::ATTR_INDEX, 0xF3);
  EXPECT_EQ(video_adapter().plane_enable, 0x03);
}

TEST_F(VgaPlanesTest, ColourRegistersTakeRedGreenBlueInTurnAndStepTheIndex) {
  port_out(video_port::DAC_WRITE_INDEX, 5);
  for (uint8_t v : {10, 20, 30, 40, 50, 0xFF}) port_out(video_port::DAC_DATA, v);
  EXPECT_EQ(video_adapter().dac[5].g, 20);
  EXPECT_EQ(video_adapter().dac[6].r, 40);
  EXPECT_EQ(video_adapter().dac[6].b, 0x3F);
  EXPECT_EQ(port_in(video_port::DAC_WRITE_INDEX), 7);
  port_out(video_port::DAC_READ_INDEX, 5);
  EXPECT_EQ(port_in(video_port::DAC_READ_INDEX), 0x03);
  uint8_t got[6];
  for (uint8_t& g : got) g = port_in(video_port::DAC_DATA);
  EXPECT_EQ(got[0], 10);
  EXPECT_EQ(got[2], 30);
  EXPECT_EQ(got[4], 50);
}

TEST_F(VgaPlanesTest, StatusAlternatesRetraceAndOtherPortsAnswerNothing) {
  const uint8_t a = port_in(video_port::COLOUR_STATUS), b = port_in(video_port::COLOUR_STATUS);
  EXPECT_NE(a & 0x08, b & 0x08);
  EXPECT_EQ(port_in(video_port::MONO_STATUS), 0xFF);  // not in a colour mode
  EXPECT_EQ(port_in(0x1234), 0xFF);
  port_out(0x1234, 0);
  port_out(crtc::COLOUR_INDEX, crtc::CURSOR_START);
  port_out(crtc::COLOUR_DATA, 0x20);
  EXPECT_EQ(bios_get_cursor_pos(0).start, 0x20);
}

// A pixel's value v becomes (v OR or) XOR eor, for every action's pair of
// colours, through the two passes; the registers are back afterwards.
TEST_F(VgaPlanesTest, PlanarApplyAndSpanChangePixelsWithAnOrAndAnEor) {
  struct Case {
    uint8_t was, or_colour, eor_colour, want;
  };
  for (const Case& c : {Case{0x5, 0xF, 0xF ^ 0x9, 0x9}, Case{0x5, 0x9, 0, 0xD}, Case{0x5, 0xF ^ 0x3, 0xF ^ 0x3, 0x1},
                        Case{0x5, 0, 0x6, 0x3}, Case{0x5, 0, 0xF, 0xA}}) {
    put(0, {0xFF, 0x00, 0xFF, 0x00});  // colour 5 throughout
    planar_apply(0, 0x10, c.or_colour, c.eor_colour);
    EXPECT_EQ(planar_read_pixel(0, 0x10), c.want) << int(c.or_colour) << "/" << int(c.eor_colour);
    EXPECT_EQ(planar_read_pixel(0, 0x20), 0x5);
  }
  // a span over bytes 3 to 6 from the third pixel of the first to the fifth
  // of the last, set to colour 12
  planar_span(3, 4, 0x3F, 0xF8, 0xFF, 0xFF ^ 12);
  EXPECT_EQ(planar_compare(3, 12), 0x3F);
  EXPECT_EQ(planar_compare(4, 12), 0xFF);
  EXPECT_EQ(planar_compare(6, 12), 0xF8);
  EXPECT_EQ(planar_compare(7, 0), 0xFF);
  EXPECT_EQ(gc_in(vga::GC_ROTATE), 0);
  EXPECT_EQ(gc_in(vga::GC_MODE), 0);
  EXPECT_EQ(gc_in(vga::GC_COLOUR_COMPARE), 0);
  port_out(vga::SEQ_INDEX, vga::SEQ_MAP_MASK);
  EXPECT_EQ(port_in(vga::SEQ_DATA), 0x0F);
}

TEST_F(VgaPlanesTest, InterleavedSpanChangesOnlyTheMaskedPixels) {
  bios_video_set_mode(0x04);
  fill_memory(interleaved_row(3), 0x55, 80);  // colour 1 throughout
  interleaved_span(interleaved_row(3) + 2, 3, 0x0F, 0xC0, 0xFF, 0xFF ^ 0xAA);  // set to colour 2
  EXPECT_EQ(rd8(interleaved_row(3) + 1), 0x55);
  EXPECT_EQ(rd8(interleaved_row(3) + 2), 0x5A);
  EXPECT_EQ(rd8(interleaved_row(3) + 3), 0xAA);
  EXPECT_EQ(rd8(interleaved_row(3) + 4), 0x95);
  EXPECT_EQ(rd8(interleaved_row(3) + 5), 0x55);
  EXPECT_EQ(interleaved_row(3), 0xB8000u + 0x2000 + 80);
}

TEST_F(VgaPlanesTest, ViewDecodesThePlanesOfThePageOnShow) {
  struct Case {
    uint8_t mode;
    uint16_t width, height;
  };
  for (const Case& c : {Case{0x0D, 320, 200}, Case{0x0E, 640, 200}, Case{0x10, 640, 350}, Case{0x12, 640, 480}}) {
    SCOPED_TRACE(int(c.mode));
    bios_video_set_mode(c.mode);
    const uint16_t line = c.width / 8;
    // the last pixel of a row (colour 9), the first of the bottom row (6)
    put(uint16_t(5 * line + line - 1), {0x01, 0, 0, 0x01});
    put(uint16_t((c.height - 1) * line), {0, 0x80, 0x80, 0});
    const host::ScreenView& v = screen_view();
    ASSERT_TRUE(v.graphics);
    ASSERT_NE(v.pixels, nullptr);
    EXPECT_EQ(v.width, c.width);
    EXPECT_EQ(v.height, c.height);
    EXPECT_EQ(v.pixels[5 * c.width + c.width - 1], 9);
    EXPECT_EQ(v.pixels[5 * c.width + c.width - 2], 0);
    EXPECT_EQ(v.pixels[(c.height - 1) * c.width], 6);
    EXPECT_EQ(v.pixels[(c.height - 1) * c.width + 1], 0);
  }
}

TEST_F(VgaPlanesTest, ViewTakesOnlyTheEnabledPlanesAndThePalettesColours) {
  bios_video_set_mode(0x0F);  // video and intensity in planes 0 and 2, shown in greys
  put(0, {0x80, 0x80, 0x80, 0x80});
  EXPECT_EQ(screen_view().pixels[0], 5);
  for (const auto& [colour, level] : {std::pair{0, 0}, std::pair{1, 170}, std::pair{4, 255}, std::pair{5, 255}}) {
    const host::Rgb c = screen_view().colours[colour];
    EXPECT_EQ(c.r, level) << colour;
    EXPECT_EQ(c.g, level) << colour;
    EXPECT_EQ(c.b, level) << colour;
  }
  bios_video_set_mode(0x11);
  put(0, {0x80, 0x80, 0x80, 0x80});
  EXPECT_EQ(screen_view().pixels[0], 1);
  bios_video_set_mode(0x12);
  bios_set_palette_register(1, 0x04);  // red
  const host::ScreenView& v = screen_view();
  EXPECT_EQ(v.colours[1].r, 170);
  EXPECT_EQ(v.colours[1].g, 0);
  EXPECT_EQ(v.colours[1].b, 0);
}

// The drawing code's full-screen pass at 640 x 480: an OR pass and an XOR
// pass over every byte through the window. The best of a few runs, so that
// a busy machine does not fail it.
TEST_F(VgaPlanesTest, AFullScreenFillByteAtATimeTakesWellUnderAMillisecond) {
  using clock = std::chrono::steady_clock;
  const unsigned bytes = 640 / 8 * 480;
  auto best = clock::duration::max();
  for (int run = 0; run < 21; ++run) {
    const auto start = clock::now();
    planar_pass(vga::FN_OR, 0x05);
    for (unsigned i = 0; i < bytes; ++i) planar_touch(uint16_t(i), 0xFF);
    planar_pass(vga::FN_XOR, 0x0F);
    for (unsigned i = 0; i < bytes; ++i) planar_touch(uint16_t(i), 0xFF);
    planar_passes_done();
    best = std::min(best, clock::now() - start);
  }
  // each run turns colour 0 into 10 and 10 into 0: 21 runs leave 10
  EXPECT_EQ(planes(0), (Planes{0x00, 0xFF, 0x00, 0xFF}));
  EXPECT_EQ(planes(bytes - 1), (Planes{0x00, 0xFF, 0x00, 0xFF}));
  EXPECT_EQ(planes(bytes), (Planes{0, 0, 0, 0}));
  EXPECT_LT(std::chrono::duration_cast<std::chrono::microseconds>(best).count(), 1000);
}

}  // namespace
}  // namespace kry
