// The program a host path names on the command line, as the emulated DOS
// opens it: the file's directory becomes a drive of its own (the last
// letter that no drive setting takes), and the command tail names the file
// there by its 8.3 name or alias. So any host path runs, whatever it looks
// like to DOS (digits after a "/", spaces, any length, no extension). The
// current drive and its directory stay where they were: the program's own
// file names resolve against the directory kry was started in.
#pragma once
#include <string>

#include "pc/dos/dos_files.h"

namespace kry {

// The drive a program's directory can take: the last letter from Z: down
// that the roots leave free (never C:); DRIVES when none is.
unsigned free_program_drive(const DriveRoots& roots);

// With the drive mapped (after dos_files_init): the name the command tail
// gives the host file `host_name` in the drive's root: the drive, ":" and
// the file's DOS name, with a "." after a name without an extension so
// that the default extension is not added ("Z:HELLO.BAS", "Z:MYPROG~1.BAS",
// "Z:HELLO.").
std::string dos_program_name(unsigned drive, const std::string& host_name);

}  // namespace kry
