// The screen-text file's text: text-mode cells through the PC character
// set, and characters recognised by their shapes in graphics modes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/pc_font.h"
#include "host/screen_text.h"

namespace kry::host {
namespace {

std::string text_of(const ScreenView& v) {
  std::string t;
  EXPECT_TRUE(screen_text(v, t));
  return t;
}

TEST(ScreenText, TextModeRowsAsTrimmedUtf8Lines) {
  std::vector<uint8_t> cells(40 * 3 * 2, 0);  // code 0 everywhere
  auto put = [&](unsigned row, unsigned col, const char* s) {
    for (; *s; ++s, ++col) cells[(row * 40 + col) * 2] = uint8_t(*s), cells[(row * 40 + col) * 2 + 1] = 0x07;
  };
  put(0, 0, "HELLO   ");
  put(0, 39, "!");
  put(1, 2, "caf\x82 \xC9\xCD\xBB \x01");
  put(2, 0, "   ");
  ScreenView v;
  v.columns = 40;
  v.rows = 3;
  v.cells = cells.data();
  EXPECT_EQ("HELLO" + std::string(34, ' ') + "!\n"
            "  café ╔═╗ ☺\n"
            "\n",
            text_of(v));
}

// A graphics raster with characters drawn the way the adapter draws them.
struct Raster {
  ScreenView view;
  std::vector<uint8_t> pixels;
  Raster(uint16_t w, uint16_t h, uint8_t columns, uint8_t rows, uint8_t background) : pixels(size_t(w) * h, background) {
    view.graphics = true;
    view.width = w;
    view.height = h;
    view.columns = columns;
    view.rows = rows;
    view.pixels = pixels.data();
  }
  void draw(unsigned col, unsigned row, uint8_t code, unsigned h, uint8_t colour) {
    const uint8_t* g = pc_glyph_rows(code, h);
    for (unsigned y = 0; y < h; ++y)
      for (unsigned x = 0; x < 8; ++x)
        if (g[y] & (0x80 >> x)) pixels[(row * h + y) * view.width + col * 8 + x] = colour;
  }
};

TEST(ScreenText, GraphicsCellsAreRecognisedInTheFontOfTheModesHeight) {
  Raster r(320, 200, 40, 25, 1);
  r.draw(0, 0, 'A', 8, 3);
  r.draw(1, 0, 0x82, 8, 2);  // é
  r.draw(3, 0, 'x', 8, 3);
  r.pixels[3 * 8 + 7] = 2;  // a stray pixel: no character's shape
  r.draw(0, 24, 0xDB, 8, 3); // a full block is all one colour: its "ink" is nothing
  r.draw(39, 24, 'Z', 8, 0);
  const std::string t = text_of(r.view);
  EXPECT_EQ("Aé\n", t.substr(0, t.find('\n') + 1));
  EXPECT_EQ(25u + 3u + 40u, t.size());  // 25 line ends, "Aé" and the last row
  EXPECT_EQ(std::string(39, ' ') + "Z\n", t.substr(t.rfind('\n', t.size() - 2) + 1));

  Raster tall(640, 480, 80, 30, 0);
  tall.draw(5, 29, 'g', 16, 15);
  tall.draw(6, 29, 'g', 8, 15);  // the 8-row shape is not this mode's
  EXPECT_EQ(std::string(29, '\n') + "     g\n", text_of(tall.view));

  Raster ega(640, 350, 80, 25, 7);
  ega.draw(0, 0, 0xC9, 14, 3);
  ega.draw(1, 0, 0xBA, 14, 2);  // ║: as much ink as background, and the ink the higher colour
  ega.draw(2, 0, 0xDD, 14, 9);  // ▌
  EXPECT_EQ("╔║▌\n" + std::string(24, '\n'), text_of(ega.view));
}

TEST(ScreenText, AGraphicsModeWithoutItsRasterCannotBeRead) {
  ScreenView v;
  v.graphics = true;
  v.width = 640;
  v.height = 350;
  v.rows = 25;
  std::string text = "kept";
  EXPECT_FALSE(screen_text(v, text));
  EXPECT_EQ("kept", text);
}

}  // namespace
}  // namespace kry::host
