// Teletype output and screen offers to the connected display backend.
#include "pc/display/display.h"

#include "pc/display/screen_view.h"
#include "pc/dos/dos_process.h"
#include "pc/host_link.h"

namespace kry {

namespace {
constexpr int OUTPUT_FAILED_EXIT = 1;

void show_screen(bool urgent) {
  host::DisplaySink& d = *g_host.display;
  // The order matters for cost: screen_view() may decode a whole raster, so it runs only once the
  // backend is known to draw and the frame is urgent or due.
  if (d.draws_screen() && (urgent || d.frame_due())) d.show(screen_view(), urgent);
}
}  // namespace

void display_teletype(uint8_t c) {
  if (!g_host.display->teletype(&c, 1)) dos_terminate(OUTPUT_FAILED_EXIT);
}

void display_teletype_text(const uint8_t* s, size_t n) {
  if (!g_host.display->teletype(s, n)) dos_terminate(OUTPUT_FAILED_EXIT);
}

void display_refresh() { show_screen(false); }

void display_flush() {
  // The screen is offered first, so the flush comes after the newest picture.
  show_screen(true);
  g_host.display->flush();
}

bool display_finish() {
  show_screen(true);
  return g_host.display->finish();
}

}  // namespace kry
