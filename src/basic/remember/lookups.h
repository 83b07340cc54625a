// Remembered name lookups: the record a variable name found at a text
// position, and the record an FN or PROC name found. Entries follow the
// rules of remember.h.
#pragma once
#include <cstdint>

#include "basic/remember/remember.h"

namespace kry {

// How a stored name matched the text.
struct NameMatch {
  bool found;
  uint16_t end;    // text position after the last matched character
  uint8_t last;    // last stored name character (the type suffix or "(")
  uint8_t before;  // the character before a final "("
  uint8_t tail;    // stored name length
};

// At the text position of a variable name's initial: the record it finds.
struct RememberedLookup {
  uint32_t record;  // physical address of the record
  NameMatch match;
};
inline remember::Table<RememberedLookup, 1024> g_remembered_lookups;

// At the text position just after FN or PROC: the definition's record.
struct RememberedDefinition {
  uint16_t list_head;  // the list it was found in
  uint32_t record;
  NameMatch match;
};
inline remember::Table<RememberedDefinition, 256> g_remembered_definitions;

}  // namespace kry
