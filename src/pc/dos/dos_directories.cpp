// The directory services: make, remove and change directory, the current
// directory and drive, the disk transfer area and find first/next, which
// write DOS directory records into memory through the memory door.
#include "pc/dos/dos_directories.h"

#include <algorithm>
#include <cstring>

#include "pc/dos/dos_clock.h"
#include "pc/dos/dos_errors.h"
#include "pc/dos/dos_files.h"
#include "pc/dos/dos_names.h"
#include "pc/dos/dos_short_names.h"
#include "pc/host_link.h"
#include "pc/memory.h"

namespace kry {
namespace {

using host::FileError;
using namespace dos_error;

constexpr uint32_t DEFAULT_DTA = uint32_t(PSP_SEG) * 16 + 0x80;

// The DOS find record in the transfer area. Its first 21 bytes are the
// search's own: as on DOS, find next continues the search that the record
// in the current transfer area names (by the search number kept at 15 and
// the entry number at 13), so searches with different transfer areas can
// run side by side.
namespace dta {
constexpr unsigned DRIVE = 0, TEMPLATE = 1, SEARCH_ATTRIBUTES = 12, ENTRY = 13, SEARCH = 15,
                   HEADER = 21, ATTRIBUTE = 21, TIME = 22, DATE = 24, SIZE = 26, NAME = 30,
                   NAME_FIELD = 13, RECORD = 43;
}  // namespace dta

struct Found {
  std::string name;  // as DOS shows it
  uint8_t attributes;
  PackedStamp stamp;
  uint32_t size;
};

struct Search {
  uint16_t number = 0;  // 0: none
  uint32_t used = 0;    // when it last delivered an entry
  std::vector<Found> found;
  uint8_t drive = 0;  // 1 = A:
  std::string fields = std::string(11, ' ');
  uint8_t attributes = 0;
};

// The searches under way: a finished one is dropped, and when a new one
// finds no room the one unused the longest gives way, so a walk through a
// tree up to this deep keeps every level's search.
constexpr unsigned KEPT_SEARCHES = 8;

struct DirectoryServices {
  uint32_t dta = DEFAULT_DTA;
  std::array<Search, KEPT_SEARCHES> searches{};
  uint16_t last_number = 0;
  uint32_t clock = 0;
};
DirectoryServices g_dirs;

DosResult fail(uint16_t error) { return DosResult{error, 0}; }
constexpr DosResult OK{0, 0};

// A name that must be a directory: a wildcard in its last part is a
// missing path, as a missing directory is.
DosName locate_directory(std::string_view name) {
  DosName n = locate_dos_name(name);
  if (n.error == FILE_NOT_FOUND) n.error = PATH_NOT_FOUND;
  return n;
}

bool is_directory(const std::string& path) {
  host::FileInfo info;
  return g_host.files->info(path, info) == FileError::None && info.directory;
}

Found found_of(std::string name, const std::string& host_name, const host::FileInfo& info) {
  const uint8_t a = dos_attributes_of(host_name, info);
  const uint32_t size = info.directory ? 0 : info.size > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(info.size);
  return Found{std::move(name), a, dos_file_stamp(info.modified), size};
}

void put16(uint8_t* at, uint16_t v) {
  at[0] = uint8_t(v);
  at[1] = uint8_t(v >> 8);
}

// The search's part of the record, and with an entry the whole record.
void write_record(const Search& s, uint16_t index, const Found* found) {
  uint8_t rec[dta::RECORD] = {};
  rec[dta::DRIVE] = s.drive;
  std::memcpy(rec + dta::TEMPLATE, s.fields.data(), 11);
  rec[dta::SEARCH_ATTRIBUTES] = s.attributes;
  put16(rec + dta::ENTRY, index);
  put16(rec + dta::SEARCH, s.number);
  if (!found) return poke_block(g_dirs.dta, rec, dta::HEADER);
  const Found& f = *found;
  rec[dta::ATTRIBUTE] = f.attributes;
  put16(rec + dta::TIME, f.stamp.time);
  put16(rec + dta::DATE, f.stamp.date);
  put16(rec + dta::SIZE, uint16_t(f.size));
  put16(rec + dta::SIZE + 2, uint16_t(f.size >> 16));
  std::memcpy(rec + dta::NAME, f.name.data(), std::min<size_t>(f.name.size(), dta::NAME_FIELD - 1));
  poke_block(g_dirs.dta, rec, sizeof rec);
}

// Writes entry `index` of a search into the transfer area; past the last
// one the search is over.
DosResult deliver(Search& s, size_t index) {
  if (index >= s.found.size()) {
    s = Search{};
    return fail(NO_MORE_FILES);
  }
  write_record(s, uint16_t(index), &s.found[index]);
  s.used = ++g_dirs.clock;
  return OK;
}

Search& new_search() {
  if (++g_dirs.last_number == 0) g_dirs.last_number = 1;  // 0 names no search
  Search* room = &g_dirs.searches[0];
  for (Search& s : g_dirs.searches)
    if (s.used < room->used) room = &s;
  *room = Search{};
  room->number = g_dirs.last_number;
  return *room;
}

Search* search_numbered(uint16_t number) {
  for (Search& s : g_dirs.searches)
    if (number != 0 && s.number == number) return &s;
  return nullptr;
}

}  // namespace

void dos_directories_reset() { g_dirs = DirectoryServices{}; }

DosResult dos_make_directory(std::string_view name) {
  DosName n = locate_directory(name);
  if (n.error) return fail(n.error);
  if (host::FileInfo info; n.parts.empty() || g_host.files->info(n.path, info) == FileError::None)
    return fail(ACCESS_DENIED);
  if (FileError e = g_host.files->make_directory(n.path); e != FileError::None)
    return fail(dos_error_of(e, HostOp::Directory));
  return OK;
}

DosResult dos_remove_directory(std::string_view name) {
  DosName n = locate_directory(name);
  if (n.error) return fail(n.error);
  if (!is_directory(n.path)) return fail(PATH_NOT_FOUND);
  if (n.parts.empty()) return fail(ACCESS_DENIED);
  if (holds_current_directory(n.path)) return fail(CURRENT_DIRECTORY);
  if (FileError e = g_host.files->remove_directory(n.path); e != FileError::None)
    return fail(dos_error_of(e, HostOp::Directory));
  return OK;
}

DosResult dos_change_directory(std::string_view name) {
  DosName n = locate_directory(name);
  if (n.error) return fail(n.error);
  if (!is_directory(n.path)) return fail(PATH_NOT_FOUND);
  set_drive_directory(n.drive, std::move(n.parts));
  return OK;
}

DosResult dos_current_directory(uint8_t drive, std::string& out) {
  const unsigned d = drive == 0 ? current_drive() : unsigned(drive - 1);
  if (!drive_exists(d)) return fail(INVALID_DRIVE);
  out = dos_directory_text(d);
  return OK;
}

uint8_t dos_current_drive() { return uint8_t(current_drive()); }

uint8_t dos_select_drive(uint8_t drive) {
  if (drive_exists(drive)) set_current_drive(drive);
  return DRIVES;  // LASTDRIVE=Z
}

void dos_set_transfer_address(uint32_t phys) { g_dirs.dta = phys & MEM_MASK; }

DosResult dos_find_first(std::string_view pattern, uint8_t attributes) {
  if (const size_t end = pattern.find('\0'); end != std::string_view::npos)
    pattern = pattern.substr(0, end);
  // The directory part (with its drive) and the last part, the wildcards.
  size_t split = pattern.find_last_of("\\/");
  split = split == std::string_view::npos ? (pattern.size() >= 2 && pattern[1] == ':' ? 2 : 0) : split + 1;
  const std::string_view last = pattern.substr(split);
  DosName dir = locate_directory(pattern.substr(0, split));
  if (dir.error) return fail(dir.error);
  if (!is_directory(dir.path)) return fail(PATH_NOT_FOUND);
  Search& s = new_search();
  s.drive = uint8_t(dir.drive + 1);
  s.fields = dos_field_form(last);
  s.attributes = attributes;
  // Only a volume label is asked for: there is none.
  if (last.empty() || attributes == attribute::VOLUME) {
    write_record(s, 0, nullptr);
    return deliver(s, 0);
  }

  const bool wild = last.find_first_of("*?") != std::string_view::npos;
  auto wanted = [&](const std::string& dos_name, const std::string& host_name, const Found& f) {
    constexpr uint8_t ASKED_FOR = attribute::HIDDEN | attribute::SYSTEM | attribute::DIRECTORY;
    if (f.attributes & ASKED_FOR & ~attributes) return false;
    return dos_fields_match(s.fields, dos_field_form(dos_name)) ||
           (!wild && same_dos_name(last, host_name));
  };
  // A directory below the root has "." and "..", as on a DOS disk.
  if (!dir.parts.empty()) {
    host::FileInfo here;
    g_host.files->info(dir.path, here);
    for (const char* dots : {".", ".."}) {
      Found f = found_of(dots, dots, here);
      if (wanted(dots, dots, f)) s.found.push_back(std::move(f));
    }
  }
  std::vector<DosEntry> entries;
  if (FileError e = dos_entries_of(dir.path, entries); e != FileError::None) {
    s = Search{};
    return fail(dos_error_of(e, HostOp::Directory));
  }
  std::sort(entries.begin(), entries.end(), [](const DosEntry& a, const DosEntry& b) {
    const std::string fa = dos_field_form(a.dos_name), fb = dos_field_form(b.dos_name);
    return fa != fb ? fa < fb : a.host_name < b.host_name;
  });
  for (const DosEntry& e : entries) {
    Found f = found_of(e.dos_name, e.host_name, e.info);
    if (wanted(e.dos_name, e.host_name, f)) s.found.push_back(std::move(f));
  }
  if (s.found.empty()) write_record(s, 0, nullptr);
  return deliver(s, 0);
}

DosResult dos_find_next() {
  Search* s = search_numbered(rd16(g_dirs.dta + dta::SEARCH));
  if (!s) return fail(NO_MORE_FILES);
  return deliver(*s, size_t(rd16(g_dirs.dta + dta::ENTRY)) + 1);
}

}  // namespace kry
