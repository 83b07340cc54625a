// Linux system calls behind the host-files interface.
#include "host/linux_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace kry::host {

// Turns each host-file request into Linux system calls and a failing call's errno into a
// FileError. file_error_of is the plain mapping; LinuxFiles::failed adds a message on standard
// error for the values that map to DeviceFailure or Other, and is handed errno straight after the
// failing call, before anything else can change it. Writes to descriptor 1 go to the shared
// StandardOutput instead of the system, and that buffer is flushed before anything goes to
// descriptor 2, which keeps the two streams in order.
FileError file_error_of(int e) {
  switch (e) {
    case 0: return FileError::None;
    case ENOENT: return FileError::NotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return FileError::NoSuchDirectory;
    case EMFILE:
    case ENFILE: return FileError::TooManyOpen;
    case EACCES:
    case EPERM:
    case EBUSY:
    case EISDIR:
    case ETXTBSY: return FileError::Denied;
    case EBADF: return FileError::BadHandle;
    case EEXIST: return FileError::Exists;
    case ENOTEMPTY: return FileError::NotEmpty;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return FileError::NoSpace;
    case EROFS: return FileError::ReadOnlyFileSystem;
    case EIO: return FileError::DeviceFailure;
    case EXDEV: return FileError::CrossDevice;
    default: return FileError::Other;
  }
}

namespace {

FileInfo info_of(const struct stat& st) {
  FileInfo i;
  i.directory = S_ISDIR(st.st_mode);
  // Read-only means that nobody may write: mode 0444 or 0555 counts, 0644 does not.
  i.read_only = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  i.size = uint64_t(st.st_size);
  // Seconds since 1970 on the local clock, as DOS stamps files.
  tm local;
  const time_t t = st.st_mtime;
  // The offset is the one in force at the file's own time, so summer and winter stamps differ: two
  // hours ahead of UTC adds 7200. If the conversion fails the stamp stays in UTC.
  i.modified = int64_t(t) + (::localtime_r(&t, &local) ? int64_t(local.tm_gmtoff) : 0);
  return i;
}

}  // namespace

// The FileError of a failed call; a failure the DOS services can only call
// a device fault also goes to standard error with the host's own reason, so
// that whoever runs the program learns what happened.
FileError LinuxFiles::failed(int err, const std::string& what) {
  const FileError e = file_error_of(err);
  if (e == FileError::DeviceFailure || e == FileError::Other) {
    // Output still in the buffer was produced earlier, so it must appear before the message.
    out_.flush();
    std::fprintf(stderr, "kry: %s: %s\n", what.c_str(), std::strerror(err));
  }
  return e;
}

FileError LinuxFiles::open(const std::string& path, Access access, bool create, int& fd) {
  int flags = O_CLOEXEC;
  flags |= access == Access::Read ? O_RDONLY : access == Access::Write ? O_WRONLY : O_RDWR;
  // With create, a file that already exists is emptied, not refused.
  if (create) flags |= O_CREAT | O_TRUNC;
  do fd = ::open(path.c_str(), flags, 0666);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return failed(errno, "opening " + path);
  struct stat st;
  // Linux lets a directory be opened for reading, so it has to be caught here; opening one for
  // writing fails with EISDIR, which gives Denied as well.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    fd = -1;
    return FileError::Denied;
  }
  return FileError::None;
}

FileError LinuxFiles::read(int fd, uint8_t* buf, size_t n, size_t& got) {
  got = 0;
  while (got < n) {
    ssize_t r = ::read(fd, buf + got, n - got);
    if (r < 0 && errno == EINTR) continue;
    // A failure after some bytes arrived is passed off as a short read, so that those bytes are
    // not lost to the caller.
    if (r < 0) return got ? FileError::None : failed(errno, "reading a file");
    // End of file is no error: the caller sees None with got below n, or 0.
    if (r == 0) break;
    got += size_t(r);
    // A terminal or pipe gives what it has; only a file is read to the count.
    if (fd <= 2) break;
  }
  return FileError::None;
}

FileError LinuxFiles::write(int fd, const uint8_t* buf, size_t n, size_t& written) {
  written = 0;
  if (fd == 1) {
    out_.write(buf, n);
    // On failure written stays 0, however much of the buffer went out.
    if (out_.failed()) return FileError::DeviceFailure;
    written = n;
    return FileError::None;
  }
  if (fd == 2) out_.flush();
  // The system may take only part of the bytes, so the rest is offered again; after an error,
  // written tells how many were accepted.
  while (written < n) {
    ssize_t w = ::write(fd, buf + written, n - written);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) return failed(errno, "writing a file");
    if (w == 0) return FileError::NoSpace;
    written += size_t(w);
  }
  return FileError::None;
}

FileError LinuxFiles::seek(int fd, int64_t offset, int whence, uint64_t& position) {
  // 0 counts from the start, 1 from the current position, and any other value from the end.
  const int w = whence == 0 ? SEEK_SET : whence == 1 ? SEEK_CUR : SEEK_END;
  off_t r = ::lseek(fd, off_t(offset), w);
  if (r < 0) return failed(errno, "moving in a file");
  position = uint64_t(r);
  return FileError::None;
}

