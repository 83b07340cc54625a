// The statement loop, the evaluator and the statements allocate nothing on
// the host: a program with loops, arithmetic, strings, arrays, procedures
// and functions runs with no call of operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "basic/runtime/errors.h"
#include "basic/runtime/main_loop.h"
#include "basic/screen/graphics_ops.h"
#include "basic/screen/vdu_stream.h"
#include "host/screen_render.h"
#include "host/tty_frame.h"
#include "machine_fixture.h"

namespace {
std::atomic<long> g_news{0};
}

// The replacements pair operator new with malloc and delete with free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t n) {
  ++g_news;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace kry {
namespace {

TEST(NoHostAllocation, ProgramRunAllocatesNothing) {
  test::start_machine("P");
  test::load_program_text(
      "DIM A%(100), S$(10)\n"
      "T=0: FOR I%=1 TO 2000: A%(I% MOD 100)=I%*3: T=T+I%/7: NEXT\n"
      "B$=\"\": FOR I%=1 TO 50: B$=LEFT$(B$+CHR$(65+I% MOD 26), 200): NEXT\n"
      "S$(3)=MID$(B$, 5, 10)+STR$(T): X=INSTR(B$, \"XY\")\n"
      "R%=0: REPEAT R%=R%+1: GOSUB 100: UNTIL R%=20\n"
      "PROCp(5): PRINT FNf(10); LEN(S$(3)); A%(7); T; X\n"
      "END\n"
      "100 Q=SQR(R%)+SIN(R%): RETURN\n"
      "DEF PROCp(N): LOCAL J: FOR J=1 TO N: PRINT J;: NEXT: PRINT: ENDPROC\n"
      "DEF FNf(N) IF N<2 THEN =N ELSE =FNf(N-1)+FNf(N-2)\n");
  test::CapturedOutput out;
  out.text.reserve(1 << 16);
  const long before = g_news.load();
  try {
    interpret();
  } catch (const ProcessExit& e) {
    EXPECT_EQ(e.code, 0);
  }
  EXPECT_EQ(g_news.load() - before, 0);
  EXPECT_EQ(out.text,
            "         1         2         3         4         5\n"
            "        55205721285857.14323\n");
}

// Drawing allocates nothing either: lines, fills, circles, a flood fill,
// CLG, characters at the graphics cursor and POINT, in a planar and an
// interleaved mode (once the mode is entered).
TEST(NoHostAllocation, GraphicsAllocateNothing) {
  static constexpr uint8_t DRAWING[] = {
      18, 0, 1, 25, 4, 0, 0, 0, 0, 25, 5, 0xFF, 4, 0x1F, 3,      // GCOL 0,1: MOVE 0,0: DRAW 1279,799
      25, 21, 0, 0, 0x1F, 3, 25, 4, 44, 1, 44, 1,                // PLOT 21,0,799: MOVE 300,300
      25, 149, 0x90, 1, 44, 1, 25, 133, 44, 1, 44, 1,            // PLOT 149,400,300: PLOT 133,300,300
      25, 85, 0xF4, 1, 0xF4, 1, 25, 117, 0, 3, 0x90, 1,          // triangle, parallelogram
      25, 157, 0xF4, 1, 0xF4, 1, 25, 77, 20, 0, 20, 0,           // filled circle, horizontal fill
      18, 3, 0x82, 16, 5, 'A', 'B', 127, 4};                     // GCOL 3,130: CLG: VDU 5 text
  for (uint8_t m : {18, 1}) {
    test::start_machine("P");
    vdu_write(22);
    vdu_write(m);
    const long before = g_news.load();
    for (uint8_t b : DRAWING) vdu_write(b);
    EXPECT_EQ(point_value(0, 0), 3) << "mode " << int(m);  // the line, exclusive-ored by CLG
    EXPECT_EQ(g_news.load() - before, 0) << "mode " << int(m);
  }
}

// The window backend redraws up to 60 times a second: once the picture is
// sized, drawing it again allocates nothing.
TEST(NoHostAllocation, RedrawingTheScreenAllocatesNothing) {
  static uint8_t cells[80 * 25 * 2] = {'A', 0x1F};
  host::ScreenView view;
  view.cells = cells;
  host::RgbImage image;
  ASSERT_TRUE(host::render_screen(view, image, true));
  const long before = g_news.load();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(host::render_screen(view, image, true));
  EXPECT_EQ(g_news.load() - before, 0);
}

// The terminal display sends a frame up to 60 times a second: once the
// terminal's picture of a graphics screen is sized, frames of a changing
// picture, a palette change among them, allocate nothing.
TEST(NoHostAllocation, TerminalPictureFramesAllocateNothing) {
  static uint8_t pixels[640 * 480];
  host::ScreenView view;
  view.graphics = true;
  view.width = 640;
  view.height = 480;
  view.pixels = pixels;
  view.cursor_visible = false;
  host::TtyFrame f;
  f.term_columns = 160;
  f.term_rows = 60;
  static char buf[160 * 60 * 64 + 256];
  ASSERT_LE(host::tty_picture_buffer_size(160, 60), sizeof buf);
  host::TextOut first{buf, sizeof buf};
  host::tty_frame(f, view, first);
  const long before = g_news.load();
  for (int i = 0; i < 3; ++i) {
    for (int k = 0; k < 640 * 480; k += 97) pixels[k] = uint8_t(k + i);
    view.colours[i] = host::Rgb{uint8_t(i * 50), 0, 255};
    host::TextOut out{buf, sizeof buf};
    host::tty_frame(f, view, out);
    ASSERT_GT(out.len, 0u);
  }
  EXPECT_EQ(g_news.load() - before, 0);
}

}  // namespace
}  // namespace kry
