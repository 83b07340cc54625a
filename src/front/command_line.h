// kry's Linux command line around the DOS command tail: the front end's own
// words (--help, -h, --version), the program word that names a host file,
// and the tail the words make. Used by main.cpp only.
#pragma once
#include <string>
#include <vector>

namespace kry::front {

// The first word, when it is one of the front end's own: these are never
// program names.
enum class FrontWord { None, Help, Version };
FrontWord front_word(const std::vector<std::string>& words);

// The usage of the front end, and the version line.
extern const char* const HELP_TEXT;
std::string version_text();

// The program word when it names an existing host file: the first word
// that does, provided only "/" switches (which name no host file) come
// before it; `word` is then its index in the words, and the file is given
// by its real directory and name (links followed). `word` is -1 when the
// program is named the DOS way (or not at all).
struct HostProgram {
  int word = -1;
  std::string directory;
  std::string name;
};
HostProgram find_host_program(const std::vector<std::string>& words);

// The words joined by single spaces, word `replaced` (unless -1) standing
// as `replacement`.
std::string command_tail(const std::vector<std::string>& words, int replaced,
                         const std::string& replacement);

}  // namespace kry::front
