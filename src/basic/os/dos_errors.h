// DOS error codes turned into BASIC errors.
#pragma once

namespace kry {

[[noreturn]] void raise_dos_error(int dos_code);

}  // namespace kry
