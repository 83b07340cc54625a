// The host's local date and time.
#pragma once
#include "host/interfaces.h"

namespace kry::host {

class LinuxClock final : public HostClock {
 public:
  LocalTime now() override;
};

}  // namespace kry::host
