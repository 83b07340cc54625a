// The star-command table and its search: command words in capitals, in the
// order that decides abbreviations, each with its handler.
#pragma once
#include <cstdint>
#include <string_view>

#include "basic/os/star_commands.h"

namespace kry {

struct StarEntry {
  std::string_view name;  // capitals; "SPOOL " holds its space
  StarHandler handler;
};

// Finds the entry that the command word at p names: the word folded to
// capitals, either in full (no separator is needed after it) or cut short
// by "." after its first letter. The first entry that fits wins. Returns
// the entry with p after the part matched (after the "."), or nullptr with
// p unmoved.
const StarEntry* match_star_command(uint16_t& p);

}  // namespace kry
