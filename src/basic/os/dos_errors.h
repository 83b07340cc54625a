// DOS error codes turned into BASIC errors.
#pragma once

#include "pc/dos/dos_files.h"

namespace kry {

[[noreturn]] void raise_dos_error(int dos_code);

// A DOS service's result, or its error raised.
inline DosResult dos_checked(DosResult r) {
  if (r.failed()) raise_dos_error(r.error);
  return r;
}

}  // namespace kry
