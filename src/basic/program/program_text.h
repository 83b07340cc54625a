// Programs as text: one BASIC line per text line, an optional leading line
// number, UTF-8 mapped to the PC character set; and the listing that turns a
// tokenised program back into such text.
#pragma once
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace kry {

struct TextProgramError : std::runtime_error {
  unsigned line;  // the text line (1-based)
  TextProgramError(unsigned l, const std::string& what) : std::runtime_error(what), line(l) {}
};

// True when the bytes hold tokenised lines ending at an end marker inside them.
bool is_tokenised_program(std::span<const uint8_t> bytes);
// True when the bytes may be read as program text (no NUL bytes).
bool is_program_text(std::span<const uint8_t> bytes);
// The offset of the first NUL byte (the size when there is none).
size_t first_nul(std::span<const uint8_t> bytes);

// Tokenises a text source into program bytes: lines and the end marker. A
// UTF-8 byte-order mark at the start is skipped. Raises TextProgramError for
// a line too long, a line number out of order, or a byte that is not valid
// UTF-8.
std::vector<uint8_t> tokenise_program_text(std::span<const uint8_t> text);

// Lists tokenised program bytes (up to the end marker) as text.
std::string list_program(std::span<const uint8_t> program);

}  // namespace kry
