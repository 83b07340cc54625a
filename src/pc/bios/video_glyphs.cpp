// Characters in the graphics modes: glyphs drawn into a cell of the raster
// and cells read back by matching their ink against the glyphs, and the
// 8-row shapes the ROM holds for the user-font vector's default.
#include <cstring>

#include "common/pc_font.h"
#include "pc/bios/vga_planes.h"
#include "pc/bios/video.h"
#include "pc/bios/video_raster.h"
#include "pc/memory.h"

namespace kry {
namespace {

constexpr unsigned MAX_CELL = 16;
constexpr uint8_t USER_FONT_VECTOR = 0x1F;

// Each bit of a byte doubled, for the two bits a pixel of the four-colour
// modes: bit 7 becomes bits 15 and 14.
constexpr uint16_t doubled(uint8_t b) {
  uint16_t v = 0;
  for (unsigned i = 0; i < 8; ++i)
    if (b & (1u << i)) v = uint16_t(v | 3u << (2 * i));
  return v;
}
struct DoubledTable {
  uint16_t v[256];
};
constexpr DoubledTable make_doubled() {
  DoubledTable t{};
  for (unsigned i = 0; i < 256; ++i) t.v[i] = doubled(uint8_t(i));
  return t;
}
constexpr DoubledTable DOUBLED = make_doubled();

// The rows of code's shape in cells of height h: codes 128 and up in 8-row
// cells from the table the user-font vector points to, all others from the
// font.
const uint8_t* glyph(uint8_t code, unsigned h, uint8_t (&user)[8]) {
  if (h != 8 || code < 128) return pc_glyph_rows(code, h);
  const uint32_t v = rd32(uint32_t(USER_FONT_VECTOR) * 4);
  copy_from_memory(Far{uint16_t(uint16_t(v) + (code - 128u) * 8u), uint16_t(v >> 16)}, user, 8);
  return user;
}

// Where scan line k of a cell starts: the plane offset in planar modes,
// the physical address in the interleaved ones.
uint32_t cell_line(const VideoModeInfo& m, uint8_t page, unsigned row, unsigned column, unsigned k) {
  const unsigned y = row * raster_cell_height(m) + k;
  if (m.memory == VideoMemory::Planar) return (planar_line_start(m, page, y) + column) & 0xFFFF;
  return interleaved_row(y) + column * interleaved_column_bytes(m);
}

}  // namespace

void raster_draw_glyph(const VideoModeInfo& m, uint8_t page, unsigned row, unsigned column, uint8_t code,
                       uint8_t attr) {
  const unsigned h = raster_cell_height(m);
  uint8_t user[8];
  const uint8_t* rows = glyph(code, h, user);
  const bool exclusive = attr & 0x80;
  if (m.memory == VideoMemory::Planar) {
    const uint32_t colour = vga_colour_word(attr);
    for (unsigned k = 0; k < h; ++k) {
      uint32_t& w = g_vga.words[cell_line(m, page, row, column, k)];
      const uint32_t ink = rows[k] * 0x01010101u & colour;
      w = exclusive ? w ^ ink : ink;
    }
    return;
  }
  const bool four = m.width == 320;
  const uint16_t colour = four ? uint16_t((attr & 3) * 0x5555u) : uint16_t(attr & 1 ? 0xFF : 0);
  for (unsigned k = 0; k < h; ++k) {
    const uint32_t at = cell_line(m, page, row, column, k);
    if (four) {
      const uint16_t ink = DOUBLED.v[rows[k]] & colour;
      const uint16_t was = uint16_t(rd8(at) << 8 | rd8(at + 1));
      const uint16_t now = exclusive ? uint16_t(was ^ ink) : ink;
      wr8(at, uint8_t(now >> 8));
      wr8(at + 1, uint8_t(now));
    } else {
      const uint8_t ink = uint8_t(rows[k] & colour);
      wr8(at, exclusive ? uint8_t(rd8(at) ^ ink) : ink);
    }
  }
}

uint8_t raster_read_glyph(const VideoModeInfo& m, uint8_t page, unsigned row, unsigned column) {
  const unsigned h = raster_cell_height(m);
  uint8_t ink[MAX_CELL];
  for (unsigned k = 0; k < h; ++k) {
    const uint32_t at = cell_line(m, page, row, column, k);
    if (m.memory == VideoMemory::Planar) {
      const uint32_t w = g_vga.words[at];
      ink[k] = uint8_t(w | w >> 8 | w >> 16 | w >> 24);
    } else if (m.width == 320) {
      // a pixel is ink when either of its two bits is set
      const unsigned v = unsigned(rd8(at)) << 8 | rd8(at + 1);
      const unsigned any = (v | v >> 1) & 0x5555;
      uint8_t b = 0;
      for (unsigned i = 0; i < 8; ++i) b = uint8_t(b | ((any >> (2 * i)) & 1) << i);
      ink[k] = b;
    } else {
      ink[k] = rd8(at);
    }
  }
  uint8_t user[8];
  for (unsigned code = 0; code < 256; ++code)
    if (std::memcmp(glyph(uint8_t(code), h, user), ink, h) == 0) return uint8_t(code);
  return 0;
}

void raster_rom_font_reset() {
  for (unsigned code = 0; code < 256; ++code) {
    const Far at = code < 128 ? rom_font::LOW : rom_font::HIGH;
    copy_to_memory(Far{uint16_t(at.off + (code & 127) * 8), at.seg}, pc_glyph_rows(uint8_t(code), 8), 8);
  }
  wr32(uint32_t(USER_FONT_VECTOR) * 4, uint32_t(rom_font::HIGH.seg) << 16 | rom_font::HIGH.off);
}

}  // namespace kry
