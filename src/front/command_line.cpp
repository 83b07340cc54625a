// The front end's own words, the host program word, the command tail.
#include "front/command_line.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

#include "basic/runtime/module_code.h"

namespace kry::front {

// Sorts out the words given to the interpreter. front_word looks only at the first word, so a help
// or version option further on is left as an ordinary word. find_host_program reports which word
// names a host file, with its directory and file name apart, and command_tail can then join the
// words again with the one at that index replaced.
FrontWord front_word(const std::vector<std::string>& words) {
  if (words.empty()) return FrontWord::None;
  if (words[0] == "--help" || words[0] == "-h") return FrontWord::Help;
  if (words[0] == "--version") return FrontWord::Version;
  return FrontWord::None;
}

const char* const HELP_TEXT =
    "usage: kry [/N] [/Q] PROGRAM [X=EXPR ...] [$=TEXT]\n"
    "       kry --help | -h | --version\n"
    "\n"
    "PROGRAM  a host path (absolute or relative, any name, with or without an\n"
    "         extension) of a tokenised program or a UTF-8 text source; a word\n"
    "         that names no host file is a DOS name (PROG finds PROG.KRY); the\n"
    "         program's directory is a drive of its own (Z:), its own file\n"
    "         names resolve against the current directory\n"
    "/N       the data area's size in kilobytes (HIMEM = N x 1024)\n"
    "/Q       quiet: the command line's own errors print nothing\n"
    "X=EXPR   sets the static integer X% (X is @ or A to Z); $=TEXT writes\n"
    "         TEXT at address 0; a #! script's further words are these\n"
    "\n"
    "environment:\n"
    "  KRY_DISPLAY=stream|tty|window   KRY_DRIVE_X=DIR (drive X: is DIR)\n"
    "  KRY_PRINTER=FILE  KRY_AUX=FILE  KRY_SCREENSHOT=FILE.png  KRY_SCREEN_TEXT=FILE\n"
    "  KRY_EXIT_ON_ERROR=1 (an untrapped error ends with exit code ERR)\n"
    "  KRY_PLAIN=1  KRY_REMEMBER_CHECK=1\n"
    "\n"
    "exit codes: 0 after the program (and after an untrapped error, as on DOS);\n"
    "  ERR (1 for error 0) under KRY_EXIT_ON_ERROR=1; 214 when the program is\n"
    "  not found; 1 when standard output cannot be written; 2 for a bad\n"
    "  setting; 70 for a failed remembering check; 255 for a part not built\n"
    "  yet; killed by SIGINT or SIGTERM after everything is flushed and closed\n"
    "\n"
    "See kry(1) and krytool(1).\n";

std::string version_text() { return std::string(VERSION_LINE) + "\n"; }

HostProgram find_host_program(const std::vector<std::string>& words) {
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    struct stat st;
    // The file test comes before the switch test, so an absolute path is taken as the program
    // although it starts with '/'. A directory is not a regular file and does not match.
    if (!w.empty() && stat(w.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      char real[PATH_MAX];
      // Symbolic links are resolved here, so the directory and name returned are those of the file
      // linked to, not of the word as typed.
      if (!realpath(w.c_str(), real)) return {};
      const std::string path = real;
      const size_t slash = path.find_last_of('/');
      // For a file in the root, such as /prog, slash is 0 and the substring before it would be
      // empty, so "/" is given instead.
      return HostProgram{int(i), slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
    }
    // Switches ("/Q", "/64") may stand before the program; any other word
    // is the program's DOS name.
    if (w.empty() || w[0] != '/') return {};
  }
  return {};
}

std::string command_tail(const std::vector<std::string>& words, int replaced,
                         const std::string& replacement) {
  std::string tail;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) tail += ' ';
    // With words "/Q" and "dir/a", replaced 1 and replacement "Z:A", the tail is "/Q Z:A". A
    // negative index matches no word, so all are joined as they stand.
    tail += int(i) == replaced ? replacement : words[i];
  }
  return tail;
}

}  // namespace kry::front
