// DOS names on the host's file system: drive letters map to host
// directories and confine their names (no name, ".." included, reaches
// above a drive's root), "\" and "/" both separate parts, and existing
// names match without regard to case, or by their 8.3 alias. Each drive
// has a current directory; one drive is the current one. Only the DOS
// services' own sources include this.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "host/interfaces.h"
#include "pc/dos/dos_files.h"

namespace kry {

void dos_names_init(const DriveRoots& roots);
// The current drive and every drive's current directory back to where they
// were at init.
void dos_names_reset();

// A DOS name located on the host.
struct DosName {
  uint16_t error = 0;              // 0 when it resolves
  unsigned drive = 0;              // 0 = A:
  std::vector<std::string> parts;  // host names below the drive's root
  std::string path;                // the host path
};
// PATH_NOT_FOUND when a directory on the way is missing or the name climbs
// above its drive's root, ACCESS_DENIED when a host link on the way leads
// out of a mapped drive, INVALID_DRIVE for a drive that does not exist,
// FILE_NOT_FOUND (PATH_NOT_FOUND on the way) for a part with a wildcard.
// The name ends at a zero byte, as DOS reads it. The last part, when it
// does not exist, keeps the spelling the name gave it (a new file gets the
// name as written).
DosName locate_dos_name(std::string_view name);
ResolvedName resolve_dos_name(std::string_view name);

bool drive_exists(unsigned drive);
unsigned current_drive();
void set_current_drive(unsigned drive);  // an existing drive
const std::vector<std::string>& drive_directory(unsigned drive);
void set_drive_directory(unsigned drive, std::vector<std::string> parts);
// The host path of a drive's root with parts below it.
std::string host_path_of(unsigned drive, const std::vector<std::string>& parts);

// Whether a host path is, or lies above, any drive's current directory.
bool holds_current_directory(const std::string& path);

// The attributes DOS shows for a host entry: read-only when nobody may
// write it, hidden when its name begins with "." (but "." and ".."), the
// directory bit, or the archive bit for a file.
uint8_t dos_attributes_of(const std::string& host_name, const host::FileInfo& info);

// A host directory's entries with the names DOS shows for them.
struct DosEntry {
  std::string host_name;
  std::string dos_name;
  host::FileInfo info;
};
host::FileError dos_entries_of(const std::string& directory, std::vector<DosEntry>& out);
// The DOS names of a drive's current directory, "\" between them ("" at
// the root).
std::string dos_directory_text(unsigned drive);

}  // namespace kry
