// krytool: convert between program text and the tokenised program format.
//   krytool tokenise SOURCE [OUT.KRY]   (OUT "-": standard output)
//   krytool list FILE                   (a tokenised program or a text source)
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "basic/program/program_text.h"

namespace {

// Replaces whatever out held with the raw bytes of the file. An empty file counts as success and
// leaves out empty.
bool read_file(const char* path, std::vector<uint8_t>& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return !f.bad();
}

std::string default_output(const std::string& src) {
  std::string base = src;
  size_t slash = base.find_last_of('/');
  size_t dot = base.find_last_of('.');
  // A dot counts as the start of an extension only after the last slash. "dir/prog.bas" becomes
  // "dir/prog.kry", while "v1.2/prog" has its dot at 2 and its slash at 4, so nothing is cut and
  // the result is "v1.2/prog.kry".
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) base.resize(dot);
  return base + ".kry";
}

int usage() {
  std::fprintf(stderr,
               "usage: krytool tokenise SOURCE [OUT.KRY]   (OUT - is standard output)\n"
               "       krytool list FILE                   (a tokenised program or a text source)\n");
  return 2;
}

// Writes bytes to standard output; false when they cannot be written.
bool write_stdout(const void* data, size_t n) {
  std::fwrite(data, 1, n, stdout);
  // fwrite may only fill the buffer, so its result isn't tested. The flush forces the bytes out,
  // and ferror still reports an error left by the earlier write.
  return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

// The text source tokenised; false (and said why) when it is not valid.
bool tokenise_source(const char* name, const std::vector<uint8_t>& in, std::vector<uint8_t>& prog) {
  try {
    // When this throws, the assignment doesn't happen and prog keeps its old contents.
    prog = kry::tokenise_program_text(in);
    return true;
  } catch (const kry::TextProgramError& e) {
    std::fprintf(stderr, "krytool: %s line %u: %s\n", name, e.line, e.what());
    return false;
  }
}

int tokenise_command(const char* source, const std::vector<uint8_t>& in, const char* out_arg) {
  std::vector<uint8_t> prog;
  // Tokenising comes before the output is opened, so an invalid source leaves an existing output
  // file untouched.
  if (!tokenise_source(source, in, prog)) return 1;
  const std::string out = out_arg ? out_arg : default_output(source);
  if (out == "-") {
    if (write_stdout(prog.data(), prog.size())) return 0;
    std::fprintf(stderr, "krytool: cannot write to standard output: %s\n", std::strerror(errno));
    return 1;
  }
  std::ofstream f(out, std::ios::binary);
  f.write(reinterpret_cast<const char*>(prog.data()), std::streamsize(prog.size()));
  // Closing flushes the last buffered bytes, so the test below also catches a late write error. A
  // failed open sets the same stream state, so one test covers open, write and close.
  f.close();
  if (!f) {
    std::fprintf(stderr, "krytool: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}

int list_command(const char* name, const std::vector<uint8_t>& in) {
  std::vector<uint8_t> tokenised;
  // Points at the input or at tokenised, which is declared at function scope so that it outlives
  // the branch filling it.
  const std::vector<uint8_t>* prog = &in;
  if (!kry::is_tokenised_program(in)) {
    if (!kry::is_program_text(in)) {
      std::fprintf(stderr, "krytool: %s is neither a tokenised program nor text\n", name);
      return 1;
    }
    if (!tokenise_source(name, in, tokenised)) return 1;
    prog = &tokenised;
  }
  const std::string text = kry::list_program(*prog);
  if (write_stdout(text.data(), text.size())) return 0;
  std::fprintf(stderr, "krytool: cannot write to standard output: %s\n", std::strerror(errno));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  const bool tokenise = command == "tokenise", list = command == "list";
  if (!tokenise && !list) {
    std::fprintf(stderr, "krytool: unknown command '%s'\n", argv[1]);
    return usage();
  }
  // argc includes the program name: tokenise accepts 3 or 4, list exactly 3.
  if (argc < 3 || (tokenise && argc > 4) || (list && argc > 3)) return usage();
  std::vector<uint8_t> in;
  if (!read_file(argv[2], in)) {
    std::fprintf(stderr, "krytool: cannot read %s: %s\n", argv[2], std::strerror(errno));
    return 1;
  }
  return tokenise ? tokenise_command(argv[2], in, argc == 4 ? argv[3] : nullptr)
                  : list_command(argv[2], in);
}
