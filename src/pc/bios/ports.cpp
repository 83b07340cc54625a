// The port dispatch: the display adapter's sequencer and graphics
// controller, CRT controller, attribute controller, colour registers and
// status.
#include "pc/bios/ports.h"

#include "pc/bios/vga_planes.h"
#include "pc/bios/video.h"

namespace kry {

// Routes each port access by number to the planar registers, the CRT controller or the remaining
// video registers. Nothing is stored here: index and data ports go to the same handler, which can
// pair them, so callers write the index first. Both switches must stay in step when a port is
// added.
void port_out(uint16_t port, uint8_t value) {
  switch (port) {
    case vga::SEQ_INDEX:
    case vga::SEQ_DATA:
    case vga::GC_INDEX:
    case vga::GC_DATA: return vga_port_out(port, value);
    case crtc::COLOUR_INDEX:
    case crtc::COLOUR_DATA:
    case crtc::MONO_INDEX:
    case crtc::MONO_DATA: return bios_crtc_write(port, value);
    case video_port::ATTR_INDEX:
    case video_port::DAC_MASK:
    case video_port::DAC_READ_INDEX:
    case video_port::DAC_WRITE_INDEX:
    case video_port::DAC_DATA: return video_port_write(port, value);
    default: return;
  }
}

uint8_t port_in(uint16_t port) {
  switch (port) {
    case vga::SEQ_INDEX:
    case vga::SEQ_DATA:
    case vga::GC_INDEX:
    case vga::GC_DATA: return vga_port_in(port);
    case crtc::COLOUR_INDEX:
    case crtc::COLOUR_DATA:
    case crtc::MONO_INDEX:
    case crtc::MONO_DATA: return bios_crtc_read(port);
    case video_port::ATTR_INDEX:
    // This port and the two status ports are listed only for reading; a write to their numbers
    // falls to the default in port_out and is dropped, unless the number equals one listed there.
    case video_port::ATTR_READ:
    case video_port::DAC_MASK:
    case video_port::DAC_READ_INDEX:
    case video_port::DAC_WRITE_INDEX:
    case video_port::DAC_DATA:
    case video_port::COLOUR_STATUS:
    case video_port::MONO_STATUS: return video_port_read(port);
    default: return 0xFF;
  }
}

}  // namespace kry
