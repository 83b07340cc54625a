// The plain-stream display backend: what the text cursor shows, as UTF-8 on
// standard output. Line feed is "\n", a carriage return not followed by a line
// feed is "\r", backspace "\b", the bell "\a"; other control codes write
// nothing. A 0 byte says the byte after it is a glyph to show (codes below
// 32 and 127 drawn as the PC character set's symbols).
#pragma once
#include "host/interfaces.h"
#include "host/standard_output.h"

namespace kry::host {

class StreamDisplay final : public DisplaySink {
 public:
  explicit StreamDisplay(StandardOutput& out) : out_(out) {}
  bool teletype(const uint8_t* text, size_t n) override;
  void flush() override { out_.flush(); }
  bool finish() override;
  void reset() override { pending_cr_ = glyph_next_ = false; }

 private:
  void character(uint8_t c);
  void glyph(uint8_t c);
  StandardOutput& out_;
  bool pending_cr_ = false;  // a CR waiting to see whether a line feed follows
  bool glyph_next_ = false;  // a 0 came: the next byte is a glyph, not a movement
};

}  // namespace kry::host
