// The keyboard on Linux: standard input read a buffer at a time through the
// key decoder, with a short wait to tell a lone Escape from the start of a
// sequence. Waiting for a key blocks in poll(), never spins. When standard
// input is a terminal it is put in raw mode (no echo, no line editing, no
// Ctrl-Z or Ctrl-\ signals; Ctrl-C still interrupts) and put back on every
// way out of the process, a crash of the host side included.
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "host/interfaces.h"

namespace kry::host {

class LinuxKeys final : public KeySource {
 public:
  // fd: the descriptor keys come from (standard input).
  explicit LinuxKeys(int fd);
  ~LinuxKeys() override;
  LinuxKeys(const LinuxKeys&) = delete;
  LinuxKeys& operator=(const LinuxKeys&) = delete;

  KeyWait next_key(int timeout_ms, uint16_t& key) override;
  bool worth_looking() override;
  bool typed_ahead() override { return !terminal_; }
  bool terminal() const { return terminal_; }
  // Puts the terminal's own settings back now (before a process ends by a
  // signal, when no destructor or atexit handler will run).
  void give_back_terminal();

 private:
  // Reads what is there, waiting at most wait_ms; false when nothing came.
  bool read_more(int wait_ms);

  int fd_;
  bool terminal_ = false;
  bool ended_ = false;
  uint8_t buf_[4096];
  size_t start_ = 0, end_ = 0;
  std::chrono::steady_clock::time_point last_look_{};
  unsigned questions_ = 0;
};

}  // namespace kry::host
