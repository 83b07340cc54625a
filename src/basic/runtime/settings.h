// What the host's settings ask of the interpreter (read by main.cpp from
// the environment).
#pragma once
#include <string>

#include "basic/remember/remember.h"

namespace kry {

struct Settings {
  // KRY_PLAIN=1 remembers nothing; KRY_REMEMBER_CHECK=1 checks every use of
  // what is remembered against the program text.
  remember::Mode remembering = remember::Mode::On;
  // KRY_EXIT_ON_ERROR=1: an untrapped error in the program ends the process
  // with exit code ERR (1 for error 0) instead of 0.
  bool exit_on_error = false;
  // The program word as the user wrote it, when the command tail names the
  // program otherwise (a host path given a drive of its own); for messages.
  std::string program_label;
};

}  // namespace kry
