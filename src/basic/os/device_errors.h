// Device errors: the critical-error handler that records them in crit_error
// without asking anyone, and the check that raises a recorded one.
#pragma once
#include <cstdint>

#include "basic/runtime/workspace.h"

namespace kry {

// Bit 3 of crit_error's high byte marks a recorded error as pending.
constexpr uint8_t CRIT_PENDING_MARK = 0x08;

inline bool device_error_pending() { return DATA[ws::CRIT_ERROR + 1] & CRIT_PENDING_MARK; }

// The interrupt 24h handler: records the error code and AH (bit 7 set for a
// device that is not a disk); the failed service then returns to its caller.
void record_critical_error(uint8_t code, uint8_t ah);

// Raises the recorded device error and clears it, or returns when none is
// pending.
void raise_pending_device_error();

}  // namespace kry
