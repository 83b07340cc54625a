// What the host's settings ask of the interpreter (read by main.cpp from
// the environment).
#pragma once
#include "basic/remember/remember.h"

namespace kry {

struct Settings {
  // KRY_PLAIN=1 remembers nothing; KRY_REMEMBER_CHECK=1 checks every use of
  // what is remembered against the program text.
  remember::Mode remembering = remember::Mode::On;
};

}  // namespace kry
