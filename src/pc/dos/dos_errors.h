// DOS error codes, and the one table that sorts host file errors into them.
#pragma once
#include <cstdint>

namespace kry::host {
enum class FileError : uint8_t;
}

namespace kry {

namespace dos_error {
constexpr uint16_t NONE = 0, INVALID_FUNCTION = 1, FILE_NOT_FOUND = 2, PATH_NOT_FOUND = 3,
                   TOO_MANY_OPEN = 4, ACCESS_DENIED = 5, INVALID_HANDLE = 6,
                   INVALID_ACCESS = 0x0C, INVALID_DRIVE = 15, NO_MORE_FILES = 18,
                   FILE_EXISTS = 80, FAIL_ON_CRITICAL = 83;
}  // namespace dos_error

// Critical-error codes that DOS hands to the interrupt 24h handler.
namespace critical {
constexpr uint8_t WRITE_PROTECTED = 0x00, WRITE_FAULT = 0x0A, READ_FAULT = 0x0B,
                  GENERAL_FAILURE = 0x0C;
}  // namespace critical

}  // namespace kry
