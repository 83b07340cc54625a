// The built-in entry addresses and their routes to the vectors.
#include "basic/os/os_entries.h"

#include "basic/os/io_vectors.h"
#include "basic/os/keyboard_input.h"
#include "basic/runtime/errors.h"
#include "basic/screen/graphics_chars.h"
#include "basic/screen/text_cursor.h"
#include "basic/runtime/workspace.h"
#include "pc/memory.h"

namespace kry {
namespace {

// Serves fixed call addresses by switching to the interpreter's own character and command
// routines. Arguments come from the caller's registers, results go back in ax or in the caller's
// memory block, and dx is left as it was.
constexpr uint8_t LF = 0x0A;

enum : uint32_t {
  READ_CHAR = 0xFFE0,
  WRITE_NEWLINE_CHAR = 0xFFE3,
  WRITE_NEWLINE = 0xFFE7,
  WRITE_CHAR = 0xFFEE,
  CHAR_SHAPE = 0xFFF1,
  CHAR_AT_CURSOR = 0xFFF4,
  OS_COMMAND = 0xFFF7,
};

// Y is the high byte: y = 12h and x = 34h give address 1234h.
uint16_t xy(const EntryRegisters& r) { return uint16_t(r.y << 8 | r.x); }

}  // namespace

bool run_os_entry(uint32_t address, EntryRegisters& r) {
  switch (address) {
    case READ_CHAR: r.ax = uint16_t((r.ax & 0xFF00) | read_char_vector().code); return true;
    case WRITE_NEWLINE_CHAR:
      // A CR goes out as LF then CR, the same order as WRITE_NEWLINE; other characters go out
      // alone.
      if ((r.ax & 0xFF) == CR) write_char_vector(LF);
      write_char_vector(uint8_t(r.ax));
      return true;
    case WRITE_NEWLINE:
      write_char_vector(LF);
      write_char_vector(CR);
      return true;
    case WRITE_CHAR: write_char_vector(uint8_t(r.ax)); return true;
    case CHAR_SHAPE: {
      const uint16_t block = xy(r);
      // The block's first byte names the character; its eight shape bytes go to block + 1 up to
      // block + 8.
      uint8_t shape[8];
      read_char_definition(DATA[block], shape);
      // The block is the program's: the write watch sees the bytes.
      for (unsigned i = 0; i < 8; ++i) poke8(DATA_BASE + uint16_t(block + 1 + i), shape[i]);
      return true;
    }
    case CHAR_AT_CURSOR: r.ax = read_char_at_cursor(); return true;
    case OS_COMMAND: os_command_vector(xy(r)); return true;
    default: return false;
  }
}

}  // namespace kry
