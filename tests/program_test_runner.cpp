// Runs one program test: tests/programs/NAME.bas through the real kry binary
// with KRY_DISPLAY=stream, and compares standard output byte for byte with
// NAME.out, the exit code with NAME.code (default 0) and, when present, the
// final text screen with NAME.screen and the final screenshot with NAME.png
// (decoded, compared by size and pixels; a different picture is written to
// program-output/NAME.png beside the kry binary). NAME.in is standard input
// and NAME.args holds extra command-line words. Every run gets a fresh empty
// scratch directory as drive S: (KRY_DRIVE_S), removed afterwards, so that
// programs that write files write them there and never into the source tree.
// With KRY_UPDATE_GOLDEN=1 the run's screen text and screenshot replace
// NAME.screen and NAME.png where those exist (an empty file asks for one).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/png_file.h"

namespace {

bool read_file(const std::string& path, std::string& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return true;
}

std::string visible(const std::string& s) {
  std::string o;
  for (unsigned char c : s) {
    if (c == '\\') o += "\\\\";
    else if (c >= 32 && c < 127) o += char(c);
    else {
      char b[8];
      std::snprintf(b, sizeof b, "\\x%02X", c);
      o += b;
    }
  }
  return o;
}

std::vector<std::string> split_lines(const std::string& s) {
  std::vector<std::string> v;
  size_t p = 0;
  while (p < s.size()) {
    size_t e = s.find('\n', p);
    if (e == std::string::npos) e = s.size() - 1;
    v.push_back(s.substr(p, e - p + 1));
    p = e + 1;
  }
  return v;
}

// A readable difference: the first lines that differ, with context.
void show_difference(const char* what, const std::string& want, const std::string& got) {
  auto a = split_lines(want), b = split_lines(got);
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  std::fprintf(stderr, "%s differs from line %zu (expected %zu bytes, got %zu):\n", what, i + 1,
               want.size(), got.size());
  size_t from = i >= 2 ? i - 2 : 0;
  for (size_t k = from; k < i; ++k) std::fprintf(stderr, "    %s\n", visible(a[k]).c_str());
  for (size_t k = i; k < a.size() && k < i + 5; ++k)
    std::fprintf(stderr, "  - %s\n", visible(a[k]).c_str());
  for (size_t k = i; k < b.size() && k < i + 5; ++k)
    std::fprintf(stderr, "  + %s\n", visible(b[k]).c_str());
}

// Puts a copy of a file at `to`. The three runs of a test may do it at once,
// so each writes its own copy and renames it into place.
bool place(const std::string& from, const std::string& to) {
  const std::string part = to + "." + std::to_string(getpid());
  std::error_code ec;
  std::filesystem::copy_file(from, part, std::filesystem::copy_options::overwrite_existing, ec);
  if (!ec) std::filesystem::rename(part, to, ec);
  if (ec) std::fprintf(stderr, "cannot write %s: %s\n", to.c_str(), ec.message().c_str());
  return !ec;
}

// The final screenshot against the golden picture: same size, same pixels.
// A different picture is kept where the developer can look at it.
bool same_picture(const std::string& golden, const std::string& got, const std::string& keep) {
  using kry::host::RgbImage;
  RgbImage want, have;
  try {
    want = kry::host::read_png(golden);
  } catch (const kry::host::PngError& e) {
    std::fprintf(stderr, "cannot read %s: %s\n", golden.c_str(), e.what());
    return false;
  }
  try {
    have = kry::host::read_png(got);
  } catch (const kry::host::PngError& e) {
    std::fprintf(stderr, "the run wrote no readable screenshot: %s\n", e.what());
    return false;
  }
  if (want.width == have.width && want.height == have.height && want.bytes == have.bytes) return true;
  if (want.width != have.width || want.height != have.height) {
    std::fprintf(stderr, "final screenshot is %ux%u, expected %ux%u\n", have.width, have.height, want.width,
                 want.height);
  } else {
    size_t first = 0, count = 0;
    for (size_t i = 0; i < want.bytes.size(); i += 3)
      if (std::memcmp(&want.bytes[i], &have.bytes[i], 3) != 0 && count++ == 0) first = i / 3;
    std::fprintf(stderr, "final screenshot differs in %zu pixels, the first at x %zu y %zu\n", count,
                 first % want.width, first / want.width);
  }
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(keep).parent_path(), ec);
  if (place(got, keep)) std::fprintf(stderr, "the screenshot this run made is %s\n", keep.c_str());
  return false;
}

