// Load and execute (4B00h). The one program that exists to be run is the
// emulated command processor that COMSPEC names; it hands the command of a
// "/C" tail to the host's shell through the child-process backend.
#include <string>
#include <vector>

#include "pc/dos/dos_errors.h"
#include "pc/dos/dos_files.h"
#include "pc/dos/dos_names.h"
#include "pc/dos/dos_process.h"
#include "pc/dos/dos_short_names.h"
#include "pc/host_link.h"

namespace kry {
namespace {

constexpr const char* HOST_SHELL = "/bin/sh";

bool is_command_processor(std::string_view program) {
  const DosName n = locate_dos_name(program);
  const DosName cp = locate_dos_name(COMMAND_PROCESSOR);
  return !n.error && n.drive == cp.drive && n.parts.size() == 1 &&
         same_dos_name(n.parts[0], cp.parts[0]);
}

}  // namespace

DosResult dos_exec(std::string_view program, std::string_view tail) {
  if (!is_command_processor(program)) return DosResult{dos_error::FILE_NOT_FOUND, 0};
  if (const size_t end = tail.find_first_of(std::string_view("\r\0", 2)); end != std::string_view::npos)
    tail = tail.substr(0, end);
  const size_t start = tail.find_first_not_of(" \t");
  tail = start == std::string_view::npos ? std::string_view() : tail.substr(start);
  std::vector<std::string> argv{HOST_SHELL};
  // "/C command" runs the command and returns; without it the command
  // processor stays, as an interactive shell, until the user leaves it.
  if (tail.size() >= 2 && tail[0] == '/' && (tail[1] == 'C' || tail[1] == 'c')) {
    std::string_view command = tail.substr(2);
    const size_t first = command.find_first_not_of(" \t");
    command = first == std::string_view::npos ? std::string_view() : command.substr(first);
    argv.emplace_back("-c");
    argv.emplace_back(command);
  }
  if (!g_host.children) return DosResult{dos_error::FILE_NOT_FOUND, 0};
  if (g_host.display) g_host.display->flush();  // what the screen shows comes first
  switch (g_host.children->run(argv)) {
    case host::FileError::None: return DosResult{0, 0};
    case host::FileError::NotFound: return DosResult{dos_error::FILE_NOT_FOUND, 0};
    default: return DosResult{dos_error::NOT_ENOUGH_MEMORY, 0};
  }
}

}  // namespace kry
