// DOS names on the host's file system: drive letters map to host
// directories and confine their names (no name, ".." included, reaches
// above a drive's root), "\" and "/" both separate parts, and existing
// names match without regard to case. Each drive has a current directory.
#pragma once
#include <string>
#include <string_view>

#include "pc/dos/dos_files.h"

namespace kry {

void dos_names_init(const DriveRoots& roots);
// The host path of a DOS name; PATH_NOT_FOUND when a directory on the way
// is missing or the name climbs above its drive's root, INVALID_DRIVE for a
// drive that does not exist. The last part, when it does not exist, keeps
// the spelling the name gave it (a new file gets the name as written).
ResolvedName resolve_dos_name(std::string_view name);

}  // namespace kry
