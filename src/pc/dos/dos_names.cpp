// Drives, current directories and the host paths of DOS names.
#include "pc/dos/dos_names.h"

#include <vector>

#include "pc/dos/dos_errors.h"
#include "pc/host_link.h"

namespace kry {
namespace {

struct Drives {
  DriveRoots roots{};
  // Each drive's current directory: the parts below its root.
  std::array<std::vector<std::string>, DRIVES> current{};
  unsigned current_drive = 2;  // C:
};
Drives g_drives;

char fold(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

std::string join(const std::string& dir, const std::string& part) {
  std::string path = dir;
  if (path.empty() || path.back() != '/') path += '/';
  path += part;
  return path;
}

// The entry of a host directory that a name part stands for: the part
// itself when it exists as written, else an entry that differs only in
// case, else the part as written.
std::string match_part(const std::string& dir, const std::string& part) {
  host::FileInfo info;
  if (g_host.files->info(join(dir, part), info) == host::FileError::None) return part;
  std::vector<host::DirEntry> entries;
  if (g_host.files->list(dir, entries) != host::FileError::None) return part;
  for (const host::DirEntry& e : entries)
    if (same_ignoring_case(e.name, part)) return e.name;
  return part;
}

// Splits a path into its parts, "." dropped and ".." taking one back.
// False when ".." would climb above the start.
bool add_parts(std::vector<std::string>& parts, std::string_view path) {
  std::string cur;
  auto end_part = [&]() {
    if (cur == "..") {
      if (parts.empty()) return false;
      parts.pop_back();
    } else if (!cur.empty() && cur != ".") {
      parts.push_back(cur);
    }
    cur.clear();
    return true;
  };
  for (char c : path) {
    if (c == '\\' || c == '/') {
      if (!end_part()) return false;
    } else {
      cur += c;
    }
  }
  return end_part();
}

}  // namespace

void dos_names_init(const DriveRoots& roots) {
  g_drives = Drives{};
  g_drives.roots = roots;
  if (g_drives.roots[2].empty()) g_drives.roots[2].assign(1, '/');
  // C: starts in the host's current directory when that lies inside its root.
  const std::string& root = g_drives.roots[2];
  std::string start = g_host.files ? g_host.files->start_directory() : std::string();
  if (root == "/") {
    add_parts(g_drives.current[2], start);
  } else if (start.size() > root.size() && start.compare(0, root.size(), root) == 0 &&
             start[root.size()] == '/') {
    add_parts(g_drives.current[2], std::string_view(start).substr(root.size()));
  }
}

ResolvedName resolve_dos_name(std::string_view name) {
  unsigned drive = g_drives.current_drive;
  if (name.size() >= 2 && name[1] == ':') {
    const char letter = fold(name[0]);
    if (letter < 'A' || letter > 'Z') return ResolvedName{dos_error::INVALID_DRIVE, ""};
    drive = unsigned(letter - 'A');
    name.remove_prefix(2);
  }
  const std::string& root = g_drives.roots[drive];
  if (root.empty()) return ResolvedName{dos_error::INVALID_DRIVE, ""};
  std::vector<std::string> parts;
  const bool absolute = !name.empty() && (name[0] == '\\' || name[0] == '/');
  if (!absolute) parts = g_drives.current[drive];
  if (!add_parts(parts, name)) return ResolvedName{dos_error::PATH_NOT_FOUND, ""};
  std::string path = root;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string m = match_part(path, parts[i]);
    path = join(path, m);
    if (i + 1 < parts.size()) {
      host::FileInfo info;
      if (g_host.files->info(path, info) != host::FileError::None || !info.directory)
        return ResolvedName{dos_error::PATH_NOT_FOUND, ""};
    }
  }
  return ResolvedName{0, path};
}

}  // namespace kry
