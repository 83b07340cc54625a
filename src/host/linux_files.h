// DOS file names on the Linux file system: drive C: is "/" (or the directory
// of KRY_DRIVE_C), "\" and "/" both separate parts, and existing names match
// without regard to case.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kry {

struct HostPath {
  int dos_error;     // 0 when the path was resolved
  std::string path;  // the host path (the last part as written when it does not exist)
};

// Resolves a DOS file name to a host path.
HostPath host_resolve(const std::string& dos_name);

// Reads a whole file; returns the DOS error code (0 on success).
int host_read_file(const std::string& path, std::vector<uint8_t>& out);

// The DOS error code for a host errno.
int dos_error_for_errno(int e);

}  // namespace kry
