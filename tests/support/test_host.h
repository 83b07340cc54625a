// The host backends of a test process: standard output captured when asked,
// Linux files, clock and child processes. connect_test_host() plugs them into the PC once.
#pragma once
#include <string>

#include "host/linux_children.h"
#include "host/linux_clock.h"
#include "host/linux_files.h"
#include "host/standard_output.h"
#include "host/stream_display.h"
#include "pc/machine.h"

namespace kry::test {

struct TestHost {
  host::StandardOutput out;
  host::LinuxChildren children{out};
  host::StreamDisplay display{out};
  host::LinuxFiles files{out};
  host::LinuxClock clock;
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
  pc_connect(host::Host{&h.display, &h.files, &h.clock,
                        g_child_processes_allowed ? &h.children : nullptr});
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
