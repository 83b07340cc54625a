// A fresh machine for the fuzz targets and unit tests: the test host
// connected, the PC and the interpreter reset, the process loaded with a
// command tail and started up, remembering in the given mode.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "basic/remember/remember.h"
#include "basic/runtime/interpreter_state.h"
#include "basic/runtime/startup.h"
#include "pc/dos/dos_files.h"
#include "pc/dos/dos_process.h"
#include "support/test_host.h"

namespace kry::test {

// Drive C: of a test machine: a scratch directory of this process, removed
// when it ends, so that nothing a test or a fuzzed program does with files
// reaches the host's own.
inline const std::string& scratch_drive() {
  static const std::string dir = [] {
    char name[] = "/tmp/kry-test-drive-XXXXXX";
    const char* made = ::mkdtemp(name);
    if (!made) {
      std::perror("kry tests: cannot make a scratch drive");
      std::abort();
    }
    std::string d = made;
    static std::string removed = d;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(removed, ignored);
    });
    return d;
  }();
  return dir;
}

inline void start_machine(const std::string& tail = "",
                          remember::Mode mode = remember::Mode::Check) {
  connect_test_host();
  reset_machine();
  DriveRoots roots{};
  roots[2] = scratch_drive();
  dos_files_init(roots);
  remember::set_mode(mode);
  dos_load_process(tail);
  start_up();
}

}  // namespace kry::test
