// DOS error codes, critical-error codes, file attributes, and the one table
// that sorts host file errors into them (dos_error_of, in dos_files.cpp).
#pragma once
#include <cstdint>

namespace kry::host {
enum class FileError : uint8_t;
}

namespace kry {

namespace dos_error {
constexpr uint16_t NONE = 0, INVALID_FUNCTION = 1, FILE_NOT_FOUND = 2, PATH_NOT_FOUND = 3,
                   TOO_MANY_OPEN = 4, ACCESS_DENIED = 5, INVALID_HANDLE = 6,
                   NOT_ENOUGH_MEMORY = 8, INVALID_ACCESS = 0x0C, INVALID_DRIVE = 15,
                   CURRENT_DIRECTORY = 16, NOT_SAME_DEVICE = 17, NO_MORE_FILES = 18,
                   FILE_EXISTS = 80, FAIL_ON_CRITICAL = 83;
}  // namespace dos_error

// Critical-error codes that DOS hands to the interrupt 24h handler, and the
// bits of the AH value that goes with them.
namespace critical {
constexpr uint8_t WRITE_PROTECTED = 0x00, NOT_READY = 0x02, WRITE_FAULT = 0x0A,
                  READ_FAULT = 0x0B, GENERAL_FAILURE = 0x0C;
constexpr uint8_t AH_WRITE = 0x01, AH_DIRECTORY_AREA = 0x04, AH_DATA_AREA = 0x06,
                  AH_NOT_A_DISK = 0x80;
}  // namespace critical

// Directory-entry attribute bits.
namespace attribute {
constexpr uint8_t READ_ONLY = 0x01, HIDDEN = 0x02, SYSTEM = 0x04, VOLUME = 0x08,
                  DIRECTORY = 0x10, ARCHIVE = 0x20;
}  // namespace attribute

// What a service was doing when the host failed: reading or writing a
// file's handle, working on a file by name, or on a directory by name, or
// reading or writing a character device (the console, the printer, the
// auxiliary device), whose every failure is a device fault.
enum class HostOp : uint8_t { ReadHandle, WriteHandle, File, Directory, ReadDevice, WriteDevice };

// The DOS error for a host failure. A device failure (a read-only file
// system, an input/output error, anything the host could not explain) first
// goes to the critical-error handler, and the service fails with
// FAIL_ON_CRITICAL.
uint16_t dos_error_of(host::FileError e, HostOp op);
// Calls the critical-error handler, if one is set.
void raise_critical_error(uint8_t code, uint8_t ah);

}  // namespace kry
