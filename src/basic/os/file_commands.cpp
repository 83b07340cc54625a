// The commands that act on one file by name: *LOAD and *SAVE (memory
// images), *LOCK and *UNLOCK (the read-only attribute), *RENAME and
// *DELETE. Names get the default extension; DOS failures are raised.
// *LOAD's bytes reach memory through the DOS read, which tells the write
// watch, so that a program overwritten by them is read afresh.
#include "basic/os/channels.h"
#include "basic/os/command_args.h"
#include "basic/os/dos_errors.h"
#include "basic/os/file_names.h"
#include "basic/os/io_vectors.h"
#include "basic/os/star_commands.h"
#include "basic/runtime/errors.h"
#include "pc/dos/dos_errors.h"
#include "pc/dos/dos_files.h"

namespace kry {
namespace {

// An address of six or more digits is segment and offset in one; a shorter
// one counts from the data area's first byte.
constexpr unsigned SEGMENT_FORM_DIGITS = 6;
constexpr uint32_t WHOLE_SEGMENT = 0xFFFF;

struct MemoryRange {
  uint32_t phys;
  uint32_t length;
  bool has_length;
};

[[noreturn]] void bad_command() { raise_error_text(OwnText::BadCommand); }

// "address [end | +length]" and nothing after it.
MemoryRange read_range(uint16_t p) {
  const HexNumber address = read_hex(p);
  if (address.digits == 0) bad_command();
  const bool plus = DATA[p] == '+';
  if (plus) p = uint16_t(p + 1);
  const HexNumber second = read_hex(p);
  if (DATA[p] != CR) bad_command();
  MemoryRange r;
  r.phys = address.digits >= SEGMENT_FORM_DIGITS
               ? seg_phys(uint16_t(address.value >> 16), uint16_t(address.value))
               : (DATA_BASE + address.value) & MEM_MASK;
  r.has_length = second.digits != 0;
  r.length = !r.has_length ? WHOLE_SEGMENT
             : plus        ? second.value & 0xFFFF
                           : (second.value - address.value) & 0xFFFF;
  return r;
}

void set_attributes(uint16_t p, uint8_t attributes) {
  parse_file_name(p, true);
  dos_checked(dos_set_attributes(stored_name(), attributes));
  poll_pending_if_any();
}

}  // namespace

void star_load(uint16_t p) {
  uint16_t name = p;
  parse_file_name(p, true);
  const MemoryRange r = read_range(p);
  // The file is read in one read of up to the length; a shorter file is
  // not an error.
  (void)load_file(name, r.phys, r.length);
}

void star_save(uint16_t p) {
  parse_file_name(p, true);
  const MemoryRange r = read_range(p);
  if (!r.has_length) bad_command();
  const DosResult created = dos_create(stored_name(), 0);
  dos_checked(created);
  const uint16_t h = uint16_t(created.value);
  const DosResult w = dos_write(h, r.phys, uint16_t(r.length));
  const DosResult closed = dos_close(h);
  dos_checked(w);
  dos_checked(closed);
  if (w.value < r.length) {
    poll_pending_if_any();
    raise_error_text(OwnText::DiskFull);
  }
}

void star_lock(uint16_t p) { set_attributes(p, attribute::READ_ONLY | attribute::ARCHIVE); }
void star_unlock(uint16_t p) { set_attributes(p, attribute::ARCHIVE); }

void star_rename(uint16_t p) {
  const FileName first = parse_file_name(p, true);
  const bool reversed = first.next == '=';
  if (reversed) p = uint16_t(p + 1);
  // The second name goes behind the first one's zero; a first name that
  // fills the buffer leaves it no room.
  const uint16_t second_at = uint16_t(first.end + 1);
  if (second_at >= ws::NAME_BUFFER + NAME_BUFFER_SIZE) raise_error_text(OwnText::BadName);
  parse_file_name(p, true, second_at);
  const std::string_view a = stored_name(), b = stored_name(second_at);
  const DosResult r = reversed ? dos_rename(b, a) : dos_rename(a, b);
  if (r.error == dos_error::ACCESS_DENIED) {
    poll_pending_if_any();
    raise_error_text(OwnText::FileExists);
  }
  dos_checked(r);
  poll_pending_if_any();
}

void star_delete(uint16_t p) {
  parse_file_name(p, true);
  dos_checked(dos_delete(stored_name()));
  poll_pending_if_any();
}

}  // namespace kry
