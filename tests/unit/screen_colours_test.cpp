// The screen's colours and cursor through the VDU stream: the palette forms
// of VDU 19 per class, VDU 20, the CRT controller and cursor codes of
// VDU 23, and the cursor shape in overwrite mode, read back from the
// adapter.
#include <gtest/gtest.h>

#include "basic/runtime/workspace.h"
#include "basic/screen/screen_modes.h"
#include "basic/screen/vdu_stream.h"
#include "pc/bios/video.h"
#include "support/test_machine.h"

namespace kry {
namespace {

void send(std::initializer_list<int> bytes) {
  for (int b : bytes) vdu_write(uint8_t(b));
}

TEST(ScreenColours, PaletteFormsInASixteenColourMode) {
  test::start_machine("P");
  send({22, 9});  // 320 x 200, 16 colours
  const VideoAdapter& a = video_adapter();
  EXPECT_EQ(a.palette[1], 0x04);  // the mode's defaults: logical 1 is red
  send({19, 0, 4, 0, 0, 0});      // logical 0 shows colour 4, blue
  EXPECT_EQ(a.palette[0], 0x01);
  send({19, 129, 255, 63, 0, 0});  // register 1 through the colour registers
  EXPECT_EQ(a.palette[1], 1);
  EXPECT_EQ(a.dac[1].r, 63);
  EXPECT_EQ(a.dac[1].g, 0);
  EXPECT_EQ(a.dac[1].b, 0);
  send({19, 130, 0x2A, 0, 0, 0});  // a raw palette value
  EXPECT_EQ(a.palette[2], 0x2A);
  send({19, 255, 5, 0, 0, 0});  // the border, unmapped
  EXPECT_EQ(a.border, 5);
  send({20});  // every register back to the logical colours
  EXPECT_EQ(a.palette[0], 0x00);
  EXPECT_EQ(a.palette[1], 0x04);
  EXPECT_EQ(a.palette[2], 0x02);
  EXPECT_EQ(a.border, 0);
}

TEST(ScreenColours, PaletteFormsInTheColourAdapterModesAndText) {
  test::start_machine("P");
  const VideoAdapter& a = video_adapter();
  send({22, 1});  // four colours: background and palette select
  send({19, 0, 1, 0, 0, 0});
  EXPECT_EQ(a.cga_colour & 15, 4);  // logical 1 as an attribute colour: red
  send({19, 1, 0, 0, 0, 0});
  EXPECT_EQ(a.cga_palette, 0);  // p without bit 2
  send({19, 2, 4, 0, 0, 0});
  EXPECT_EQ(a.cga_palette, 1);
  send({22, 0});  // two colours: odd l sets the foreground
  send({19, 1, 2, 0, 0, 0});
  EXPECT_EQ(a.palette[1], 0x02);
  send({19, 0, 3, 0, 0, 0});  // even l is ignored
  EXPECT_EQ(a.palette[1], 0x02);
  send({22, 3});  // text: l below 128 does nothing
  const uint8_t before = a.palette[1];
  send({19, 1, 6, 0, 0, 0});
  EXPECT_EQ(a.palette[1], before);
  send({19, 129, 0x3F, 0, 0, 0});  // l 129: the register of logical 1 (4)
  EXPECT_EQ(a.palette[4], 0x3F);
}

TEST(ScreenColours, ControllerRegistersAndTheCursor) {
  test::start_machine("P");
  send({23, 0, crtc::CURSOR_START, 3, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(bios_get_cursor_pos(0).start, 3);
  send({23, 1, 0, 0, 0, 0, 0, 0, 0, 0});  // hidden
  EXPECT_EQ(bios_get_cursor_pos(0).start, 0x2F);
  EXPECT_EQ(bios_get_cursor_pos(0).end, 7);
  send({23, 1, 1, 0, 0, 0, 0, 0, 0, 0});  // shown with the normal shape
  EXPECT_EQ(bios_get_cursor_pos(0).start, 6);
  DATA[ws::OS_FLAGS] |= osf::OVERWRITE;
  set_cursor_shape();
  EXPECT_EQ(bios_get_cursor_pos(0).start, 0);  // a block
  send({22, 7});  // the monochrome adapter: its own shape and ports
  EXPECT_EQ(bios_get_cursor_pos(0).start, 0);
  EXPECT_EQ(bios_get_cursor_pos(0).end, 12);
  send({23, 0, crtc::CURSOR_END, 9, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(bios_get_cursor_pos(0).end, 9);
}

}  // namespace
}  // namespace kry
