// The table of the settings' values, and the check against it.
#include "front/setting_values.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

namespace kry::front {
namespace {

// Checks environment variables against a table of allowed values and turns them into choices. The
// check stops at the first bad value, then uses the display choice to see whether a terminal is
// needed. The functions that read a setting do not validate it: an unknown display value falls
// through to the stream, and a switch other than "1" reads as off, so the check has to come before
// their answers are relied on.
struct SettingValues {
  const char* name;
  std::initializer_list<const char*> values;
};

const SettingValues SETTINGS[] = {
    {"KRY_DISPLAY", {"stream", "tty", "window"}},
    {"KRY_PLAIN", {"0", "1"}},
    {"KRY_REMEMBER_CHECK", {"0", "1"}},
    {"KRY_EXIT_ON_ERROR", {"0", "1"}},
};

}  // namespace

bool settings_valid() {
  for (const SettingValues& s : SETTINGS) {
    const char* v = std::getenv(s.name);
    if (!v || !*v) continue;
    bool known = false;
    std::string list;
    for (const char* allowed : s.values) {
      known = known || std::strcmp(v, allowed) == 0;
      if (!list.empty()) list += ", ";
      list += allowed;
    }
    if (!known) {
      std::fprintf(stderr, "kry: %s=%s is not a value it takes (%s)\n", s.name, v, list.c_str());
      return false;
    }
  }
  // The default picks Tty only when descriptor 1 is a terminal, so this refuses only an explicit
  // "tty".
  if (display_choice() == DisplayChoice::Tty && ::isatty(1) != 1) {
    std::fprintf(stderr, "kry: KRY_DISPLAY=tty needs standard output to be a terminal\n");
    return false;
  }
  return true;
}

DisplayChoice display_choice() {
  const char* v = std::getenv("KRY_DISPLAY");
  if (!v || !*v) {
    // A terminal that takes no escape sequences (an editor's shell window)
    // gets the stream.
    const char* term = std::getenv("TERM");
    const bool capable = term && *term && std::strcmp(term, "dumb") != 0;
    return capable && ::isatty(0) == 1 && ::isatty(1) == 1 ? DisplayChoice::Tty : DisplayChoice::Stream;
  }
  if (std::strcmp(v, "tty") == 0) return DisplayChoice::Tty;
  if (std::strcmp(v, "window") == 0) return DisplayChoice::Window;
  return DisplayChoice::Stream;
}

bool setting_on(const char* name) {
  const char* v = std::getenv(name);
  return v && std::strcmp(v, "1") == 0;
}

}  // namespace kry::front
