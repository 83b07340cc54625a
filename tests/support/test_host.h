// The host backends of a test process: standard output captured when asked,
// Linux files, clock and child processes. connect_test_host() plugs them into the PC once.
#pragma once
#include <unistd.h>

#include <deque>
#include <string>

#include "host/linux_children.h"
#include "host/linux_clock.h"
#include "host/linux_files.h"
#include "host/standard_output.h"
#include "host/stream_display.h"
#include "pc/machine.h"

namespace kry::test {

// Keys a test types: key words handed over in order, then the end of the
// input.
struct ScriptedKeys final : host::KeySource {
  std::deque<uint16_t> keys;
  bool ends = true;  // false: once the keys are used up, a look waits and finds none
  uint8_t shift = 0;  // the shift keys held
  uint8_t shift_state() override { return shift; }
  host::KeyWait next_key(int timeout_ms, uint16_t& key) override {
    if (keys.empty() && !ends && timeout_ms > 0) ::usleep(useconds_t(timeout_ms) * 1000);
    if (keys.empty()) return ends ? host::KeyWait::Ended : host::KeyWait::None;
    key = keys.front();
    keys.pop_front();
    return host::KeyWait::Key;
  }
  // Types the characters of text as plain keys.
  void type(const std::string& text) {
    for (unsigned char c : text) keys.push_back(c);
  }
};

struct TestHost {
  host::StandardOutput out;
  host::LinuxChildren children{out};
  host::StreamDisplay display{out};
  host::LinuxFiles files{out};
  host::LinuxClock clock;
  ScriptedKeys keys;
};

inline TestHost& test_host() {
  static TestHost h;
  return h;
}

// Whether the PC may start host processes (*RUN, unknown star commands).
// The unit tests run harmless commands of their own; the fuzz targets turn
// it off, so that no fuzzed text ever reaches a shell.
inline bool g_child_processes_allowed = true;

inline void connect_test_host() {
  TestHost& h = test_host();
  h.keys.keys.clear();
  h.keys.ends = true;
  pc_connect(host::Host{&h.display, &h.files, &h.clock,
                        g_child_processes_allowed ? &h.children : nullptr, &h.keys});
}

// Collects what the process writes to standard output while it lives.
struct CapturedOutput {
  std::string text;
  CapturedOutput() { test_host().out.capture(&text); }
  ~CapturedOutput() { test_host().out.capture(nullptr); }
  // The text, with what the display still held (a carriage return waiting
  // for a line feed) written out.
  const std::string& finish() {
    test_host().display.finish();
    return text;
  }
};

}  // namespace kry::test
