// The emulated display adapter's registers and the BIOS video service that
// sets them and works on the text cells in emulated memory (and, through
// video_raster.h, on the pixels of the graphics modes). The adapter's
// memory lies above DOS's top of memory, where nothing the interpreter
// remembers can be, so its writes are the PC's own (wr*, fill, move).
#include "pc/bios/video.h"

#include <algorithm>

#include "pc/bios/frame_buffers.h"
#include "pc/bios/vga_planes.h"
#include "pc/bios/video_raster.h"

namespace kry {
namespace {

VideoAdapter g_video;

constexpr uint8_t BLANK_CHAR = 0x20;
constexpr uint8_t CLEAR_ATTR = 0x07;

// The colours a mode set loads into the colour registers: the first 64 are
// the 6-bit rgbRGB values (the high bit of a pair two thirds, the low one a
// third of full brightness), the rest black.
constexpr DacColour default_dac(unsigned v) {
  if (v >= 64) return DacColour{0, 0, 0};
  auto level = [v](unsigned hi, unsigned lo) {
    return uint8_t(42 * ((v >> hi) & 1) + 21 * ((v >> lo) & 1));
  };
  return DacColour{level(2, 5), level(1, 4), level(0, 3)};
}
// The monochrome modes' colours: greys from the video bit (3, two thirds)
// and the intensity bit (4, a third), so that their palette values show as
// a monochrome display shows them.
constexpr DacColour mono_dac(unsigned v) {
  const uint8_t level = v >= 64 ? 0 : uint8_t(42 * ((v >> 3) & 1) + 21 * ((v >> 4) & 1));
  return DacColour{level, level, level};
}

// A colour-adapter colour (intensity, red, green, blue) as a palette value:
// in the 200-line modes the intensity is the low green bit.
constexpr uint8_t irgb_palette(uint8_t c) { return uint8_t((c & 7) | ((c & 8) << 1)); }

bool text_mode() { return g_video.mode->memory == VideoMemory::Text; }
bool planar_mode() { return g_video.mode->memory == VideoMemory::Planar; }
bool four_colour_mode() { return g_video.mode->mode == 0x04 || g_video.mode->mode == 0x05; }
bool mono_ports() { return g_video.mode->mode == 0x07 || g_video.mode->mode == 0x0F; }

// Palette registers 1 to 3 of the four-colour modes from the colour select.
void apply_cga_palette() {
  static constexpr uint8_t SETS[2][3] = {{2, 4, 6}, {3, 5, 7}};
  const uint8_t intense = (g_video.cga_colour & 0x10) ? 0x10 : 0;
  for (int i = 0; i < 3; ++i) g_video.palette[i + 1] = uint8_t(SETS[g_video.cga_palette][i] | intense);
}

uint32_t page_base(uint8_t page) {
  const VideoModeInfo& m = *g_video.mode;
  return seg_phys(m.segment, 0) + uint32_t(page % m.pages) * m.page_bytes;
}

void blank_cells(uint32_t at, unsigned cells, uint8_t attr) {
  const uint16_t cell = uint16_t(BLANK_CHAR | attr << 8);
  for (unsigned i = 0; i < cells; ++i) wr16(at + 2 * i, cell);
}

// The rectangle inside the grid, or false when nothing of it is left.
bool clip(CellRect& r) {
  r.right = std::min<uint8_t>(r.right, uint8_t(g_video.mode->columns - 1));
  r.bottom = std::min<uint8_t>(r.bottom, uint8_t(g_video.mode->rows - 1));
  return r.top <= r.bottom && r.left <= r.right;
}

// One row of cells of the rectangle on the active page, moved or blanked:
// in text modes a run of character and attribute pairs; in the colour
// adapter's graphics modes the eight scan lines of the row, each a run of
// bytes (two a column at two bits a pixel, one at one bit), with the blank
// as the byte that fills them; in the planar modes the cell's scan lines of
// every plane, with the blank as the colour (video_raster.h).
constexpr unsigned CELL_LINES = 8;

uint32_t scan_line_address(unsigned y, unsigned column) {
  return interleaved_row(y) + column * interleaved_column_bytes(*g_video.mode);
}

void move_row(unsigned to, unsigned from, const CellRect& r, unsigned width) {
  if (planar_mode()) return planar_move_row(*g_video.mode, g_video.active_page, to, from, r.left, width);
  if (text_mode()) {
    const uint8_t page = g_video.active_page;
    move_in_memory(video_cell_address(page, uint8_t(to), r.left), video_cell_address(page, uint8_t(from), r.left),
                   2 * width);
    return;
  }
  const uint32_t bytes = scan_line_address(0, width) - scan_line_address(0, 0);
  for (unsigned k = 0; k < CELL_LINES; ++k)
    move_in_memory(scan_line_address(to * CELL_LINES + k, r.left), scan_line_address(from * CELL_LINES + k, r.left),
                   bytes);
}

void blank_row(unsigned row, const CellRect& r, unsigned width, uint8_t blank) {
  if (planar_mode()) return planar_blank_row(*g_video.mode, g_video.active_page, row, r.left, width, blank);
  if (text_mode()) {
    blank_cells(video_cell_address(g_video.active_page, uint8_t(row), r.left), width, blank);
    return;
  }
  const uint32_t bytes = scan_line_address(0, width) - scan_line_address(0, 0);
  for (unsigned k = 0; k < CELL_LINES; ++k) fill_memory(scan_line_address(row * CELL_LINES + k, r.left), blank, bytes);
}

// Moves the rectangle's rows by lines (up when up) and blanks the rows left
// open; lines 0, or as many as the rectangle has rows, blanks it all.
void scroll(bool up, uint8_t lines, uint8_t blank, CellRect r) {
  if (!clip(r)) return;
  const unsigned height = r.bottom - r.top + 1u, width = r.right - r.left + 1u;
  if (lines == 0 || lines > height) lines = uint8_t(height);
  for (unsigned i = 0; i < height - lines; ++i) {
    const unsigned to = up ? r.top + i : r.bottom - i;
    move_row(to, up ? to + lines : to - lines, r, width);
  }
  for (unsigned i = 0; i < lines; ++i) blank_row(up ? r.bottom - i : r.top + i, r, width, blank);
}

void publish_cursor(uint8_t page) {
  const CursorPos c = g_video.cursor[page & 7];
  wr16(bda_video::CURSORS + 2u * (page & 7), uint16_t(c.row << 8 | c.column));
}

void publish_shape() {
  wr16(bda_video::CURSOR_SHAPE,
       uint16_t(g_video.crtc[crtc::CURSOR_START] << 8 | g_video.crtc[crtc::CURSOR_END]));
}

// The whole video part of the BIOS data area, after a mode set.
void publish_state(uint8_t mode_number) {
  const VideoModeInfo& m = *g_video.mode;
  wr8(bda_video::MODE, mode_number);
  wr16(bda_video::COLUMNS, m.columns);
  wr16(bda_video::PAGE_BYTES, m.page_bytes);
  wr16(bda_video::PAGE_START, uint16_t(g_video.active_page * m.page_bytes));
  for (uint8_t page = 0; page < 8; ++page) publish_cursor(page);
  publish_shape();
  wr8(bda_video::ACTIVE_PAGE, g_video.active_page);
  wr16(bda_video::CRTC_PORT, mono_ports() ? crtc::MONO_INDEX : crtc::COLOUR_INDEX);
  wr8(bda_video::LAST_ROW, uint8_t(m.rows - 1));
  // a VGA-class adapter draws text modes in 400 lines: 16 per row of 25
  wr16(bda_video::CHAR_HEIGHT, m.memory == VideoMemory::Text ? 16 : uint16_t(m.height / m.rows));
}

}  // namespace

const VideoAdapter& video_adapter() { return g_video; }

void video_reset() {
  g_video = VideoAdapter{};
  vga_reset();
  raster_rom_font_reset();
  bios_video_set_mode(0x03);
}

void bios_video_set_mode(uint8_t mode) {
  const VideoModeInfo* m = video_mode_info(mode & 0x7F);
  if (!m) return;
  g_video.mode = m;
  g_video.active_page = 0;
  for (CursorPos& c : g_video.cursor) c = CursorPos{0, 0};
  std::fill(g_video.crtc, g_video.crtc + crtc::REGISTERS, uint8_t(0));
  g_video.crtc_index = 0;
  g_video.crtc[crtc::CURSOR_START] = m->cursor_start;
  g_video.crtc[crtc::CURSOR_END] = m->cursor_end;
  std::copy(m->palette, m->palette + 16, g_video.palette);
  g_video.border = 0;
  g_video.attr_mode = m->memory != VideoMemory::Text ? 0x01 : mono_ports() ? 0x0E : 0x0C;
  // the monochrome graphics modes show only the planes that hold their pixels
  g_video.plane_enable = m->mode == 0x0F ? 0x05 : m->mode == 0x11 ? 0x01 : 0x0F;
  g_video.panning = g_video.colour_select = 0;
  g_video.attr_index = attr_reg::SHOW_PALETTE;
  g_video.attr_data_next = false;
  for (unsigned i = 0; i < 256; ++i) g_video.dac[i] = mono_ports() ? mono_dac(i) : default_dac(i);
  g_video.dac_write_index = g_video.dac_read_index = g_video.dac_component = 0;
  g_video.dac_reading = false;
  g_video.dac_mask = 0xFF;
  g_video.cga_colour = four_colour_mode() ? 0x10 : 0;
  g_video.cga_palette = 1;
  publish_state(m->mode);
  const bool keep = mode & 0x80;
  vga_reset(keep || m->memory != VideoMemory::Planar);
  if (keep) return;
  const uint32_t base = seg_phys(m->segment, 0);
  if (m->memory == VideoMemory::Text)
    blank_cells(base, video_memory_bytes(*m) / 2, CLEAR_ATTR);
  else if (m->memory == VideoMemory::Interleaved)
    fill_memory(base, 0, video_memory_bytes(*m));
}

VideoState bios_video_state() {
  return VideoState{g_video.mode->mode, g_video.mode->columns, g_video.active_page};
}

void bios_set_cursor_shape(uint8_t start, uint8_t end) {
  g_video.crtc[crtc::CURSOR_START] = start;
  g_video.crtc[crtc::CURSOR_END] = end;
  publish_shape();
}

void bios_set_cursor_pos(uint8_t page, uint8_t row, uint8_t column) {
  g_video.cursor[page & 7] = CursorPos{row, column};
  publish_cursor(page);
}

CursorInfo bios_get_cursor_pos(uint8_t page) {
  const CursorPos c = g_video.cursor[page & 7];
  return CursorInfo{c.row, c.column, g_video.crtc[crtc::CURSOR_START], g_video.crtc[crtc::CURSOR_END]};
}

uint32_t video_cell_address(uint8_t page, uint8_t row, uint8_t column) {
  return page_base(page) + (unsigned(row) * g_video.mode->columns + column) * 2u;
}

namespace {

// Copies of a character from the page's cursor on: they run on along the
// page's rows and stop at its last cell. In text modes keep_attr leaves the
// cells' attributes.
void write_copies(uint8_t page, uint8_t ch, uint8_t attr, uint16_t count, bool keep_attr) {
  const VideoModeInfo& m = *g_video.mode;
  const CursorPos c = g_video.cursor[page & 7];
  if (c.row >= m.rows || c.column >= m.columns) return;
  const unsigned from = unsigned(c.row) * m.columns + c.column;
  const unsigned n = std::min<unsigned>(count, unsigned(m.rows) * m.columns - from);
  if (!text_mode()) {
    for (unsigned i = from; i < from + n; ++i) raster_draw_glyph(m, page, i / m.columns, i % m.columns, ch, attr);
    return;
  }
  const uint32_t at = video_cell_address(page, c.row, c.column);
  const uint16_t cell = uint16_t(ch | attr << 8);
  for (unsigned i = 0; i < n; ++i) {
    if (keep_attr) wr8(at + 2 * i, ch);
    else wr16(at + 2 * i, cell);
  }
}

}  // namespace

void bios_write_char_attr(uint8_t page, uint8_t ch, uint8_t attr, uint16_t count) {
  write_copies(page, ch, attr, count, false);
}

void bios_write_char(uint8_t page, uint8_t ch, uint8_t colour, uint16_t count) {
  write_copies(page, ch, colour, count, true);
}

CharAttr bios_read_char_attr(uint8_t page) {
  const CursorPos c = g_video.cursor[page & 7];
  if (!text_mode()) {
    const VideoModeInfo& m = *g_video.mode;
    if (c.row >= m.rows || c.column >= m.columns) return CharAttr{0, 0};
    return CharAttr{raster_read_glyph(m, page, c.row, c.column), 0};
  }
  const uint32_t at = video_cell_address(page, c.row, c.column);
  return CharAttr{rd8(at), rd8(at + 1)};
}

void bios_write_pixel(uint8_t page, uint16_t x, uint16_t y, uint8_t colour) {
  if (!text_mode()) raster_write_pixel(*g_video.mode, page, x, y, colour);
}

uint8_t bios_read_pixel(uint8_t page, uint16_t x, uint16_t y) {
  return text_mode() ? 0 : raster_read_pixel(*g_video.mode, page, x, y);
}

void bios_scroll_up(uint8_t lines, uint8_t blank, CellRect r) { scroll(true, lines, blank, r); }
void bios_scroll_down(uint8_t lines, uint8_t blank, CellRect r) { scroll(false, lines, blank, r); }

void bios_teletype_bell() { ++g_video.bells; }

void bios_teletype(uint8_t ch, uint8_t colour) {
  const VideoModeInfo& m = *g_video.mode;
  const uint8_t page = g_video.active_page;
  CursorPos c = g_video.cursor[page & 7];
  bool line_feed = false;
  switch (ch) {
    case 7: return bios_teletype_bell();
    case 8:
      if (c.column > 0) --c.column;
      break;
    case 10: line_feed = true; break;
    case 13: c.column = 0; break;
    default:
      write_copies(page, ch, colour, 1, true);
      if (++c.column >= m.columns) {
        c.column = 0;
        line_feed = true;
      }
      break;
  }
  if (line_feed && ++c.row >= m.rows) {
    c.row = uint8_t(m.rows - 1);
    // the new row takes the attribute of the cell the cursor is on (colour
    // 0 in graphics modes)
    const uint8_t blank = text_mode() ? rd8(video_cell_address(page, c.row, c.column) + 1) : 0;
    scroll(true, 1, blank, CellRect{0, 0, uint8_t(m.rows - 1), uint8_t(m.columns - 1)});
  }
  bios_set_cursor_pos(page, c.row, c.column);
}

void bios_set_cga_colour(uint8_t sub, uint8_t value) {
  if (sub == 1) {
    g_video.cga_palette = value & 1;
    if (four_colour_mode()) apply_cga_palette();
    return;
  }
  if (sub != 0) return;
  g_video.cga_colour = value & 0x1F;
  const uint8_t colour = irgb_palette(value & 0x0F);
  if (g_video.mode->mode == 0x06) {
    g_video.palette[1] = colour;
    return;
  }
  g_video.border = colour;
  if (four_colour_mode()) {
    g_video.palette[0] = colour;
    apply_cga_palette();
  }
}

void bios_set_palette_register(uint8_t reg, uint8_t value) {
  if (reg < 16) g_video.palette[reg] = value & 0x3F;
}

void bios_set_border(uint8_t value) { g_video.border = value & 0x3F; }

void bios_set_all_palette(const uint8_t (&values)[17]) {
  for (uint8_t i = 0; i < 16; ++i) bios_set_palette_register(i, values[i]);
  bios_set_border(values[16]);
}

void bios_set_all_palette(Far table) {
  uint8_t values[17];
  copy_from_memory(table, values, sizeof values);
  bios_set_all_palette(values);
}

void bios_set_dac_register(uint8_t reg, uint8_t r, uint8_t g, uint8_t b) {
  g_video.dac[reg] = DacColour{uint8_t(r & 0x3F), uint8_t(g & 0x3F), uint8_t(b & 0x3F)};
}

EnhancedAdapterInfo bios_enhanced_adapter_info() {
  // A colour adapter with 256 KB, no feature connector bits, and the switch
  // setting of a colour display at 80 columns.
  return EnhancedAdapterInfo{0x00, 0x03, 0x00, 0x09};
}

bool bios_enhanced_adapter_present() { return bios_enhanced_adapter_info().bl != 0x10; }

void bios_crtc_write(uint16_t port, uint8_t value) {
  const uint16_t index_port = mono_ports() ? crtc::MONO_INDEX : crtc::COLOUR_INDEX;
  if (port == index_port) {
    g_video.crtc_index = value;
  } else if (port == index_port + 1 && g_video.crtc_index < crtc::REGISTERS) {
    g_video.crtc[g_video.crtc_index] = value;
  }
}

uint8_t bios_crtc_read(uint16_t port) {
  const uint16_t index_port = mono_ports() ? crtc::MONO_INDEX : crtc::COLOUR_INDEX;
  if (port == index_port) return g_video.crtc_index;
  if (port == index_port + 1 && g_video.crtc_index < crtc::REGISTERS) return g_video.crtc[g_video.crtc_index];
  return 0xFF;  // nothing answers
}

namespace {

uint8_t* attr_register(uint8_t index) {
  VideoAdapter& v = g_video;
  index &= 0x1F;
  if (index < 16) return &v.palette[index];
  switch (index) {
    case attr_reg::MODE: return &v.attr_mode;
    case attr_reg::BORDER: return &v.border;
    case attr_reg::PLANE_ENABLE: return &v.plane_enable;
    case attr_reg::PANNING: return &v.panning;
    case attr_reg::COLOUR_SELECT: return &v.colour_select;
    default: return nullptr;
  }
}

// The bits each attribute register keeps.
constexpr uint8_t attr_bits(uint8_t index) {
  return index < 16 ? 0x3F : index == attr_reg::MODE || index == attr_reg::BORDER ? 0xFF : 0x0F;
}

uint8_t& dac_component(DacColour& c, unsigned component) {
  return component == 0 ? c.r : component == 1 ? c.g : c.b;
}

}  // namespace

void video_port_write(uint16_t port, uint8_t value) {
  VideoAdapter& v = g_video;
  switch (port) {
    case video_port::ATTR_INDEX:
      if (!v.attr_data_next) {
        v.attr_index = value & 0x3F;
      } else if (uint8_t* r = attr_register(v.attr_index)) {
        *r = value & attr_bits(v.attr_index & 0x1F);
      }
      v.attr_data_next = !v.attr_data_next;
      return;
    case video_port::DAC_MASK: v.dac_mask = value; return;
    case video_port::DAC_READ_INDEX:
    case video_port::DAC_WRITE_INDEX:
      v.dac_reading = port == video_port::DAC_READ_INDEX;
      (v.dac_reading ? v.dac_read_index : v.dac_write_index) = value;
      v.dac_component = 0;
      return;
    case video_port::DAC_DATA:
      dac_component(v.dac[v.dac_write_index], v.dac_component) = value & 0x3F;
      if (++v.dac_component == 3) {
        v.dac_component = 0;
        ++v.dac_write_index;
      }
      return;
    default: return;
  }
}

uint8_t video_port_read(uint16_t port) {
  VideoAdapter& v = g_video;
  switch (port) {
    case video_port::ATTR_INDEX: return v.attr_index;
    case video_port::ATTR_READ: {
      const uint8_t* r = attr_register(v.attr_index);
      return r ? *r : 0xFF;
    }
    case video_port::DAC_MASK: return v.dac_mask;
    case video_port::DAC_READ_INDEX: return v.dac_reading ? 0x03 : 0x00;
    case video_port::DAC_WRITE_INDEX: return v.dac_write_index;
    case video_port::DAC_DATA: {
      const uint8_t c = dac_component(v.dac[v.dac_read_index], v.dac_component);
      if (++v.dac_component == 3) {
        v.dac_component = 0;
        ++v.dac_read_index;
      }
      return c;
    }
    case video_port::COLOUR_STATUS:
    case video_port::MONO_STATUS: {
      if ((port == video_port::MONO_STATUS) != mono_ports()) return 0xFF;
      v.attr_data_next = false;
      // Retrace (bits 3 and 0) and display time in turn, so that a wait for
      // either edge ends.
      return (v.status_reads++ & 1) ? 0x00 : 0x09;
    }
    default: return 0xFF;
  }
}

}  // namespace kry
