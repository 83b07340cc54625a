// The handle table and the services on it, the services on files by name
// (delete, rename, attributes), the auxiliary and printer sinks, and the one
// table that sorts host errors into DOS errors and critical errors.
#include "pc/dos/dos_files.h"

#include "pc/dos/dos_directories.h"
#include "pc/dos/dos_errors.h"
#include "pc/dos/dos_names.h"
#include "pc/host_link.h"
#include "pc/memory.h"

namespace kry {

namespace {

using host::FileError;

// What stands behind a handle.
enum class Device : uint8_t { File, Console, Aux, Printer };

struct Handle {
  bool open = false;
  Device device = Device::File;
  int fd = -1;  // the host descriptor (the console's; a file's)
  bool readable = false;
  bool writable = false;
};

struct FileServices {
  std::array<Handle, DOS_HANDLES> handles{};
  CriticalErrorHandler critical = nullptr;
};
FileServices g_files;

// The host files behind the auxiliary device and the printer (-1: none).
// Wiring, as the drive roots are: a reset keeps them.
struct DeviceSinks {
  int aux = -1;
  int printer = -1;
};
DeviceSinks g_sinks;

int& sink_of(Device d) { return d == Device::Aux ? g_sinks.aux : g_sinks.printer; }

void open_standard_handles() {
  g_files.handles = {};
  g_files.handles[0] = Handle{true, Device::Console, 0, true, false};
  g_files.handles[1] = Handle{true, Device::Console, 1, false, true};
  g_files.handles[2] = Handle{true, Device::Console, 2, false, true};
  g_files.handles[3] = Handle{true, Device::Aux, -1, true, true};
  g_files.handles[4] = Handle{true, Device::Printer, -1, true, true};
}

// How each host failure reads in DOS: the code for a file service and for
// a directory service, or the critical error that a device failure raises
// (NO_CRITICAL when it is none).
constexpr int NO_CRITICAL = -1;
struct ErrorRule {
  FileError host;
  uint16_t file;
  uint16_t directory;
  int critical;
};
using namespace dos_error;
constexpr ErrorRule ERROR_RULES[] = {
    {FileError::None, NONE, NONE, NO_CRITICAL},
    {FileError::NotFound, FILE_NOT_FOUND, PATH_NOT_FOUND, NO_CRITICAL},
    {FileError::NoSuchDirectory, PATH_NOT_FOUND, PATH_NOT_FOUND, NO_CRITICAL},
    {FileError::TooManyOpen, TOO_MANY_OPEN, TOO_MANY_OPEN, NO_CRITICAL},
    {FileError::Denied, ACCESS_DENIED, ACCESS_DENIED, NO_CRITICAL},
    {FileError::BadHandle, INVALID_HANDLE, INVALID_HANDLE, NO_CRITICAL},
    {FileError::Exists, ACCESS_DENIED, ACCESS_DENIED, NO_CRITICAL},
    {FileError::NotEmpty, ACCESS_DENIED, ACCESS_DENIED, NO_CRITICAL},
    // A full disk: a write is short (the write service counts it); a new
    // entry is refused, as DOS refuses one when the disk or directory is full.
    {FileError::NoSpace, ACCESS_DENIED, ACCESS_DENIED, NO_CRITICAL},
    {FileError::ReadOnlyFileSystem, FAIL_ON_CRITICAL, FAIL_ON_CRITICAL, critical::WRITE_PROTECTED},
    // The fault's code (read or write) follows the operation.
    {FileError::DeviceFailure, FAIL_ON_CRITICAL, FAIL_ON_CRITICAL, critical::READ_FAULT},
    {FileError::Other, FAIL_ON_CRITICAL, FAIL_ON_CRITICAL, critical::GENERAL_FAILURE},
    {FileError::CrossDevice, NOT_SAME_DEVICE, NOT_SAME_DEVICE, NO_CRITICAL},
};
constexpr bool rules_in_order() {
  for (size_t i = 0; i < std::size(ERROR_RULES); ++i)
    if (size_t(ERROR_RULES[i].host) != i) return false;
  return true;
}
static_assert(rules_in_order(), "one rule per FileError, in the enum's order");

Handle* handle_at(uint16_t h) {
  if (h >= DOS_HANDLES || !g_files.handles[h].open) return nullptr;
  return &g_files.handles[h];
}

DosResult fail(uint16_t error) { return DosResult{error, 0}; }
DosResult fail(FileError e, HostOp op) { return DosResult{dos_error_of(e, op), 0}; }
constexpr DosResult OK{0, 0};

// DOS keeps the read-only attribute itself: a file that nobody may write on
// the host is refused for writing, truncating, deleting and renaming, even
// when the process could write it anyway (running as root).
bool read_only_file(const std::string& path) {
  host::FileInfo info;
  return g_host.files->info(path, info) == FileError::None && !info.directory && info.read_only;
}

DosResult open_file(std::string_view name, host::Access access, bool create) {
  ResolvedName r = dos_resolve(name);
  if (r.error) return fail(r.error);
  if (access != host::Access::Read && read_only_file(r.path)) return fail(ACCESS_DENIED);
  unsigned h = 5;
  while (h < DOS_HANDLES && g_files.handles[h].open) ++h;
  if (h == DOS_HANDLES) return fail(TOO_MANY_OPEN);
  int fd;
  if (FileError e = g_host.files->open(r.path, access, create, fd); e != FileError::None)
    return fail(e, HostOp::File);
  g_files.handles[h] =
      Handle{true, Device::File, fd, access != host::Access::Write, access != host::Access::Read};
  return DosResult{0, h};
}

// Output to the auxiliary device or the printer: never dropped. With no
// sink, or a sink the host will not write, the device fails as one that is
// not ready, or has a write fault, would.
DosResult device_write(Device d, const uint8_t* buf, size_t count) {
  const int fd = sink_of(d);
  if (fd < 0) {
    raise_critical_error(critical::NOT_READY, critical::AH_NOT_A_DISK | critical::AH_WRITE);
    return fail(FAIL_ON_CRITICAL);
  }
  size_t put = 0;
  FileError e = g_host.files->write(fd, buf, count, put);
  if (e == FileError::None && put != count) e = FileError::NoSpace;
  if (e != FileError::None) return fail(e, HostOp::WriteDevice);
  return DosResult{0, uint32_t(put)};
}

}  // namespace

uint16_t dos_error_of(FileError e, HostOp op) {
  const ErrorRule& rule = ERROR_RULES[size_t(e)];
  if (op == HostOp::ReadDevice || op == HostOp::WriteDevice) {
    // A character device that fails has a fault, whatever the host says.
    if (e == FileError::None || e == FileError::BadHandle) return rule.file;
    const bool writing = op == HostOp::WriteDevice;
    raise_critical_error(writing ? critical::WRITE_FAULT : critical::READ_FAULT,
                         uint8_t(critical::AH_NOT_A_DISK | (writing ? critical::AH_WRITE : 0)));
    return FAIL_ON_CRITICAL;
  }
  if (rule.critical != NO_CRITICAL) {
    const bool writing = op == HostOp::WriteHandle || e == FileError::ReadOnlyFileSystem;
    uint8_t code = uint8_t(rule.critical);
    if (e == FileError::DeviceFailure && writing) code = critical::WRITE_FAULT;
    const bool handle = op == HostOp::ReadHandle || op == HostOp::WriteHandle;
    raise_critical_error(code, uint8_t((writing ? critical::AH_WRITE : 0) |
                                       (handle ? critical::AH_DATA_AREA : critical::AH_DIRECTORY_AREA)));
  }
  return op == HostOp::Directory ? rule.directory : rule.file;
}

void raise_critical_error(uint8_t code, uint8_t ah) {
  if (g_files.critical) g_files.critical(code, ah);
}

void dos_files_init(const DriveRoots& roots) {
  dos_names_init(roots);
  dos_files_reset();
}

void dos_files_reset() {
  for (unsigned h = 5; h < DOS_HANDLES; ++h)
    if (g_files.handles[h].open && g_host.files) g_host.files->close(g_files.handles[h].fd);
  g_files = FileServices{};
  open_standard_handles();
  dos_names_reset();
  dos_directories_reset();
}

bool dos_set_device_sink(uint16_t handle, const std::string& host_path) {
  if (handle != 3 && handle != 4) return false;
  int& sink = sink_of(handle == 3 ? Device::Aux : Device::Printer);
  if (sink >= 0) g_host.files->close(sink);
  sink = -1;
  if (host_path.empty()) return true;
  int fd;
  FileError e = g_host.files->open(host_path, host::Access::Write, false, fd);
  if (e == FileError::NotFound) e = g_host.files->open(host_path, host::Access::Write, true, fd);
  if (e != FileError::None) return false;
  uint64_t end;
  g_host.files->seek(fd, 0, 2, end);  // a device or pipe has no end: fine
  sink = fd;
  return true;
}

void dos_set_critical_error_handler(CriticalErrorHandler handler) { g_files.critical = handler; }

ResolvedName dos_resolve(std::string_view name) { return resolve_dos_name(name); }

DosResult dos_create(std::string_view name, uint8_t attributes) {
  if (attributes & (attribute::VOLUME | attribute::DIRECTORY)) return fail(ACCESS_DENIED);
  DosResult r = open_file(name, host::Access::ReadWrite, true);
  if (r.failed() || !(attributes & attribute::READ_ONLY)) return r;
  if (FileError e = g_host.files->set_read_only(dos_resolve(name).path, true); e != FileError::None) {
    dos_close(uint16_t(r.value));
    return fail(e, HostOp::File);
  }
  return r;
}

DosResult dos_open(std::string_view name, uint8_t mode) {
  if ((mode & 0x08) || ((mode >> 4) & 7) > 4) return fail(INVALID_ACCESS);
  switch (mode & 7) {
    case 0: return open_file(name, host::Access::Read, false);
    case 1: return open_file(name, host::Access::Write, false);
    case 2: return open_file(name, host::Access::ReadWrite, false);
    default: return fail(INVALID_ACCESS);
  }
}

DosResult dos_close(uint16_t h) {
  Handle* f = handle_at(h);
  if (!f) return fail(INVALID_HANDLE);
  const Handle was = *f;
  *f = Handle{};
  if (was.device == Device::File) {
    if (FileError e = g_host.files->close(was.fd); e != FileError::None)
      return fail(e, HostOp::WriteHandle);
  }
  return OK;
}

DosResult dos_read_bytes(uint16_t h, uint8_t* buf, size_t count) {
  Handle* f = handle_at(h);
  if (!f) return fail(INVALID_HANDLE);
  if (!f->readable) return fail(ACCESS_DENIED);
  // The printer and the auxiliary device have no input.
  if (f->device == Device::Aux || f->device == Device::Printer) return OK;
  size_t got = 0;
  if (FileError e = g_host.files->read(f->fd, buf, count, got); e != FileError::None)
    return fail(e, f->device == Device::Console ? HostOp::ReadDevice : HostOp::ReadHandle);
  return DosResult{0, uint32_t(got)};
}

DosResult dos_write_bytes(uint16_t h, const uint8_t* buf, size_t count) {
  Handle* f = handle_at(h);
  if (!f) return fail(INVALID_HANDLE);
  if (!f->writable) return fail(ACCESS_DENIED);
  if (f->device == Device::Aux || f->device == Device::Printer)
    return device_write(f->device, buf, count);
  // Writing nothing to a file cuts it (or extends it) at the position.
  if (count == 0 && f->device == Device::File) {
    uint64_t pos;
    FileError e = g_host.files->seek(f->fd, 0, 1, pos);
    if (e == FileError::None) e = g_host.files->resize(f->fd, pos);
    return e == FileError::None ? OK : fail(e, HostOp::WriteHandle);
  }
  size_t put = 0;
  if (FileError e = g_host.files->write(f->fd, buf, count, put); e != FileError::None) {
    // A full disk is a short write, as DOS reports it.
    if (e == FileError::NoSpace) return DosResult{0, uint32_t(put)};
    return fail(e, f->device == Device::Console ? HostOp::WriteDevice : HostOp::WriteHandle);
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
  if (!f) return fail(INVALID_HANDLE);
  if (whence > 2) return fail(INVALID_FUNCTION);
  if (f->device != Device::File) return OK;
  // DOS positions are 32-bit counts: from the start the offset is unsigned,
  // and a position before the start wraps.
  int64_t target = int64_t(uint32_t(offset));
  uint64_t pos = 0;
  if (whence != 0) {
    if (FileError e = g_host.files->seek(f->fd, 0, whence, pos); e != FileError::None)
      return fail(e, HostOp::ReadHandle);
    target = int64_t(uint32_t(pos + uint64_t(int64_t(offset))));
  }
  if (FileError e = g_host.files->seek(f->fd, target, 0, pos); e != FileError::None)
    return fail(e, HostOp::ReadHandle);
  return DosResult{0, uint32_t(pos)};
}

DosResult dos_input_status(uint16_t h) {
  Handle* f = handle_at(h);
  if (!f) return fail(INVALID_HANDLE);
  switch (f->device) {
    case Device::Console: return DosResult{0, g_host.files->input_waiting(0) ? 0xFFu : 0u};
    case Device::File: return DosResult{0, g_host.files->input_waiting(f->fd) ? 0xFFu : 0u};
    case Device::Aux:
    case Device::Printer: break;
  }
  return OK;
}

DosResult dos_printer_output(uint8_t byte) { return device_write(Device::Printer, &byte, 1); }

DosResult dos_delete(std::string_view name) {
  DosName n = locate_dos_name(name);
  if (n.error) return fail(n.error);
  host::FileInfo info;
  if (FileError e = g_host.files->info(n.path, info); e != FileError::None)
    return fail(e, HostOp::File);
  if (info.directory || info.read_only) return fail(ACCESS_DENIED);
  if (FileError e = g_host.files->remove(n.path); e != FileError::None) return fail(e, HostOp::File);
  return OK;
}

DosResult dos_rename(std::string_view from, std::string_view to) {
  DosName a = locate_dos_name(from);
  if (a.error) return fail(a.error);
  DosName b = locate_dos_name(to);
  if (b.error) return fail(b.error);
  if (a.drive != b.drive) return fail(NOT_SAME_DEVICE);
  host::FileInfo info;
  if (FileError e = g_host.files->info(a.path, info); e != FileError::None)
    return fail(e, HostOp::File);
  if (a.parts.empty() || (info.directory ? holds_current_directory(a.path) : info.read_only))
    return fail(ACCESS_DENIED);
  if (host::FileInfo existing; g_host.files->info(b.path, existing) == FileError::None)
    return fail(ACCESS_DENIED);
  if (FileError e = g_host.files->rename(a.path, b.path); e != FileError::None)
    return fail(e, HostOp::File);
  return OK;
}

DosResult dos_get_attributes(std::string_view name) {
  DosName n = locate_dos_name(name);
  if (n.error) return fail(n.error);
  host::FileInfo info;
  if (FileError e = g_host.files->info(n.path, info); e != FileError::None)
    return fail(e, HostOp::File);
  return DosResult{0, dos_attributes_of(n.parts.empty() ? std::string() : n.parts.back(), info)};
}

DosResult dos_set_attributes(std::string_view name, uint8_t wanted) {
  DosName n = locate_dos_name(name);
  if (n.error) return fail(n.error);
  host::FileInfo info;
  if (FileError e = g_host.files->info(n.path, info); e != FileError::None)
    return fail(e, HostOp::File);
  // Only read-only (and archive, always on) can change; the other bits are
  // what the entry is (hidden goes with its name), so asking for one it
  // does not have is refused, and one it has stays.
  constexpr uint8_t FIXED =
      attribute::HIDDEN | attribute::SYSTEM | attribute::VOLUME | attribute::DIRECTORY;
  const uint8_t have = dos_attributes_of(n.parts.empty() ? std::string() : n.parts.back(), info);
  if (wanted & FIXED & ~have) return fail(ACCESS_DENIED);
  const bool read_only = wanted & attribute::READ_ONLY;
  if (read_only == info.read_only) return OK;
  if (FileError e = g_host.files->set_read_only(n.path, read_only); e != FileError::None)
    return fail(e, HostOp::File);
  return OK;
}

// Nothing is held back: every write has gone to the host when it returned.
void dos_disk_reset() {}

}  // namespace kry
