// Host files on Linux: descriptors, directories and the sorting of errno
// into the interface's FileError values; a failure that DOS can only call a
// device fault is also described on standard error. Standard output
// (descriptor 1) goes through the shared StandardOutput, and standard error
// is written after it is flushed, so that the two stay in order.
#pragma once
#include "host/interfaces.h"
#include "host/standard_output.h"

namespace kry::host {

class LinuxFiles final : public HostFiles {
 public:
  explicit LinuxFiles(StandardOutput& out) : out_(out) {}
  FileError open(const std::string& path, Access access, bool create, int& fd) override;
  FileError read(int fd, uint8_t* buf, size_t n, size_t& got) override;
  FileError write(int fd, const uint8_t* buf, size_t n, size_t& written) override;
  FileError seek(int fd, int64_t offset, int whence, uint64_t& position) override;
  FileError close(int fd) override;
  FileError resize(int fd, uint64_t size) override;
  bool input_waiting(int fd) override;
  FileError info(const std::string& path, FileInfo& out) override;
  FileError list(const std::string& directory, std::vector<DirEntry>& out) override;
  FileError remove(const std::string& path) override;
  FileError rename(const std::string& from, const std::string& to) override;
  FileError make_directory(const std::string& path) override;
  FileError remove_directory(const std::string& path) override;
  FileError set_read_only(const std::string& path, bool read_only) override;
  std::string start_directory() override;
  bool within(const std::string& directory, const std::string& path) override;

 private:
  FileError failed(int err, const std::string& what);
  StandardOutput& out_;
};

// The FileError of an errno value.
FileError file_error_of(int err);

}  // namespace kry::host