std::vector<std::string> split_words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> w;
  std::string x;
  while (in >> x) w.push_back(x);
  return w;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: program_test_runner KRY DIR NAME\n");
    return 2;
  }
  const std::string kry = argv[1], dir = argv[2], name = argv[3];
  const std::string base = dir + "/" + name;
  std::string want_out, want_code = "0", args, want_screen;
  if (!read_file(base + ".out", want_out)) {
    std::fprintf(stderr, "missing %s.out\n", base.c_str());
    return 1;
  }
  read_file(base + ".code", want_code);
  read_file(base + ".args", args);
  const bool check_screen = read_file(base + ".screen", want_screen);
  const bool check_png = std::filesystem::exists(base + ".png");
  const char* update = std::getenv("KRY_UPDATE_GOLDEN");
  const bool update_golden = update && std::strcmp(update, "1") == 0;

  char tmpl[] = "/tmp/kry-test-XXXXXX";
  int out_fd = mkstemp(tmpl);
  const std::string out_path = tmpl;
  const std::string screen_path = out_path + ".screen";
  const std::string png_path = out_path + ".png";

  char drive_tmpl[] = "/tmp/kry-drive-s-XXXXXX";
  if (!mkdtemp(drive_tmpl)) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string drive_s = drive_tmpl;
  struct RemoveScratch {
    std::string dir;
    ~RemoveScratch() {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  } remove_scratch{drive_s};

  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    std::string in_path = name + ".in";
    int in_fd = open(in_path.c_str(), O_RDONLY);
    if (in_fd < 0) in_fd = open("/dev/null", O_RDONLY);
    dup2(in_fd, 0);
    dup2(out_fd, 1);
    setenv("KRY_DISPLAY", "stream", 1);
    setenv("KRY_DRIVE_S", drive_s.c_str(), 1);
    if (check_screen) setenv("KRY_SCREEN_TEXT", screen_path.c_str(), 1);
    if (check_png) setenv("KRY_SCREENSHOT", png_path.c_str(), 1);
    std::vector<std::string> words = {kry, name + ".bas"};
    for (auto& w : split_words(args)) words.push_back(w);
    std::vector<char*> av;
    for (auto& w : words) av.push_back(w.data());
    av.push_back(nullptr);
    execv(kry.c_str(), av.data());
    _exit(127);
  }
  int status = 0;
  auto start = std::chrono::steady_clock::now();
  for (;;) {
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) break;
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(30)) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      std::fprintf(stderr, "%s: timed out after 30 s\n", name.c_str());
      unlink(out_path.c_str());
      unlink(screen_path.c_str());
      unlink(png_path.c_str());
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  close(out_fd);
  std::string got_out, got_screen;
  read_file(out_path, got_out);
  unlink(out_path.c_str());
  bool ok = true;
  if (got_out != want_out) {
    show_difference("standard output", want_out, got_out);
    ok = false;
  }
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (code != std::atoi(want_code.c_str())) {
    std::fprintf(stderr, "exit code %d, expected %d\n", code, std::atoi(want_code.c_str()));
    ok = false;
  }
  if (check_screen) {
    read_file(screen_path, got_screen);
    if (update_golden) {
      ok = place(screen_path, base + ".screen") && ok;
    } else if (got_screen != want_screen) {
      show_difference("final text screen", want_screen, got_screen);
      ok = false;
    }
    unlink(screen_path.c_str());
  }
  if (check_png) {
    if (update_golden) {
      ok = place(png_path, base + ".png") && ok;
    } else {
      const std::string keep =
          (std::filesystem::path(kry).parent_path() / "program-output" / (name + ".png")).string();
      ok = same_picture(base + ".png", png_path, keep) && ok;
    }
    unlink(png_path.c_str());
  }
  return ok ? 0 : 1;
}
