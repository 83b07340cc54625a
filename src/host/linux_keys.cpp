// Standard input as the PC keyboard, and the terminal's raw mode.
#include "host/linux_keys.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "host/key_decoder.h"
#include "host/terminal_restore.h"

namespace kry::host {
namespace {

// How long the bytes of one key's sequence may lie apart.
constexpr int SEQUENCE_WAIT_MS = 50;
// How often a look without waiting reaches the host when asked often.
constexpr auto LOOK_INTERVAL = std::chrono::milliseconds(10);

// The terminal's own settings, put back on every way out.
termios g_saved{};
volatile sig_atomic_t g_raw = 0;
int g_terminal_fd = -1;

void restore_terminal() {
  if (g_raw) {
    ::tcsetattr(g_terminal_fd, TCSADRAIN, &g_saved);
    g_raw = 0;
  }
}

void enter_raw_mode(int fd) {
  // A process started in the background leaves the terminal alone (setting
  // it would stop the process until it is brought to the foreground).
  if (::tcgetpgrp(fd) != ::getpgrp()) return;
  if (::tcgetattr(fd, &g_saved) != 0) return;
  termios raw = g_saved;
  raw.c_lflag &= tcflag_t(~(ICANON | ECHO | IEXTEN));
  raw.c_iflag &= tcflag_t(~(ICRNL | INLCR | IGNCR | IXON | ISTRIP));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
  g_terminal_fd = fd;
  if (::tcsetattr(fd, TCSADRAIN, &raw) != 0) return;
  g_raw = 1;
  set_restore_step(RestoreStep::Keyboard, restore_terminal);
}

}  // namespace

LinuxKeys::LinuxKeys(int fd) : fd_(fd) {
  terminal_ = ::isatty(fd) == 1;
  if (terminal_) enter_raw_mode(fd);
}

LinuxKeys::~LinuxKeys() { restore_terminal(); }

void LinuxKeys::give_back_terminal() { restore_terminal(); }

bool LinuxKeys::read_more(int wait_ms) {
  if (start_ > 0) {
    std::memmove(buf_, buf_ + start_, end_ - start_);
    end_ -= start_;
    start_ = 0;
  }
  pollfd p{fd_, POLLIN, 0};
  const int ready = ::poll(&p, 1, wait_ms);
  if (ready <= 0) return false;  // nothing in time, or a signal: the caller looks again
  const ssize_t got = ::read(fd_, buf_ + end_, sizeof buf_ - end_);
  if (got > 0) {
    end_ += size_t(got);
    return true;
  }
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return false;
  if (got < 0) std::fprintf(stderr, "kry: cannot read the keyboard: %s\n", std::strerror(errno));
  ended_ = true;
  return false;
}

KeyWait LinuxKeys::next_key(int timeout_ms, uint16_t& key) {
  last_look_ = std::chrono::steady_clock::now();
  const auto deadline = last_look_ + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
  bool more_may_follow = true;
  for (;;) {
    if (start_ < end_) {
      const DecodedKey d = decode_key(buf_ + start_, end_ - start_, more_may_follow && !ended_, terminal_);
      if (d.used > 0) {
        start_ += d.used;
        more_may_follow = true;
        if (d.key) {
          key = d.key;
          return KeyWait::Key;
        }
        continue;
      }
      // Part of a sequence: the rest follows at once or not at all.
      if (!read_more(SEQUENCE_WAIT_MS) && !ended_) more_may_follow = false;
      continue;
    }
    if (ended_) return KeyWait::Ended;
    int wait = -1;
    if (timeout_ms >= 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      wait = left.count() > 0 ? int(left.count()) : 0;
    }
    if (!read_more(wait) && !ended_ && start_ == end_) {
      if (wait == 0 || timeout_ms < 0 || std::chrono::steady_clock::now() >= deadline) return KeyWait::None;
    }
  }
}

bool LinuxKeys::worth_looking() {
  if (start_ < end_) return true;
  // The clock itself is read on every 64th question only (the interpreter
  // asks every 20 statements).
  if (++questions_ % 64 != 0) return false;
  return std::chrono::steady_clock::now() - last_look_ >= LOOK_INTERVAL;
}

}  // namespace kry::host
