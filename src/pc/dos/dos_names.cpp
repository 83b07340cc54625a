// Drives, current directories and the host paths of DOS names.
#include "pc/dos/dos_names.h"

#include "pc/dos/dos_errors.h"
#include "pc/dos/dos_short_names.h"
#include "pc/host_link.h"

namespace kry {
namespace {

using Parts = std::vector<std::string>;

struct Drives {
  DriveRoots roots{};
  // Each drive's current directory: the parts below its root.
  std::array<Parts, DRIVES> current{};
  unsigned current_drive = 2;  // C:
};
Drives g_drives;
Drives g_start;  // as init left them

char fold(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }

std::string join(const std::string& dir, const std::string& part) {
  std::string path = dir;
  if (path.empty() || path.back() != '/') path += '/';
  path += part;
  return path;
}

// The entry of a host directory that a name part stands for: the part
// itself when it exists as written, else an entry that differs only in
// case, else the entry whose alias it is, else the part as written.
std::string match_part(const std::string& dir, const std::string& part) {
  host::FileInfo info;
  if (g_host.files->info(join(dir, part), info) == host::FileError::None) return part;
  std::vector<host::DirEntry> entries;
  if (g_host.files->list(dir, entries) != host::FileError::None) return part;
  for (const host::DirEntry& e : entries)
    if (same_dos_name(e.name, part)) return e.name;
  if (part.find('~') != std::string::npos) {
    std::vector<DosEntry> shown;
    dos_entries_of(dir, shown);
    for (const DosEntry& e : shown)
      if (same_dos_name(e.dos_name, part)) return e.host_name;
  }
  return part;
}

// Splits a path into its parts, "." dropped and ".." taking one back.
// False when ".." would climb above the start. In a DOS name "\" separates
// too, and points at the end of a part end it ("DATA." is DATA, with no
// extension); a host path is split at "/" only.
bool add_parts(Parts& parts, std::string_view path, bool dos_name = true) {
  std::string cur;
  auto end_part = [&]() {
    if (dos_name && cur != "." && cur != "..") {
      const size_t last = cur.find_last_not_of('.');
      if (last != std::string::npos) cur.erase(last + 1);
    }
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
    if (c == '/' || (dos_name && c == '\\')) {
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
    add_parts(g_drives.current[2], start, false);
  } else if (start.size() > root.size() && start.compare(0, root.size(), root) == 0 &&
             start[root.size()] == '/') {
    add_parts(g_drives.current[2], std::string_view(start).substr(root.size()), false);
  }
  g_start = g_drives;
}

void dos_names_reset() { g_drives = g_start; }

DosName locate_dos_name(std::string_view name) {
  DosName r;
  if (const size_t end = name.find('\0'); end != std::string_view::npos) name = name.substr(0, end);
  r.drive = g_drives.current_drive;
  if (name.size() >= 2 && name[1] == ':') {
    const char letter = fold(name[0]);
    if (letter < 'A' || letter > 'Z') return DosName{dos_error::INVALID_DRIVE, 0, {}, {}};
    r.drive = unsigned(letter - 'A');
    name.remove_prefix(2);
  }
  if (!drive_exists(r.drive)) return DosName{dos_error::INVALID_DRIVE, r.drive, {}, {}};
  // A wildcard names nothing: no file in the last part, no path before it.
  if (const size_t wild = name.find_first_of("*?"); wild != std::string_view::npos) {
    const bool last = name.find_first_of("\\/", wild) == std::string_view::npos;
    return DosName{last ? dos_error::FILE_NOT_FOUND : dos_error::PATH_NOT_FOUND, r.drive, {}, {}};
  }
  const bool absolute = !name.empty() && (name[0] == '\\' || name[0] == '/');
  if (!absolute) r.parts = g_drives.current[r.drive];
  if (!add_parts(r.parts, name)) return DosName{dos_error::PATH_NOT_FOUND, r.drive, {}, {}};
  std::string path = g_drives.roots[r.drive];
  for (size_t i = 0; i < r.parts.size(); ++i) {
    r.parts[i] = match_part(path, r.parts[i]);
    path = join(path, r.parts[i]);
    if (i + 1 < r.parts.size()) {
      host::FileInfo info;
      if (g_host.files->info(path, info) != host::FileError::None || !info.directory)
        return DosName{dos_error::PATH_NOT_FOUND, r.drive, {}, {}};
    }
  }
  // A link on the way must not lead out of a drive that has its own root.
  const std::string& root = g_drives.roots[r.drive];
  if (root != "/" && !g_host.files->within(root, path))
    return DosName{dos_error::ACCESS_DENIED, r.drive, {}, {}};
  r.path = std::move(path);
  return r;
}

ResolvedName resolve_dos_name(std::string_view name) {
  DosName n = locate_dos_name(name);
  return ResolvedName{n.error, std::move(n.path)};
}

bool drive_exists(unsigned drive) { return drive < DRIVES && !g_drives.roots[drive].empty(); }
unsigned current_drive() { return g_drives.current_drive; }
void set_current_drive(unsigned drive) { g_drives.current_drive = drive; }
const std::vector<std::string>& drive_directory(unsigned drive) { return g_drives.current[drive]; }
void set_drive_directory(unsigned drive, std::vector<std::string> parts) {
  g_drives.current[drive] = std::move(parts);
}

std::string host_path_of(unsigned drive, const std::vector<std::string>& parts) {
  std::string path = g_drives.roots[drive];
  for (const std::string& p : parts) path = join(path, p);
  return path;
}

host::FileError dos_entries_of(const std::string& directory, std::vector<DosEntry>& out) {
  std::vector<host::DirEntry> entries;
  out.clear();
  if (host::FileError e = g_host.files->list(directory, entries); e != host::FileError::None) return e;
  std::vector<std::string> names;
  names.reserve(entries.size());
  for (host::DirEntry& e : entries) names.push_back(std::move(e.name));
  std::vector<std::string> shown = dos_names_of(names);
  out.resize(names.size());
  for (size_t i = 0; i < names.size(); ++i)
    out[i] = DosEntry{std::move(names[i]), std::move(shown[i]), entries[i].info};
  return host::FileError::None;
}

uint8_t dos_attributes_of(const std::string& host_name, const host::FileInfo& info) {
  uint8_t a = info.read_only ? attribute::READ_ONLY : 0;
  if (!host_name.empty() && host_name[0] == '.' && host_name != "." && host_name != "..")
    a |= attribute::HIDDEN;
  return a | (info.directory ? attribute::DIRECTORY : attribute::ARCHIVE);
}

bool holds_current_directory(const std::string& path) {
  for (unsigned d = 0; d < DRIVES; ++d) {
    if (!drive_exists(d)) continue;
    const std::string cur = host_path_of(d, g_drives.current[d]);
    if (cur == path || (cur.size() > path.size() && cur.compare(0, path.size(), path) == 0 &&
                        (cur[path.size()] == '/' || path.back() == '/')))
      return true;
  }
  return false;
}

std::string dos_directory_text(unsigned drive) {
  std::string text, dir = g_drives.roots[drive];
  for (const std::string& part : g_drives.current[drive]) {
    std::string shown = part;
    if (!fits_dos_name(part)) {
      std::vector<DosEntry> entries;
      dos_entries_of(dir, entries);
      for (const DosEntry& e : entries)
        if (e.host_name == part) shown = e.dos_name;
    }
    if (!text.empty()) text += '\\';
    text += shown;
    dir = join(dir, part);
  }
  return text;
}

}  // namespace kry
