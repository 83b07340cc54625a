// The OS command interpreter: the default routine behind the OS-command
// vector. Star lines, OSCLI and the OS-command entry reach it through
// os_command_vector (io_vectors.h).
#pragma once
#include <cstdint>

namespace kry {

// Executes the CR-terminated text at p as a star command: nothing for an
// empty text or a "|" comment; "/" and "*" hand the rest to DOS, "." lists
// a directory; a word of the star table runs its handler, any other word
// goes to DOS with the whole text. Returns, or raises a BASIC error.
void os_command(uint16_t p);

}  // namespace kry
