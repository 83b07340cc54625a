// Channel closing and program loading. Files are opened by the channel layer
// of a later build step; until then no handle above 4 is ever open.
#include "os/channels.h"

#include <cstdio>
#include <vector>

#include "core/errors.h"
#include "core/print.h"
#include "core/process_exit.h"
#include "core/program_text.h"
#include "host/linux_files.h"
#include "os/dos_errors.h"
#include "os/io_vectors.h"
#include "platform/memory.h"

namespace kry {

void close_channel(uint16_t channel) {
  if (channel == 0) {
    poll_pending_if_any();
    return;
  }
  if (channel <= 4) raise_error_text(OwnText::Channel);
  raise_dos_error(6);  // no file handle is open yet
}

void close_every_handle() {}

namespace {

bool has_extension(const std::string& name) {
  bool ext = false;
  for (char c : name) {
    if (c == '.') ext = true;
    if (c == '\\' || c == '/') ext = false;
  }
  return ext;
}

[[noreturn]] void bad_program(const std::string& detail) {
  if (!detail.empty()) std::fprintf(stderr, "kry: %s\n", detail.c_str());
  print_inline_text("Bad program");
  print_newline();
  process_exit();
}

}  // namespace

uint32_t load_file(const std::string& name, uint16_t dest, uint32_t limit) {
  std::string dos_name = has_extension(name) ? name : name + ".KRY";
  HostPath hp = host_resolve(dos_name);
  if (hp.dos_error) raise_dos_error(hp.dos_error);
  std::vector<uint8_t> bytes;
  if (int e = host_read_file(hp.path, bytes)) raise_dos_error(e);
  if (!is_tokenised_program(bytes)) {
    if (!is_program_text(bytes)) bad_program("");
    try {
      bytes = tokenise_program_text(bytes);
    } catch (const TextProgramError& e) {
      bad_program(dos_name + " line " + std::to_string(e.line) + ": " + e.what());
    }
  }
  uint32_t n = bytes.size() < limit ? uint32_t(bytes.size()) : limit;
  for (uint32_t i = 0; i < n; ++i) DATA[uint32_t(dest) + i] = bytes[i];
  return n;
}

}  // namespace kry
