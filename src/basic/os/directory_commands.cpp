// The commands on directories and drives: *DIR (a listing of four 20-
// character fields a line), *CD, *MD, *RD and *DRIVE. Names are taken as
// written, without the default extension (*DIR adds it to its pattern).
// They use name_buffer and, for *DIR's search, DOS's transfer area in the
// program segment prefix.
#include <string>

#include "basic/os/dos_errors.h"
#include "basic/os/file_names.h"
#include "basic/os/io_vectors.h"
#include "basic/os/star_commands.h"
#include "basic/runtime/errors.h"
#include "basic/runtime/print_char.h"
#include "pc/dos/dos_errors.h"
#include "pc/dos/dos_files.h"
#include "pc/dos/dos_process.h"

namespace kry {
namespace {

constexpr std::string_view ALL_PROGRAMS = "*.KRY";
constexpr std::string_view DEFAULT_EXTENSION = ".KRY";
constexpr unsigned HEADING_PATTERN_LIMIT = 64;
constexpr unsigned FIELD_WIDTH = 20;
constexpr unsigned FIELDS_PER_LINE = 4;
// Read-only, directory and archive: hidden and system files and volume
// labels are never listed.
constexpr uint8_t LISTED = attribute::READ_ONLY | attribute::DIRECTORY | attribute::ARCHIVE;
// The found entry's fields in the transfer area.
constexpr uint32_t TRANSFER_AREA = uint32_t(PSP_SEG) * 16 + psp::TAIL_LENGTH;
constexpr uint32_t FOUND_ATTRIBUTE = 21, FOUND_NAME = 30, FOUND_NAME_SIZE = 13;

char drive_letter(uint8_t drive) {
  return char('A' + (drive != 0 ? drive - 1 : dos_current_drive()));
}

// «X:\» and the drive's current directory.
void current_directory(uint8_t drive, std::string& out) {
  static std::string dir;
  dos_checked(dos_current_directory(drive, dir));
  out.assign(1, drive_letter(drive));
  out += ":\\";
  out += dir;
}

// The current directory of that form, then "\*.KRY" (one backslash at the
// root).
void all_programs_in(uint8_t drive, std::string& out) {
  current_directory(drive, out);
  if (out.back() != '\\') out += '\\';
  out += ALL_PROGRAMS;
}

void print_string(std::string_view s) {
  for (char c : s) print_char(uint8_t(c));
}

// One listed entry: "* " for a read-only one, then the name, then spaces to
// the field's width; the line's last field ends the line instead.
void print_found(unsigned index) {
  const bool read_only = rd8(TRANSFER_AREA + FOUND_ATTRIBUTE) & attribute::READ_ONLY;
  print_inline_text(read_only ? "* " : "  ");
  unsigned width = 2;
  for (uint32_t i = 0; i < FOUND_NAME_SIZE; ++i, ++width) {
    const uint8_t c = rd8(TRANSFER_AREA + FOUND_NAME + i);
    if (c == 0) break;
    print_char(c);
  }
  if (index % FIELDS_PER_LINE == FIELDS_PER_LINE - 1) {
    print_newline();
    return;
  }
  for (; width < FIELD_WIDTH; ++width) print_char(' ');
}

}  // namespace

void star_dir(uint16_t p) {
  static std::string home, pattern;
  const FileName f = parse_file_name(p, false);
  current_directory(f.drive, home);
  poll_pending_if_any();
  const std::string_view name = stored_name();
  if (f.path_empty) {
    all_programs_in(f.drive, pattern);
  } else if (!dos_change_directory(name).failed()) {
    all_programs_in(f.drive, pattern);
  } else {
    pattern.assign(name);
    if (!f.has_extension) pattern += DEFAULT_EXTENSION;
  }
  (void)dos_change_directory(home);
  print_inline_text("Directory of ");
  print_string(std::string_view(pattern).substr(0, HEADING_PATTERN_LIMIT));
  print_newline();
  dos_set_transfer_address(TRANSFER_AREA);
  unsigned index = 0;
  for (DosResult r = dos_find_first(pattern, LISTED); !r.failed(); r = dos_find_next()) {
    escape_poll();
    poll_pending_if_any();
    print_found(index++);
  }
  print_newline();
}

void star_cd(uint16_t p) {
  const FileName f = parse_file_name(p, false);
  if (!f.path_empty) {
    dos_checked(dos_change_directory(stored_name()));
  } else {
    static std::string here;
    current_directory(f.drive, here);
    print_string(here);
    print_newline();
  }
  poll_pending_if_any();
}

void star_md(uint16_t p) {
  parse_file_name(p, false);
  dos_checked(dos_make_directory(stored_name()));
  poll_pending_if_any();
}

void star_rd(uint16_t p) {
  parse_file_name(p, false);
  dos_checked(dos_remove_directory(stored_name()));
  poll_pending_if_any();
}

void star_drive(uint16_t p) {
  const FileName f = parse_file_name(p, false);
  if (f.drive == 0) raise_error_text(OwnText::BadCommand);
  // A drive that does not exist is not reported.
  (void)dos_select_drive(uint8_t(f.drive - 1));
  poll_pending_if_any();
}

}  // namespace kry
