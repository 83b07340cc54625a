// The video modes the emulated VGA-class adapter can enter, as one constant
// table: the text grid, where the mode's memory lies and how it is cut into
// pages, the cursor shape and the palette a mode set loads. Touches nothing.
#pragma once
#include <cstdint>

namespace kry {

enum class VideoMemory : uint8_t {
  Text,        // character and attribute per cell
  Interleaved, // colour-adapter graphics: even scan lines at 0, odd at 0x2000
  Planar,      // the enhanced adapter's four planes behind the 0xA000 window
};

struct VideoModeInfo {
  uint8_t mode;
  uint8_t columns, rows;
  VideoMemory memory;
  uint16_t segment;      // first paragraph of the mode's memory
  uint16_t page_bytes;   // size of one display page
  uint8_t pages;
  uint16_t width, height;  // the raster; 0 x 0 for text modes
  uint8_t cursor_start, cursor_end;
  const uint8_t* palette;  // 16 palette registers
};

namespace video_palettes {
// The sixteen colours of the text and 16-colour modes in the 6-bit rgbRGB
// form; colour 6 is brown (dim green) as on a colour monitor.
inline constexpr uint8_t COLOUR[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                       0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
// Monochrome text: normal, and intense from attribute bit 3.
inline constexpr uint8_t MONO_TEXT[16] = {0x00, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08,
                                          0x10, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18};
// Four-colour graphics: palette 1 (cyan, magenta, white), intense.
inline constexpr uint8_t CGA_FOUR[16] = {0x00, 0x13, 0x15, 0x17, 0x02, 0x04, 0x06, 0x07,
                                         0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
// Two-colour graphics: every set pixel white.
inline constexpr uint8_t CGA_TWO[16] = {0x00, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17,
                                        0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
// Monochrome graphics at 350 lines: video and intensity planes.
inline constexpr uint8_t MONO_GRAPHICS[16] = {0x00, 0x08, 0x00, 0x00, 0x18, 0x18, 0x00, 0x00,
                                              0x00, 0x08, 0x00, 0x00, 0x00, 0x18, 0x00, 0x00};
// Two colours at 480 lines.
inline constexpr uint8_t TWO_480[16] = {0x00, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F,
                                        0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F};
}  // namespace video_palettes

namespace video_segment {
constexpr uint16_t GRAPHICS = 0xA000, MONO = 0xB000, COLOUR = 0xB800;
}

inline constexpr VideoModeInfo VIDEO_MODES[] = {
    {0x00, 40, 25, VideoMemory::Text, video_segment::COLOUR, 0x0800, 8, 0, 0, 6, 7, video_palettes::COLOUR},
    {0x01, 40, 25, VideoMemory::Text, video_segment::COLOUR, 0x0800, 8, 0, 0, 6, 7, video_palettes::COLOUR},
    {0x02, 80, 25, VideoMemory::Text, video_segment::COLOUR, 0x1000, 8, 0, 0, 6, 7, video_palettes::COLOUR},
    {0x03, 80, 25, VideoMemory::Text, video_segment::COLOUR, 0x1000, 8, 0, 0, 6, 7, video_palettes::COLOUR},
    {0x04, 40, 25, VideoMemory::Interleaved, video_segment::COLOUR, 0x4000, 1, 320, 200, 6, 7, video_palettes::CGA_FOUR},
    {0x05, 40, 25, VideoMemory::Interleaved, video_segment::COLOUR, 0x4000, 1, 320, 200, 6, 7, video_palettes::CGA_FOUR},
    {0x06, 80, 25, VideoMemory::Interleaved, video_segment::COLOUR, 0x4000, 1, 640, 200, 6, 7, video_palettes::CGA_TWO},
    {0x07, 80, 25, VideoMemory::Text, video_segment::MONO, 0x1000, 8, 0, 0, 11, 12, video_palettes::MONO_TEXT},
    {0x0D, 40, 25, VideoMemory::Planar, video_segment::GRAPHICS, 0x2000, 8, 320, 200, 6, 7, video_palettes::COLOUR},
    {0x0E, 80, 25, VideoMemory::Planar, video_segment::GRAPHICS, 0x4000, 4, 640, 200, 6, 7, video_palettes::COLOUR},
    {0x0F, 80, 25, VideoMemory::Planar, video_segment::GRAPHICS, 0x8000, 2, 640, 350, 6, 7, video_palettes::MONO_GRAPHICS},
    {0x10, 80, 25, VideoMemory::Planar, video_segment::GRAPHICS, 0x8000, 2, 640, 350, 6, 7, video_palettes::COLOUR},
    {0x11, 80, 30, VideoMemory::Planar, video_segment::GRAPHICS, 0xA000, 1, 640, 480, 6, 7, video_palettes::TWO_480},
    {0x12, 80, 30, VideoMemory::Planar, video_segment::GRAPHICS, 0xA000, 1, 640, 480, 6, 7, video_palettes::COLOUR},
};

// The table's entry for a mode number, or nullptr for one the adapter
// cannot enter.
constexpr const VideoModeInfo* video_mode_info(uint8_t mode) {
  for (const VideoModeInfo& m : VIDEO_MODES)
    if (m.mode == mode) return &m;
  return nullptr;
}

// Bytes of adapter memory a mode set clears: the whole 32 KB window at
// 0xB800 (0xB000 in mode 7) of the text and colour-adapter modes, the whole
// 64 KB window at 0xA000 of the planar modes.
constexpr uint32_t video_memory_bytes(const VideoModeInfo& m) {
  return m.memory == VideoMemory::Planar ? 0x10000u : 0x8000u;
}

}  // namespace kry
