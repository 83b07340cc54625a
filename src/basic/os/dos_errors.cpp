// The DOS error mapping table.
#include "basic/os/dos_errors.h"

#include "basic/os/io_vectors.h"
#include "basic/runtime/errors.h"
#include "pc/dos/dos_errors.h"

namespace kry {

[[noreturn]] void raise_dos_error(int dos_code) {
  // A device error recorded during the failed call, or an Escape, is the
  // one reported.
  poll_pending_if_any();
  switch (dos_code) {
    case dos_error::FILE_NOT_FOUND: raise_error_text(OwnText::FileNotFound);
    case dos_error::PATH_NOT_FOUND: raise_error_text(OwnText::BadDirectory);
    case dos_error::TOO_MANY_OPEN: raise_error_text(OwnText::TooManyOpenFiles);
    case dos_error::ACCESS_DENIED: raise_error_text(OwnText::AccessDenied);
    case dos_error::INVALID_HANDLE: raise_error_text(OwnText::Channel);
    case dos_error::INVALID_DRIVE: raise_error_text(OwnText::BadDrive);
    default: raise_error_text(OwnText::BadCommand);
  }
}

}  // namespace kry
