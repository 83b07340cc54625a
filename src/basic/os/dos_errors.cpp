// The DOS error mapping table.
#include "basic/os/dos_errors.h"

#include "basic/runtime/errors.h"
#include "basic/os/io_vectors.h"

namespace kry {

[[noreturn]] void raise_dos_error(int dos_code) {
  poll_pending_if_any();
  switch (dos_code) {
    case 2: raise_error_text(OwnText::FileNotFound);
    case 3: raise_error_text(OwnText::BadDirectory);
    case 4: raise_error_text(OwnText::TooManyOpenFiles);
    case 5: raise_error_text(OwnText::AccessDenied);
    case 6: raise_error_text(OwnText::Channel);
    case 15: raise_error_text(OwnText::BadDrive);
    default: raise_error_text(OwnText::BadCommand);
  }
}

}  // namespace kry
