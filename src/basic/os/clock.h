// TIME, an elapsed-time counter in centiseconds over the DOS clock, and
// TIME$, the DOS date and time as one text.
#pragma once
#include <cstdint>

namespace kry {

// The DOS time of day in centiseconds since midnight (0 to 8,639,999).
uint32_t clock_centiseconds();

// The value of TIME, with the midnight correction.
uint32_t time_read();
// TIME = n.
void time_set(uint32_t n);

// TIME$: writes the text (such as "Sat.01 Jan 2000,09:05:00") at the start
// of the string accumulator.
constexpr unsigned TIME_STRING_LENGTH = 24;
void time_string();
// TIME$ = the CR-terminated text at p: a date ("1 Jan 2001"), a time
// ("12:34:56") or both, in the emulated DOS clock. Raises nothing: what does
// not fit is ignored, and what was set before it stays set.
void time_string_set(uint16_t p);

// The weekday (0 = Sunday) of a date from 1 March 1979 on.
uint8_t weekday_of(uint16_t year, uint8_t month, uint8_t day);

}  // namespace kry
