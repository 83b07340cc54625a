// The state of the directory services (dos_directories.cpp): the disk
// transfer area and the search that find first began. Only the DOS
// services' own sources include this.
#pragma once

namespace kry {

// The transfer area back at PSP:80h, no search under way.
void dos_directories_reset();

}  // namespace kry
