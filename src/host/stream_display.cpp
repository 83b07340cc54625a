// Text rules of the stream backend.
#include "host/stream_display.h"

#include <string>

#include "host/host_output.h"
#include "platform/pc_charset.h"

namespace kry {
namespace {
bool g_pending_cr = false;
}

void stream_display_char(uint8_t c) {
  if (g_pending_cr) {
    g_pending_cr = false;
    if (c == 10) {
      host_out_byte('\n');
      return;
    }
    host_out_byte('\r');
  }
  if (c >= 32 && c < 127) {
    host_out_byte(char(c));
    return;
  }
  switch (c) {
    case 13: g_pending_cr = true; return;
    case 10: host_out_byte('\n'); return;
    case 8: host_out_byte('\b'); return;
    case 7: host_out_byte('\a'); return;
    case 127: host_out("\b \b"); return;
    default: break;
  }
  if (c >= 128) {
    std::string s;
    append_utf8(s, pc_glyph(c));
    host_out(s);
  }
}

void stream_display_text(const uint8_t* s, unsigned n) {
  unsigned i = 0;
  while (i < n) {
    // A run of printable characters goes out in one piece.
    unsigned k = i;
    if (!g_pending_cr)
      while (k < n && s[k] >= 32 && s[k] < 127) ++k;
    if (k > i) {
      host_out(std::string_view(reinterpret_cast<const char*>(s + i), k - i));
      i = k;
    } else {
      stream_display_char(s[i++]);
    }
  }
}

void stream_display_finish() {
  if (g_pending_cr) {
    g_pending_cr = false;
    host_out_byte('\r');
  }
}

}  // namespace kry
