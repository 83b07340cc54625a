// The terminal display backend: the whole emulated text screen drawn in the
// terminal's alternate screen, a frame at most every 16 ms (at once before
// a wait for input and at the end), each frame only the cells that changed,
// in one write. A terminal smaller than the screen, and a graphics mode,
// show a notice instead; a change of the terminal's size redraws it. The
// bell rings the terminal's bell; other teletype text is not shown (the
// screen shows it). What others write to standard output and standard
// error while the alternate screen is up (DOS's standard output, messages)
// is held and written after it: there it would break the screen, and
// vanish with it.
//
// At the end of the process, and on every other way out (a crash of the
// host side and the termination signals included), the terminal leaves the
// alternate screen with its colours, attributes and cursor put back, and
// the final screen is printed on the normal screen (a graphics screen as
// the characters recognised in it, at the end of a run). A child process run by
// the command processor gets the normal screen while it runs.
#pragma once
#include <cstdint>
#include <ctime>
#include <vector>

#include "host/interfaces.h"
#include "host/standard_output.h"
#include "host/tty_frame.h"

namespace kry::host {

class TtyDisplay final : public DisplaySink {
 public:
  // Draws through standard output, which must be a terminal.
  explicit TtyDisplay(StandardOutput& out);
  ~TtyDisplay() override;
  TtyDisplay(const TtyDisplay&) = delete;
  TtyDisplay& operator=(const TtyDisplay&) = delete;

  bool teletype(const uint8_t* text, size_t n) override;
  void flush() override;
  bool finish() override;
  void reset() override;
  bool draws_screen() override { return true; }
  bool frame_due() override;
  void show(const ScreenView& view, bool urgent) override;

 private:
  friend void leave_alternate_screen_now();
  friend void give_screen_to_child();
  friend void take_screen_from_child();
  void enter();
  // Writes to the terminal itself; a failure is said once on standard error.
  void send(const char* p, size_t n);
  void ring();
  // The bytes that give the terminal back and print the final screen.
  void leaving(TextOut& out);
  void keep(const ScreenView& view);

  StandardOutput& out_;
  TtyFrame frame_;
  ColourDepth depth_;
  std::vector<char> buffer_;
  // The screen last shown, with a copy of its cells (for the final screen).
  ScreenView last_{};
  std::vector<uint8_t> last_cells_;
  const uint8_t* pixels_ = nullptr;  // the raster of the screen last shown
  bool shown_ = false;
  bool failed_ = false;
  unsigned bells_ = 0;  // bells rung since the last frame
  timespec next_frame_{};
};

}  // namespace kry::host
