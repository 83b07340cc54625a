// The emulated VGA-class display adapter and the BIOS video service over it:
// the adapter's registers (mode, pages and cursors, CRT controller, palette
// and attribute controller, colour registers, colour-adapter select) in one
// owned state, the text cells and interleaved frame buffer in emulated
// memory at 0xB800 or 0xB000, and the planes of the 16-colour modes
// (vga_planes.h). Sees memory only; keeps the BIOS data area's video fields
// in step.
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

// The 8-row character shapes in the ROM, put there at power-on: codes 0 to
// 127 where a PC keeps them, codes 128 to 255 just below. The user-font
// vector (interrupt 1Fh) points at the upper half at power-on; the 8-row
// cells of the graphics modes take codes 128 and up from wherever it points.
namespace rom_font {
constexpr Far LOW = {0xFA6E, 0xF000};
constexpr Far HIGH = {0xF66E, 0xF000};
}  // namespace rom_font

// Ports of the attribute controller, the colour registers and the status.
namespace video_port {
constexpr uint16_t ATTR_INDEX = 0x3C0, ATTR_READ = 0x3C1;
constexpr uint16_t DAC_MASK = 0x3C6, DAC_READ_INDEX = 0x3C7, DAC_WRITE_INDEX = 0x3C8, DAC_DATA = 0x3C9;
constexpr uint16_t COLOUR_STATUS = 0x3DA, MONO_STATUS = 0x3BA;
}  // namespace video_port

// Attribute controller registers past the sixteen palette registers.
namespace attr_reg {
constexpr uint8_t MODE = 0x10, BORDER = 0x11, PLANE_ENABLE = 0x12, PANNING = 0x13, COLOUR_SELECT = 0x14;
constexpr uint8_t MODE_BLINK = 0x08;  // attribute bit 7 blinks rather than brightens the background
constexpr uint8_t SHOW_PALETTE = 0x20;  // index bit 5: the display reads the palette
}  // namespace attr_reg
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
  uint8_t attr_mode;               // attribute mode control (blink in bit 3)
  uint8_t plane_enable;            // colour plane enable: the planes a pixel's colour takes
  uint8_t panning, colour_select;  // kept for reading back
  uint8_t attr_index;              // with bit 5, the display reads the palette
  bool attr_data_next;             // the port 0x3C0 flip-flop: the next write is data
  DacColour dac[256];
  uint8_t dac_write_index, dac_read_index, dac_component;  // component 0 red, 1 green, 2 blue
  bool dac_reading;                // the last index set was the read index
  uint8_t dac_mask;
  uint8_t status_reads;            // the status port alternates retrace and display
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
// the cursor staying where it is; copies run on along the page's rows and
// stop at its last cell. In graphics modes each copy draws the glyph in the
// colour of the attribute's low bits and clears the rest of the cell to
// colour 0; with attribute bit 7 the glyph's pixels are exclusive-ored
// onto the cell instead and the rest is left. 8-row cells take codes 0 to
// 127 from the 8-row font and codes 128 to 255 from the table the user-font
// vector points to; 14- and 16-row cells take every code from their font.
void bios_write_char_attr(uint8_t page, uint8_t ch, uint8_t attr, uint16_t count);
// 0Ah: the same, keeping the cells' attributes in text modes; in graphics
// modes as 09h with colour as the attribute.
void bios_write_char(uint8_t page, uint8_t ch, uint8_t colour, uint16_t count);
// 08h: the character and attribute at the page's cursor. In graphics modes
// the character is the lowest code whose glyph the cell's ink (its non-zero
// pixels) matches, 0 when none does, and the attribute is 0.
struct CharAttr {
  uint8_t ch, attr;
};
CharAttr bios_read_char_attr(uint8_t page);

// 0Ch and 0Dh: a pixel of a page of a graphics mode; colour bit 7
// exclusive-ors the colour onto the pixel. Pixels beyond the raster, and
// any in text modes, are not there: writes change nothing and reads give 0.
void bios_write_pixel(uint8_t page, uint16_t x, uint16_t y, uint8_t colour);
uint8_t bios_read_pixel(uint8_t page, uint16_t x, uint16_t y);

// 06h and 07h on the active page: scrolls the rectangle of cells up or down
// by lines, or clears it when lines is 0 or covers it, filling new cells
// with blanks of attribute blank. Corners beyond the grid are taken to its
// edge. In the colour adapter's graphics modes the rows are eight scan
// lines of the interleaved frame buffer and blank is the byte they are
// filled with; in the planar modes a row is a cell's 8, 14 or 16 scan lines
// and blank's low four bits are the colour the new rows get.
struct CellRect {
  uint8_t top, left, bottom, right;
};
void bios_scroll_up(uint8_t lines, uint8_t blank, CellRect r);
void bios_scroll_down(uint8_t lines, uint8_t blank, CellRect r);

// 0Eh with character 7.
void bios_teletype_bell();
// 0Eh: a character at the active page's cursor, which then moves on: the
// bell, backspace, line feed and carriage return are obeyed; others are
// written (in graphics modes in colour) and the cursor advances, wrapping
// to the next row; a line feed on the last row scrolls the screen up.
void bios_teletype(uint8_t ch, uint8_t colour);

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

// The attribute controller (0x3C0 index and data in turn, 0x3C1 read), the
// colour registers (0x3C6 mask, 0x3C7 read index, 0x3C8 write index, 0x3C9
// red, green, blue in turn) and the input status (0x3DA, 0x3BA in the
// monochrome modes), whose read resets the attribute flip-flop to index.
void video_port_write(uint16_t port, uint8_t value);
uint8_t video_port_read(uint16_t port);

// Where a cell of a page lies in memory (text modes).
uint32_t video_cell_address(uint8_t page, uint8_t row, uint8_t column);

}  // namespace kry
