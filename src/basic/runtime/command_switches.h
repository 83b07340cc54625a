// The command line that start-up copied to workspace 0x100, read the way the
// runner program reads it, until the runner itself is built: "/Q", the
// program name, then the variable switches (X=EXPR or X#EXPR, X being @ or
// A to Z in either case), each evaluated and stored in its static integer as
// it is read, and "$=TEXT" written at address 0.
#pragma once
#include <string>

namespace kry {

struct CommandLine {
  std::string line;  // the text up to its CR
  bool quiet = false;
  std::string program;  // the program name (empty when none)
};

// The command line at 0x100, up to its CR.
std::string command_line_text();

// Reads /Q and the program name, and applies the switches that follow
// (an expression ends at the first space after it; "$=" takes the rest of
// the line, at most 100 characters, trailing spaces removed). A letter that
// names no variable prints "Bad variable list" and ends with exit code 255;
// a switch whose expression fails prints the error's message and ends with
// exit code ERR (error 0 takes the untrapped-error path: exit code 0, or 1
// with KRY_EXIT_ON_ERROR=1); both silent under /Q. The string accumulator
// and the EVAL buffer are used up.
CommandLine read_command_line();

}  // namespace kry
