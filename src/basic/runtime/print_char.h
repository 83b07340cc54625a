// Character output with the COUNT and WIDTH bookkeeping, and the printing of
// texts that contain tokens and phrase codes.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace kry {

// Sends c to the write-character vector, then keeps COUNT and applies WIDTH.
void print_char(uint8_t c);
// print_char of n characters in order.
void print_text(const uint8_t* s, unsigned n);
// CR then LF.
void print_newline();
// A 16-bit unsigned number in decimal; 0 prints no digits at all.
void print_decimal(uint16_t n);
// Prints the zero-terminated text at a physical address, expanding phrase
// codes and tokens through the keyword table.
void print_expanded(uint32_t phys_addr);
// The same text expanded into a host string (for messages on standard error).
std::string expanded_text(uint32_t phys_addr);
// Prints plain ASCII text through print_char (the module's inline texts).
void print_inline_text(std::string_view text);

}  // namespace kry
