// Child processes on Linux, for the emulated command processor: fork and
// exec, with standard output flushed before, the terminal handed to the
// child in the state it had when kry started (the display's screen too)
// and taken back after, and the
// terminal's interrupt and quit keys left to the child while it runs.
#pragma once
#include <termios.h>

#include "host/interfaces.h"
#include "host/standard_output.h"

namespace kry::host {

class LinuxChildren final : public HostChildren {
 public:
  // Remembers the terminal's state (of standard input) as it is now: make
  // it before any backend changes the terminal.
  explicit LinuxChildren(StandardOutput& out);
  FileError run(const std::vector<std::string>& argv) override;

 private:
  StandardOutput& out_;
  bool terminal_ = false;
  termios start_{};
};

}  // namespace kry::host
