// The star-command handlers that the star table names. Each is called with
// p at the first non-space character after the command word, reads its
// arguments from there up to the CR, and returns or raises a BASIC error.
#pragma once
#include <cstdint>

namespace kry {

using StarHandler = void (*)(uint16_t p);

// Settings of the interpreter.
void star_help(uint16_t p);
void star_opt(uint16_t p);
void star_esc(uint16_t p);
void star_ega(uint16_t p);
void star_fx(uint16_t p);
void star_tv(uint16_t p);
void star_edit(uint16_t p);
void star_key(uint16_t p);

// Files.
void star_load(uint16_t p);
void star_save(uint16_t p);
void star_lock(uint16_t p);
void star_unlock(uint16_t p);
void star_rename(uint16_t p);
void star_delete(uint16_t p);

// Character streams: output copied to a file, input taken from one, a file
// shown.
void star_spool(uint16_t p);
void star_spoolon(uint16_t p);
void star_exec(uint16_t p);
void star_type(uint16_t p);

// Directories and drives.
void star_dir(uint16_t p);
void star_cd(uint16_t p);
void star_md(uint16_t p);
void star_rd(uint16_t p);
void star_drive(uint16_t p);

// The DOS command processor, and leaving.
void star_run(uint16_t p);
[[noreturn]] void star_bye(uint16_t p);

}  // namespace kry
