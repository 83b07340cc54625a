// The host backends the PC is connected to. Only the PC's own sources
// include this; the interpreter reaches the host through the PC's services.
#pragma once
#include "host/interfaces.h"

namespace kry {

inline host::Host g_host;

}  // namespace kry
