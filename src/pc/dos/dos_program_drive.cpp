// The drive of the program named by a host path, and its name there.
#include "pc/dos/dos_program_drive.h"

#include <vector>

#include "pc/dos/dos_names.h"

namespace kry {

unsigned free_program_drive(const DriveRoots& roots) {
  for (unsigned d = DRIVES; d-- > 3;)
    if (roots[d].empty()) return d;
  return DRIVES;
}

std::string dos_program_name(unsigned drive, const std::string& host_name) {
  std::string shown = host_name;
  std::vector<DosEntry> entries;
  if (dos_entries_of(host_path_of(drive, {}), entries) == host::FileError::None)
    for (const DosEntry& e : entries)
      if (e.host_name == host_name) shown = e.dos_name;
  if (shown.find('.') == std::string::npos) shown += '.';
  std::string name(1, char('A' + drive));
  return name + ':' + shown;
}

}  // namespace kry
