// The emulated VGA-class display adapter and the BIOS video service over it:
// the adapter's registers (mode, pages and cursors, CRT controller, palette,
// colour registers, colour-adapter select) in one owned state, and the text
// cells and frame buffers in emulated memory at 0xB800, 0xB000 or 0xA000.
// Sees memory only; keeps the BIOS data area's video fields in step.
#pragma once
#include <cstdint>

#include "pc/bios/video_modes.h"
#include "pc/memory.h"

namespace kry {

namespace crtc {
constexpr uint8_t REGISTERS = 0x19;
constexpr uint8_t CURSOR_START = 0x0A, CURSOR_END = 0x0B;
constexpr uint8_t CURSOR_HIDDEN = 0x20;  // bit 5 of the start line
constexpr uint16_t COLOUR_INDEX = 0x3D4, COLOUR_DATA = 0x3D5;
constexpr uint16_t MONO_INDEX = 0x3B4, MONO_DATA = 0x3B5;
}  // namespace crtc

// The BIOS data area's copies of the video state, kept as a PC BIOS keeps
// them for programs that read them directly (the adapter state stays the
// one the service answers from).
namespace bda_video {
constexpr uint32_t MODE = 0x449;          // byte
constexpr uint32_t COLUMNS = 0x44A;       // word
constexpr uint32_t PAGE_BYTES = 0x44C;    // word
constexpr uint32_t PAGE_START = 0x44E;    // word: the active page's offset
constexpr uint32_t CURSORS = 0x450;       // 8 words: column low, row high
constexpr uint32_t CURSOR_SHAPE = 0x460;  // word: end line low, start line high
constexpr uint32_t ACTIVE_PAGE = 0x462;   // byte
constexpr uint32_t CRTC_PORT = 0x463;     // word: the CRT controller's index port
constexpr uint32_t LAST_ROW = 0x484;      // byte: rows - 1
constexpr uint32_t CHAR_HEIGHT = 0x485;   // word: scan lines per character
}  // namespace bda_video

struct DacColour {
  uint8_t r, g, b;  // 0 to 63
};

struct CursorPos {
  uint8_t row, column;
};

struct VideoAdapter {
  const VideoModeInfo* mode;
  uint8_t active_page;
  CursorPos cursor[8];             // one per page
  uint8_t crtc_index;
  uint8_t crtc[crtc::REGISTERS];   // the cursor shape is registers 0x0A and 0x0B
  uint8_t palette[16];             // 6-bit values
  uint8_t border;
  DacColour dac[256];
  uint8_t cga_colour;              // colour select: background/border, bit 4 intense
  uint8_t cga_palette;             // 0 green, red, brown; 1 cyan, magenta, white
  uint32_t bells;                  // bells rung by teletype output, for the host to sound
};

// What the adapter holds now, for renderers and tests.
const VideoAdapter& video_adapter();

// Power-on: mode 3, its screen cleared, as the BIOS leaves the PC.
void video_reset();

// 00h: enters a mode and clears its memory (bit 7 of the number leaves the
// memory as it is); homes every page's cursor and loads the mode's cursor
// shape, palette and colour registers. A mode the adapter cannot enter
// changes nothing.
void bios_video_set_mode(uint8_t mode);

// 0Fh.
struct VideoState {
  uint8_t mode, columns, page;
};
VideoState bios_video_state();

// 01h: start and end scan lines; a start line with bit 5 set hides the cursor.
void bios_set_cursor_shape(uint8_t start, uint8_t end);
// 02h and 03h, on one of the eight pages.
void bios_set_cursor_pos(uint8_t page, uint8_t row, uint8_t column);
struct CursorInfo {
  uint8_t row, column, start, end;
};
CursorInfo bios_get_cursor_pos(uint8_t page);

// 09h: count copies of a character and attribute from the page's cursor on,
// the cursor staying where it is. In graphics modes it stops with "not
// built yet" until the glyphs of character generation exist.
void bios_write_char_attr(uint8_t page, uint8_t ch, uint8_t attr, uint16_t count);
// 08h: the character and attribute at the page's cursor (in graphics
// modes, "not built yet": reading them means matching the glyphs).
struct CharAttr {
  uint8_t ch, attr;
};
CharAttr bios_read_char_attr(uint8_t page);

// 06h and 07h on the active page: scrolls the rectangle of cells up or down
// by lines, or clears it when lines is 0 or covers it, filling new cells
// with blanks of attribute blank. Corners beyond the grid are taken to its
// edge. In the colour adapter's graphics modes the rows are eight scan
// lines of the interleaved frame buffer and blank is the byte they are
// filled with; the planar modes stop with "not built yet" until their
// planes exist.
struct CellRect {
  uint8_t top, left, bottom, right;
};
void bios_scroll_up(uint8_t lines, uint8_t blank, CellRect r);
void bios_scroll_down(uint8_t lines, uint8_t blank, CellRect r);

// 0Eh with character 7.
void bios_teletype_bell();

// 0Bh: sub-function 0 sets the background/border colour (the foreground in
// the two-colour mode), sub-function 1 selects palette 0 or 1.
void bios_set_cga_colour(uint8_t sub, uint8_t value);

// 10h sub-functions 00h, 01h, 02h (the 16 registers and the border from a
// 17-byte table in memory, or from the caller's bytes) and 10h.
void bios_set_palette_register(uint8_t reg, uint8_t value);
void bios_set_border(uint8_t value);
void bios_set_all_palette(Far table);
void bios_set_all_palette(const uint8_t (&values)[17]);
void bios_set_dac_register(uint8_t reg, uint8_t r, uint8_t g, uint8_t b);

// 12h with BL = 10h: the enhanced adapter's answer (BL comes back changed).
struct EnhancedAdapterInfo {
  uint8_t bh;  // 0 colour, 1 monochrome
  uint8_t bl;  // memory: 3 = 256 KB
  uint8_t ch;  // feature bits
  uint8_t cl;  // switch settings
};
EnhancedAdapterInfo bios_enhanced_adapter_info();
bool bios_enhanced_adapter_present();

// Port output to the CRT controller: an index port selects a register, its
// data port writes it. Only the ports of the current mode's adapter (the
// monochrome ones in the monochrome modes) answer.
void bios_crtc_write(uint16_t port, uint8_t value);
uint8_t bios_crtc_read(uint16_t port);

// Where a cell of a page lies in memory (text modes).
uint32_t video_cell_address(uint8_t page, uint8_t row, uint8_t column);

}  // namespace kry
