// The handle table and the services on it.
#include "pc/dos/dos_files.h"

#include <vector>

#include "pc/dos/dos_errors.h"
#include "pc/dos/dos_names.h"
#include "pc/host_link.h"
#include "pc/memory.h"

namespace kry {
namespace {

struct Handle {
  bool open = false;
  int fd = -1;            // the host descriptor
  bool writable = false;
  bool readable = false;
};

struct FileServices {
  std::array<Handle, DOS_HANDLES> handles{};
  CriticalErrorHandler critical = nullptr;
};
FileServices g_files;

void open_standard_handles() {
  g_files.handles = {};
  g_files.handles[0] = Handle{true, 0, false, true};
  g_files.handles[1] = Handle{true, 1, true, false};
  g_files.handles[2] = Handle{true, 2, true, false};
}

// The DOS error for a host failure; a device failure first goes to the
// critical-error handler.
uint16_t failure(host::FileError e) {
  using host::FileError;
  switch (e) {
    case FileError::None: return dos_error::NONE;
    case FileError::NotFound: return dos_error::FILE_NOT_FOUND;
    case FileError::NoSuchDirectory: return dos_error::PATH_NOT_FOUND;
    case FileError::TooManyOpen: return dos_error::TOO_MANY_OPEN;
    case FileError::BadHandle: return dos_error::INVALID_HANDLE;
    case FileError::Denied:
    case FileError::Exists:
    case FileError::NotEmpty: return dos_error::ACCESS_DENIED;
    case FileError::ReadOnlyFileSystem:
    case FileError::NoSpace:
    case FileError::DeviceFailure:
    case FileError::Other: break;
  }
  const uint8_t code = e == FileError::ReadOnlyFileSystem ? critical::WRITE_PROTECTED
                       : e == FileError::Other            ? critical::GENERAL_FAILURE
                                                          : critical::WRITE_FAULT;
  if (g_files.critical) g_files.critical(code, 0x00);
  return dos_error::FAIL_ON_CRITICAL;
}

Handle* handle_at(uint16_t h) {
  if (h >= DOS_HANDLES || !g_files.handles[h].open) return nullptr;
  return &g_files.handles[h];
}

DosResult open_file(std::string_view name, host::Access access, bool create) {
  ResolvedName r = dos_resolve(name);
  if (r.error) return DosResult{r.error, 0};
  unsigned h = 5;
  while (h < DOS_HANDLES && g_files.handles[h].open) ++h;
  if (h == DOS_HANDLES) return DosResult{dos_error::TOO_MANY_OPEN, 0};
  int fd;
  if (host::FileError e = g_host.files->open(r.path, access, create, fd); e != host::FileError::None)
    return DosResult{failure(e), 0};
  g_files.handles[h] = Handle{true, fd, access != host::Access::Read, access != host::Access::Write};
  return DosResult{0, h};
}

}  // namespace

void dos_files_init(const DriveRoots& roots) {
  dos_names_init(roots);
  open_standard_handles();
}

void dos_files_reset() {
  for (unsigned h = 5; h < DOS_HANDLES; ++h)
    if (g_files.handles[h].open && g_host.files) g_host.files->close(g_files.handles[h].fd);
  g_files = FileServices{};
  open_standard_handles();
}

void dos_set_critical_error_handler(CriticalErrorHandler handler) { g_files.critical = handler; }

ResolvedName dos_resolve(std::string_view name) { return resolve_dos_name(name); }

DosResult dos_create(std::string_view name, uint8_t) {
  return open_file(name, host::Access::ReadWrite, true);
}

DosResult dos_open(std::string_view name, uint8_t mode) {
  switch (mode & 7) {
    case 0: return open_file(name, host::Access::Read, false);
    case 1: return open_file(name, host::Access::Write, false);
    case 2: return open_file(name, host::Access::ReadWrite, false);
    default: return DosResult{dos_error::INVALID_ACCESS, 0};
  }
}

DosResult dos_close(uint16_t h) {
  Handle* f = handle_at(h);
  if (!f) return DosResult{dos_error::INVALID_HANDLE, 0};
  const int fd = f->fd;
  *f = Handle{};
  if (fd > 2) {
    if (host::FileError e = g_host.files->close(fd); e != host::FileError::None)
      return DosResult{failure(e), 0};
  }
  return DosResult{0, 0};
}

DosResult dos_read_bytes(uint16_t h, uint8_t* buf, size_t count) {
  Handle* f = handle_at(h);
  if (!f) return DosResult{dos_error::INVALID_HANDLE, 0};
  if (!f->readable) return DosResult{dos_error::ACCESS_DENIED, 0};
  size_t got = 0;
  if (host::FileError e = g_host.files->read(f->fd, buf, count, got); e != host::FileError::None)
    return DosResult{failure(e), 0};
  return DosResult{0, uint32_t(got)};
}

DosResult dos_write_bytes(uint16_t h, const uint8_t* buf, size_t count) {
  Handle* f = handle_at(h);
  if (!f) return DosResult{dos_error::INVALID_HANDLE, 0};
  if (!f->writable) return DosResult{dos_error::ACCESS_DENIED, 0};
  size_t put = 0;
  if (host::FileError e = g_host.files->write(f->fd, buf, count, put); e != host::FileError::None) {
    // A full disk is a short write, as DOS reports it.
    if (e == host::FileError::NoSpace) return DosResult{0, uint32_t(put)};
    return DosResult{failure(e), 0};
  }
  return DosResult{0, uint32_t(put)};
}

DosResult dos_read(uint16_t h, uint32_t phys, uint16_t count) {
  uint8_t buf[65536];
  DosResult r = dos_read_bytes(h, buf, count);
  if (!r.failed()) poke_block(phys, buf, r.value);
  return r;
}

DosResult dos_write(uint16_t h, uint32_t phys, uint16_t count) {
  uint8_t buf[65536];
  copy_from_memory(phys, buf, count);
  return dos_write_bytes(h, buf, count);
}

DosResult dos_seek(uint16_t h, uint8_t whence, int32_t offset) {
  Handle* f = handle_at(h);
  if (!f) return DosResult{dos_error::INVALID_HANDLE, 0};
  if (whence > 2) return DosResult{dos_error::INVALID_FUNCTION, 0};
  uint64_t pos = 0;
  if (host::FileError e = g_host.files->seek(f->fd, offset, whence, pos); e != host::FileError::None)
    return DosResult{failure(e), 0};
  return DosResult{0, uint32_t(pos)};
}

// Services the handle table does not offer yet.
DosResult dos_delete(std::string_view) { return DosResult{dos_error::INVALID_FUNCTION, 0}; }
DosResult dos_rename(std::string_view, std::string_view) {
  return DosResult{dos_error::INVALID_FUNCTION, 0};
}
DosResult dos_get_attributes(std::string_view) { return DosResult{dos_error::INVALID_FUNCTION, 0}; }
DosResult dos_set_attributes(std::string_view, uint8_t) {
  return DosResult{dos_error::INVALID_FUNCTION, 0};
}
DosResult dos_input_status(uint16_t h) {
  Handle* f = handle_at(h);
  if (!f) return DosResult{dos_error::INVALID_HANDLE, 0};
  return DosResult{0, g_host.files->input_waiting(f->fd) ? 0xFFu : 0u};
}
DosResult dos_make_directory(std::string_view) { return DosResult{dos_error::INVALID_FUNCTION, 0}; }
DosResult dos_remove_directory(std::string_view) { return DosResult{dos_error::INVALID_FUNCTION, 0}; }
DosResult dos_change_directory(std::string_view) { return DosResult{dos_error::INVALID_FUNCTION, 0}; }
DosResult dos_current_directory(uint8_t, std::string&) {
  return DosResult{dos_error::INVALID_FUNCTION, 0};
}
uint8_t dos_current_drive() { return 2; }
uint8_t dos_select_drive(uint8_t) { return DRIVES; }
void dos_set_transfer_address(uint32_t) {}
DosResult dos_find_first(std::string_view, uint8_t) { return DosResult{dos_error::NO_MORE_FILES, 0}; }
DosResult dos_find_next() { return DosResult{dos_error::NO_MORE_FILES, 0}; }
void dos_disk_reset() {}
DosResult dos_exec(std::string_view, std::string_view) { return DosResult{dos_error::INVALID_FUNCTION, 0}; }

}  // namespace kry
