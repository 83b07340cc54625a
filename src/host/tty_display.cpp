// The terminal's alternate screen, its size, the display's rate, standard
// output and error held while the screen is up, and the way back on every
// exit.
#include "host/tty_display.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/screen_text.h"
#include "host/terminal_restore.h"

namespace kry::host {
namespace {

constexpr long FRAME_NS = 16'000'000;
// A frame rings at most this many bells: a loop of bells is not a minute of
// ringing.
constexpr unsigned BELLS_PER_FRAME = 4;
constexpr const char ENTER[] = "\x1b[?1049h";
// Colours and attributes, the cursor's shape and visibility, the whole
// screen to scroll, the normal screen.
constexpr const char LEAVE[] = "\x1b[0m\x1b[0 q\x1b[?25h\x1b[r\x1b[?1049l";

// The display whose alternate screen is up (for the crash path).
TtyDisplay* volatile g_display = nullptr;
volatile sig_atomic_t g_up = 0;
volatile sig_atomic_t g_resized = 0;

// Standard output and standard error while the alternate screen is up: what
// others write there (DOS's standard output, kry's messages)
// goes to a memory file and is written out after the screen is down, where
// it can be read; the screen itself goes to the real terminal, through a
// copy of its descriptor.
struct Held {
  int fd;
  int real = -1, held = -1;
};
Held g_held[2] = {{1}, {2}};

void on_redraw(int) { g_resized = 1; }

bool write_all(int fd, const char* p, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= size_t(w);
  }
  return true;
}

// The terminal the screen is drawn on.
int terminal_fd() { return g_held[0].real >= 0 ? g_held[0].real : 1; }

void hold(Held& h) {
  if (::isatty(h.fd) != 1) return;
  const int held = ::memfd_create("kry-held", MFD_CLOEXEC);
  if (held < 0) return;
  const int real = ::fcntl(h.fd, F_DUPFD_CLOEXEC, 3);
  if (real < 0 || ::dup2(held, h.fd) < 0) {
    if (real >= 0) ::close(real);
    ::close(held);
    return;
  }
  h.held = held;
  h.real = real;
}

// The real descriptor back, and what was held written to it.
// Async-signal-safe.
void give_back(Held& h) {
  if (h.real < 0) return;
  ::dup2(h.real, h.fd);
  ::close(h.real);
  h.real = -1;
  char buf[4096];
  off_t at = 0;
  ssize_t n;
  while ((n = ::pread(h.held, buf, sizeof buf, at)) > 0 && write_all(h.fd, buf, size_t(n))) at += n;
  ::close(h.held);
  h.held = -1;
}

void hold_output() {
  for (Held& h : g_held) hold(h);
}

void give_back_output() {
  for (Held& h : g_held) give_back(h);
}

timespec now() {
  timespec t;
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return t;
}

bool before(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

void terminal_size(TtyFrame& f) {
  winsize ws{};
  if (::ioctl(terminal_fd(), TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    f.term_columns = ws.ws_col;
    f.term_rows = ws.ws_row;
  }
}

ColourDepth colour_depth() {
  const char* c = std::getenv("COLORTERM");
  return c && (std::strcmp(c, "truecolor") == 0 || std::strcmp(c, "24bit") == 0) ? ColourDepth::TrueColour
                                                                                  : ColourDepth::Cube256;
}

}  // namespace

// The way back from a crash: written straight to the terminal.
void leave_alternate_screen_now() {
  if (!g_up) return;
  g_up = 0;
  TtyDisplay* d = g_display;
  TextOut out{d->buffer_.data(), d->buffer_.size()};
  d->leaving(out);
  write_all(terminal_fd(), out.p, out.len);
  give_back_output();
}

// A child process gets the normal screen, standard output and error, and
// the cursor; after it, the alternate screen is drawn again from scratch.
void give_screen_to_child() {
  TtyDisplay* d = g_display;
  if (!g_up || !d) return;
  d->out_.flush();
  d->send(LEAVE, sizeof LEAVE - 1);
  give_back_output();
}

void take_screen_from_child() {
  TtyDisplay* d = g_display;
  if (!g_up || !d) return;
  hold_output();
  d->send(ENTER, sizeof ENTER - 1);
  d->frame_.known = false;
  d->frame_.notice = 0;
  d->frame_.cursor_shown = true;
  d->frame_.cursor_shape = 0;
}

TtyDisplay::TtyDisplay(StandardOutput& out) : out_(out), depth_(colour_depth()) {
  frame_.depth = depth_;
}

TtyDisplay::~TtyDisplay() {
  leave_alternate_screen_now();
  set_restore_step(RestoreStep::Display, nullptr);
  set_handover(RestoreStep::Display, nullptr, nullptr);
  g_display = nullptr;
}

void TtyDisplay::send(const char* p, size_t n) {
  if (failed_ || n == 0) return;
  if (!write_all(terminal_fd(), p, n)) {
    failed_ = true;
    std::fprintf(stderr, "kry: cannot write to standard output: %s\n", std::strerror(errno));
  }
}

void TtyDisplay::enter() {
  shown_ = true;
  struct sigaction sa {};
  sa.sa_handler = on_redraw;
  sa.sa_flags = SA_RESTART;
  sigemptyset(&sa.sa_mask);
  // A new size, or a return from being stopped (the shell has written on
  // the screen meanwhile): the screen drawn again.
  ::sigaction(SIGWINCH, &sa, nullptr);
  ::sigaction(SIGCONT, &sa, nullptr);
  out_.flush();
  hold_output();
  terminal_size(frame_);
  // Room for the way back before any frame has been drawn.
  buffer_.resize(tty_buffer_size(80, 25, frame_.term_columns));
  send(ENTER, sizeof ENTER - 1);
  frame_.known = false;
  g_display = this;
  g_up = 1;
  set_restore_step(RestoreStep::Display, leave_alternate_screen_now);
  set_handover(RestoreStep::Display, give_screen_to_child, take_screen_from_child);
}

void TtyDisplay::leaving(TextOut& out) {
  out.add(LEAVE, sizeof LEAVE - 1);
  if (last_.cells || last_.graphics) tty_final_screen(last_, true, depth_, out);
}

void TtyDisplay::keep(const ScreenView& view) {
  last_ = view;
  if (view.cells) {
    const size_t n = size_t(view.columns) * view.rows * 2;
    if (last_cells_.size() < n) last_cells_.resize(n);
    std::memcpy(last_cells_.data(), view.cells, n);
    last_.cells = last_cells_.data();
  }
  last_.pixels = nullptr;
  const size_t need = tty_buffer_size(view.columns, view.rows, frame_.term_columns);
  if (buffer_.size() < need) buffer_.resize(need);
}

bool TtyDisplay::teletype(const uint8_t* text, size_t n) {
  // The screen goes up with the first output, so that what goes to standard
  // output after it is held.
  if (!shown_) enter();
  for (const uint8_t* p = text; (p = static_cast<const uint8_t*>(std::memchr(p, 7, size_t(text + n - p))));
       ++p)
    ++bells_;
  return !failed_ && !out_.failed();
}

void TtyDisplay::ring() {
  static constexpr char BELLS[BELLS_PER_FRAME] = {7, 7, 7, 7};
  send(BELLS, bells_ < BELLS_PER_FRAME ? bells_ : BELLS_PER_FRAME);
  bells_ = 0;
}

void TtyDisplay::flush() {
  ring();
  out_.flush();
}

bool TtyDisplay::frame_due() { return g_resized || !before(now(), next_frame_); }

void TtyDisplay::show(const ScreenView& view, bool urgent) {
  (void)urgent;  // shown at once either way; the PC asks only when due or urgent
  if (!shown_) enter();
  if (g_resized) {
    g_resized = 0;
    terminal_size(frame_);
    frame_.known = false;
    frame_.notice = 0;
  }
  keep(view);
  // Valid until the PC runs again: at the end, until the process ends.
  pixels_ = view.pixels;
  TextOut out{buffer_.data(), buffer_.size()};
  for (unsigned i = 0; i < BELLS_PER_FRAME && i < bells_; ++i) out.put('\a');
  bells_ = 0;
  tty_frame(frame_, view, out);
  send(out.p, out.len);
  next_frame_ = now();
  next_frame_.tv_nsec += FRAME_NS;
  if (next_frame_.tv_nsec >= 1'000'000'000) {
    next_frame_.tv_nsec -= 1'000'000'000;
    ++next_frame_.tv_sec;
  }
}

bool TtyDisplay::finish() {
  flush();
  // A graphics screen: its text as the characters recognised in it.
  ScreenView view = last_;
  view.pixels = pixels_;
  std::string text;
  if (g_up && last_.graphics && pixels_ && screen_text(view, text)) {
    g_up = 0;
    send(LEAVE, sizeof LEAVE - 1);
    while (text.size() >= 2 && text[text.size() - 2] == '\n') text.pop_back();
    if (text != "\n") send(text.data(), text.size());
  }
  if (g_up) {
    g_up = 0;
    TextOut out{buffer_.data(), buffer_.size()};
    leaving(out);
    send(out.p, out.len);
  }
  give_back_output();
  return !failed_ && !out_.failed();
}

void TtyDisplay::reset() {
  frame_.known = false;
  bells_ = 0;
}

}  // namespace kry::host
