// The DOS file services: the process's handle table (0 to 4 preassigned,
// files from 5 up, 20 in all), open, create, read, write, seek and close;
// delete, rename and attributes; directories, drives and the find services;
// the printer and auxiliary device; load and execute for the command
// processor; all on drives that map to host directories. Each service
// returns as DOS does: an error code (0 when the carry flag would be clear)
// and a value. Implemented in dos_files.cpp, dos_directories.cpp and
// dos_exec.cpp.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kry {

struct DosResult {
  uint16_t error;  // a DOS error code, 0 for success
  uint32_t value;  // the handle, the byte count, the position
  bool failed() const { return error != 0; }
};

constexpr unsigned DOS_HANDLES = 20;
constexpr unsigned DRIVES = 26;

// The host directory of each drive (A: is index 0); an empty entry is a
// drive that does not exist. Drive C: is the host's "/" unless given.
using DriveRoots = std::array<std::string, DRIVES>;
void dos_files_init(const DriveRoots& roots);
void dos_files_reset();

// The host files behind the auxiliary device (handle 3) and the printer
// (handle 4), opened for appending; an empty path leaves the device with no
// sink, and writing to it then fails as a device that is not ready. False
// when the file cannot be opened. They stay set across dos_files_reset.
bool dos_set_device_sink(uint16_t handle, const std::string& host_path);

// A read-only file (one nobody may write on the host) is refused for
// writing, truncating, deleting and renaming with ACCESS_DENIED, whoever
// the process runs as.
//
// 3Ch: creates (or truncates) a file; the handle reads and writes. Bit 0 of
// the attributes makes the new file read-only (the handle still writes);
// the directory and volume bits are refused.
DosResult dos_create(std::string_view name, uint8_t attributes);
// 3Dh: opens an existing file; the low bits of mode are the access (0 read,
// 1 write, 2 both), bits 4 to 6 the sharing mode (0 to 4); other codes give
// INVALID_ACCESS.
DosResult dos_open(std::string_view name, uint8_t mode);
DosResult dos_close(uint16_t handle);
// 3Fh and 40h with the buffer in memory; the bytes read arrive through the
// memory door's outside writes. Writing 0 bytes to a file sets its size to
// the position (cutting or extending it), as on DOS.
DosResult dos_read(uint16_t handle, uint32_t phys, uint16_t count);
DosResult dos_write(uint16_t handle, uint32_t phys, uint16_t count);
// The same with a buffer of the caller's (the module's own routines).
DosResult dos_read_bytes(uint16_t handle, uint8_t* buf, size_t count);
DosResult dos_write_bytes(uint16_t handle, const uint8_t* buf, size_t count);
// 42h: whence 0 from the start (the offset taken as unsigned), 1 from the
// current position, 2 from the end; the value is the new position, a 32-bit
// count (a position before the start wraps, as on DOS). A device stays at 0.
DosResult dos_seek(uint16_t handle, uint8_t whence, int32_t offset);

// 41h: deletes a file (a read-only file, and a directory, are refused).
DosResult dos_delete(std::string_view name);
// 56h: renames or moves a file or directory on one drive; an existing
// target is refused (ACCESS_DENIED), another drive is NOT_SAME_DEVICE.
DosResult dos_rename(std::string_view from, std::string_view to);
// 4300h and 4301h: a file's attributes (bit 0 read-only: nobody may write
// it on the host; bit 1 hidden: a host name beginning with "."; bit 4
// directory; bit 5 archive, always set for files). Setting changes only
// the read-only bit; asking for a hidden, system, volume or directory bit
// the entry does not have is refused (ACCESS_DENIED), and those it has
// stay.
DosResult dos_get_attributes(std::string_view name);
DosResult dos_set_attributes(std::string_view name, uint8_t attributes);
// 4406h: the input status of a handle: value 0xFF when input is waiting
// (a file not at its end, a key at the console), 0 otherwise (the end of a
// file, the printer and auxiliary device).
DosResult dos_input_status(uint16_t handle);
// 39h, 3Ah, 3Bh: make (an existing name: ACCESS_DENIED), remove (it must
// be empty: ACCESS_DENIED, and not hold a drive's current directory:
// CURRENT_DIRECTORY) and change the drive's current directory (the drive
// the name gives; the current drive stays).
DosResult dos_make_directory(std::string_view name);
DosResult dos_remove_directory(std::string_view name);
DosResult dos_change_directory(std::string_view name);
// 47h: the current directory of a drive (0 the current drive, 1 A:, ...)
// without the drive and the leading backslash ("WORK\SUB"; "" at the root),
// each directory by the name a find would show for it: the host's own
// spelling when it is an 8.3 name, else its alias. INVALID_DRIVE for a
// drive that does not exist.
DosResult dos_current_directory(uint8_t drive, std::string& out);
// 19h: the current drive (0 = A:); 0Eh: selects one, returning the number
// of drives (an invalid drive changes nothing).
uint8_t dos_current_drive();
uint8_t dos_select_drive(uint8_t drive);
// 1Ah, 4Eh, 4Fh: the disk transfer area (a physical address; PSP:80h at
// start) and the search for directory entries, each found entry written
// there in the DOS layout (attribute at 21, time at 22, date at 24, size at
// 26, name at 30). The pattern's last part matches as DOS does ("*" and
// "?", without regard to case) against each entry's DOS name (its 8.3 name
// or alias, see dos_short_names.h); files always match, hidden entries and
// directories only when their bits are in the attributes. Entries come in
// the order of their DOS names; NO_MORE_FILES at the end.
void dos_set_transfer_address(uint32_t phys);
DosResult dos_find_first(std::string_view pattern, uint8_t attributes);
DosResult dos_find_next();
// 05h: one byte to the printer.
DosResult dos_printer_output(uint8_t byte);
// 0Dh: writes every buffer to disk.
void dos_disk_reset();
// 4B00h: loads and runs a program with a command tail (the text after the
// count byte; a carriage return ends it). Only the command processor named
// by COMSPEC (C:\COMMAND.COM) can be run: with a tail "/C command" it runs
// the command on the host (/bin/sh -c command), with any other tail an
// interactive shell. Any other program is FILE_NOT_FOUND.
DosResult dos_exec(std::string_view program, std::string_view tail);

// Interrupt 24h: called for a device error during a service (the failing
// service then returns FAIL_ON_CRITICAL). `code` is the critical-error code;
// bit 7 of `ah` is set when the device is not a disk.
using CriticalErrorHandler = void (*)(uint8_t code, uint8_t ah);
void dos_set_critical_error_handler(CriticalErrorHandler handler);

// The host path a DOS name stands for, for messages and tests: the error
// of the name (0 when it resolves) and the path.
struct ResolvedName {
  uint16_t error;
  std::string path;
};
ResolvedName dos_resolve(std::string_view name);

}  // namespace kry
