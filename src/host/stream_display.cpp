// Text rules of the stream backend.
#include "host/stream_display.h"

#include <string>

#include "common/pc_charset.h"
#include "common/utf8.h"

namespace kry::host {

void StreamDisplay::character(uint8_t c) {
  if (glyph_next_) {
    glyph_next_ = false;
    glyph(c);
    return;
  }
  // This byte settles a held CR: CR LF becomes one "\n", while CR CR writes one "\r" and holds the
  // second.
  if (pending_cr_) {
    pending_cr_ = false;
    if (c == 10) {
      out_.put('\n');
      return;
    }
    out_.put('\r');
  }
  if (c >= 32 && c < 127) {
    out_.put(char(c));
    return;
  }
  switch (c) {
    case 13: pending_cr_ = true; return;
    case 10: out_.put('\n'); return;
    case 8: out_.put('\b'); return;
    case 7: out_.put('\a'); return;
    case 0: glyph_next_ = true; return;
    default: break;
  }
  if (c >= 127) glyph(c);
}

void StreamDisplay::glyph(uint8_t c) {
  if (c >= 32 && c < 127) {
    out_.put(char(c));
    return;
  }
  char utf8[4];
  // Only the pair 0 0 brings a 0 here, and it shows as a space.
  out_.write(utf8, encode_utf8(c == 0 ? U' ' : pc_glyph(c), utf8));
}

bool StreamDisplay::teletype(const uint8_t* s, size_t n) {
  size_t i = 0;
  while (i < n) {
    // A run of printable characters goes out in one piece.
    size_t k = i;
    // A held CR or a 0 changes what the next byte does, so that byte goes through character(),
    // even when the two arrive in separate calls.
    if (!pending_cr_ && !glyph_next_)
      while (k < n && s[k] >= 32 && s[k] < 127) ++k;
    if (k > i) {
      out_.write(s + i, k - i);
      i = k;
    } else {
      character(s[i++]);
    }
  }
  return !out_.failed();
}

bool StreamDisplay::finish() {
  // No line feed can follow now, so a held CR goes out.
  if (pending_cr_) {
    pending_cr_ = false;
    out_.put('\r');
  }
  out_.flush();
  return !out_.failed();
}

}  // namespace kry::host
