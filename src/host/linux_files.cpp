// Name resolution with case-insensitive matching, and whole-file reads.
#include "host/linux_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace kry {
namespace {

bool exists(const std::string& p) {
  struct stat st;
  return ::lstat(p.c_str(), &st) == 0;
}

bool same_ignoring_case(const std::string& a, const char* b) {
  size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(uint8_t(a[i])) != std::tolower(uint8_t(b[i]))) return false;
  return true;
}

// The existing entry of dir whose name matches part, or part itself.
std::string match_part(const std::string& dir, const std::string& part) {
  std::string exact = dir == "/" ? "/" + part : dir + "/" + part;
  if (exists(exact)) return part;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return part;
  std::string found = part;
  while (dirent* e = ::readdir(d)) {
    if (same_ignoring_case(part, e->d_name)) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

std::string drive_root(char letter) {
  char var[] = "KRY_DRIVE_X";
  var[10] = char(std::toupper(uint8_t(letter)));
  if (const char* v = std::getenv(var); v && *v) return v;
  if (std::toupper(uint8_t(letter)) == 'C') return "/";
  return "";
}

}  // namespace

int dos_error_for_errno(int e) {
  switch (e) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return 5;
    case EBADF: return 6;
    default: return 5;
  }
}

HostPath host_resolve(const std::string& dos_name) {
  std::string name = dos_name;
  std::string root;
  bool absolute = false;
  if (name.size() >= 2 && name[1] == ':') {
    root = drive_root(name[0]);
    if (root.empty()) return {15, ""};
    name = name.substr(2);
    absolute = true;
  } else {
    root = drive_root('C');
  }
  if (!name.empty() && (name[0] == '\\' || name[0] == '/')) absolute = true;
  // A mapped drive confines every name to its directory.
  const bool confined = root != "/";
  std::vector<std::string> parts;
  std::string base;
  if (absolute || confined) {
    base = root;
  } else {
    char cwd[4096];
    base = ::getcwd(cwd, sizeof cwd) ? cwd : ".";
  }
  std::string cur;
  for (char c : name + "/") {
    if (c == '\\' || c == '/') {
      if (cur == "..") {
        if (!parts.empty()) parts.pop_back();
        else if (!confined && !absolute) parts.push_back("..");
      } else if (!cur.empty() && cur != ".") {
        parts.push_back(cur);
      }
      cur.clear();
    } else {
      cur += c;
    }
  }
  std::string path = base;
  for (const std::string& part : parts) {
    std::string m = part == ".." ? part : match_part(path, part);
    path = path == "/" ? "/" + m : path + "/" + m;
  }
  return {0, path};
}

int host_read_file(const std::string& path, std::vector<uint8_t>& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return dos_error_for_errno(errno);
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return 5;
  }
  out.clear();
  uint8_t buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = dos_error_for_errno(errno);
      ::close(fd);
      return e;
    }
    if (n == 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  ::close(fd);
  return 0;
}

}  // namespace kry
