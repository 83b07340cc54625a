// crit_error: written by the critical-error handler, raised by the poll.
#include "basic/os/device_errors.h"

#include "basic/runtime/errors.h"
#include "pc/dos/dos_errors.h"

namespace kry {

void record_critical_error(uint8_t code, uint8_t ah) {
  st16(ws::CRIT_ERROR, uint16_t(code | (ah | CRIT_PENDING_MARK) << 8));
  DATA[ws::OS_FLAGS] |= osf::DEVICE_ERROR_PENDING;
}

void raise_pending_device_error() {
  if (!device_error_pending()) {
    DATA[ws::OS_FLAGS] &= uint8_t(~osf::DEVICE_ERROR_PENDING);
    return;
  }
  // The handler runs only inside a DOS call made on this thread, so nothing
  // can come between this read and the clear.
  const uint16_t e = ld16(ws::CRIT_ERROR);
  st16(ws::CRIT_ERROR, 0);
  DATA[ws::OS_FLAGS] &= uint8_t(~osf::DEVICE_ERROR_PENDING);
  if (e & 0x8000) raise_error_text(OwnText::DeviceFault);
  switch (uint8_t(e)) {
    case critical::WRITE_PROTECTED: raise_error_text(OwnText::DiskReadOnly);
    case critical::GENERAL_FAILURE: raise_error_text(OwnText::AccessDenied);
    default: raise_error_text(OwnText::DiskFault);
  }
}

}  // namespace kry