FileError LinuxFiles::close(int fd) { return ::close(fd) == 0 ? FileError::None : failed(errno, "closing a file"); }

FileError LinuxFiles::resize(int fd, uint64_t size) {
  // Works both ways: a shorter size cuts the file, a longer one adds zero bytes; the file position
  // does not move.
  return ::ftruncate(fd, off_t(size)) == 0 ? FileError::None : failed(errno, "resizing a file");
}

bool LinuxFiles::input_waiting(int fd) {
  struct stat st;
  // poll() reports a regular file as ready even at its end, so for files the position is compared
  // with the size instead.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    off_t pos = ::lseek(fd, 0, SEEK_CUR);
    return pos >= 0 && pos < st.st_size;
  }
  pollfd p{fd, POLLIN, 0};
  // The zero timeout makes this a look without waiting.
  return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}

FileError LinuxFiles::info(const std::string& path, FileInfo& out) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return failed(errno, path);
  out = info_of(st);
  return FileError::None;
}

FileError LinuxFiles::list(const std::string& directory, std::vector<DirEntry>& out) {
  out.clear();
  DIR* d = ::opendir(directory.c_str());
  if (!d) return failed(errno, directory);
  while (dirent* e = ::readdir(d)) {
    DirEntry entry;
    entry.name = e->d_name;
    if (entry.name == "." || entry.name == "..") continue;
    struct stat st;
    std::string full = directory;
    // Avoids a doubled slash: "/" and "tmp" give "/tmp", while "/home" and "a" give "/home/a".
    if (full.empty() || full.back() != '/') full += '/';
    full += entry.name;
    // An entry that cannot be examined, such as a link leading nowhere, is still listed, with its
    // info left at the defaults.
    if (::stat(full.c_str(), &st) == 0) entry.info = info_of(st);
    out.push_back(std::move(entry));
  }
  ::closedir(d);
  return FileError::None;
}

FileError LinuxFiles::remove(const std::string& path) {
  return ::unlink(path.c_str()) == 0 ? FileError::None : failed(errno, "deleting " + path);
}

FileError LinuxFiles::rename(const std::string& from, const std::string& to) {
  // The target must not exist: a rename never replaces a file.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    return FileError::None;
  // Only these two errors mean that the no-replace form is unsupported; any other ends here, an
  // existing target as EEXIST, which becomes Exists.
  if (errno != EINVAL && errno != ENOSYS) return failed(errno, "renaming " + from);
  // A file system without the no-replace form.
  struct stat st;
  // lstat does not follow links, so a target that is a dangling link also counts as existing;
  // rename would replace it.
  if (::lstat(to.c_str(), &st) == 0) return FileError::Exists;
  return ::rename(from.c_str(), to.c_str()) == 0 ? FileError::None : failed(errno, "renaming " + from);
}

FileError LinuxFiles::make_directory(const std::string& path) {
  return ::mkdir(path.c_str(), 0777) == 0 ? FileError::None : failed(errno, "making " + path);
}

FileError LinuxFiles::remove_directory(const std::string& path) {
  return ::rmdir(path.c_str()) == 0 ? FileError::None : failed(errno, "removing " + path);
}

FileError LinuxFiles::set_read_only(const std::string& path, bool read_only) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return failed(errno, path);
  // Keeps the permission bits and drops the file type, which chmod does not take.
  mode_t m = st.st_mode & 07777;
  if (read_only) {
    m &= mode_t(~(S_IWUSR | S_IWGRP | S_IWOTH));
  } else {
    // Only the owner's write bit comes back: 0664 made read-only is 0444, and then becomes 0644.
    m |= S_IWUSR;
  }
  return ::chmod(path.c_str(), m) == 0 ? FileError::None : failed(errno, "protecting " + path);
}

// Compares fully resolved paths, so that links and ".." cannot make a path look inside when it is
// not. Whatever cannot be resolved counts as outside.
bool LinuxFiles::within(const std::string& directory, const std::string& path) {
  char buf[PATH_MAX];
  if (!::realpath(directory.c_str(), buf)) return false;
  const std::string base = buf;
  std::string target;
  if (::realpath(path.c_str(), buf)) {
    target = buf;
  } else {
    // Nothing there yet: its directory decides. A link there that leads
    // nowhere (it would create its target wherever it points) is outside.
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0) return false;
    const size_t slash = path.find_last_of('/');
    // A slash at position 0 means the parent is the root: "/new" would otherwise give an empty
    // parent.
    const std::string parent = slash == 0 ? "/" : path.substr(0, slash);
    if (slash == std::string::npos || !::realpath(parent.c_str(), buf)) return false;
    target = buf;
  }
  // The character after the base must be a slash, or "/home/ab" would pass as inside "/home/a".
  // The root is handled apart because it already ends in its slash.
  return base == "/" || target == base ||
         (target.size() > base.size() && target.compare(0, base.size(), base) == 0 &&
          target[base.size()] == '/');
}

std::string LinuxFiles::start_directory() {
  char buf[4096];
  // Falls back to the root when the current directory is gone or its path is too long for the
  // buffer.
  return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string("/");
}

}  // namespace kry::host
