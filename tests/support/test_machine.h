// A fresh machine for the fuzz targets and unit tests: the test host
// connected, the PC and the interpreter reset, the process loaded with a
// command tail and started up, remembering in the given mode.
#pragma once
#include <string>

#include "basic/remember/remember.h"
#include "basic/runtime/interpreter_state.h"
#include "basic/runtime/startup.h"
#include "pc/dos/dos_files.h"
#include "pc/dos/dos_process.h"
#include "support/test_host.h"

namespace kry::test {

inline void start_machine(const std::string& tail = "",
                          remember::Mode mode = remember::Mode::Check) {
  connect_test_host();
  reset_machine();
  dos_files_init(DriveRoots{});
  remember::set_mode(mode);
  dos_load_process(tail);
  start_up();
}

}  // namespace kry::test
