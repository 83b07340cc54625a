// kry: the runtime module. main reads the settings, creates the host
// backends and connects the emulated PC to them, lets the DOS loader build
// the process from the command line, and runs the module on a thread with a
// large stack. Every way out of the process comes back here as ProcessExit.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <utility>

#include "basic/runtime/errors.h"
#include "basic/runtime/settings.h"
#include "basic/runtime/startup.h"
#include "host/linux_children.h"
#include "host/linux_clock.h"
#include "host/linux_files.h"
#include "host/linux_keys.h"
#include "host/standard_output.h"
#include "host/stream_display.h"
#include "pc/display/display.h"
#include "pc/dos/dos_files.h"
#include "pc/dos/dos_process.h"
#include "pc/machine.h"

namespace {

constexpr size_t INTERPRETER_STACK = size_t(256) << 20;

struct Run {
  kry::Settings settings;
  int exit_code = 0;
};

void on_signal(int sig) { kry::request_termination(sig); }

bool setting_on(const char* name) {
  const char* v = std::getenv(name);
  return v && *v && *v != '0';
}

kry::Settings read_settings() {
  kry::Settings s;
  if (setting_on("KRY_PLAIN")) s.remembering = kry::remember::Mode::Off;
  if (setting_on("KRY_REMEMBER_CHECK")) s.remembering = kry::remember::Mode::Check;
  return s;
}

// KRY_DRIVE_A to KRY_DRIVE_Z: the host directory of each drive.
kry::DriveRoots read_drive_roots() {
  kry::DriveRoots roots;
  char name[] = "KRY_DRIVE_X";
  for (unsigned d = 0; d < kry::DRIVES; ++d) {
    name[10] = char('A' + d);
    if (const char* v = std::getenv(name); v && *v) roots[d] = v;
  }
  return roots;
}

// Each mapped drive must be a directory; false (and said why) when not.
bool drive_roots_usable(kry::host::HostFiles& files, const kry::DriveRoots& roots) {
  for (unsigned d = 0; d < kry::DRIVES; ++d) {
    kry::host::FileInfo info;
    if (!roots[d].empty() && (files.info(roots[d], info) != kry::host::FileError::None || !info.directory)) {
      std::fprintf(stderr, "kry: KRY_DRIVE_%c=%s is not a directory\n", char('A' + d), roots[d].c_str());
      return false;
    }
  }
  return true;
}

// KRY_AUX and KRY_PRINTER: the files the auxiliary device and the printer
// append to; false (and said why) when one cannot be opened.
bool connect_devices() {
  for (const auto& [setting, handle] : {std::pair{"KRY_AUX", 3}, std::pair{"KRY_PRINTER", 4}}) {
    const char* path = std::getenv(setting);
    if (path && *path && !kry::dos_set_device_sink(uint16_t(handle), path)) {
      std::fprintf(stderr, "kry: cannot open %s=%s for appending\n", setting, path);
      return false;
    }
  }
  return true;
}

void* interpreter_thread(void* arg) {
  Run& run = *static_cast<Run*>(arg);
  try {
    kry::run_module(run.settings);
  } catch (const kry::ProcessExit& e) {
    run.exit_code = e.code;
  } catch (const kry::BasicError& e) {
    std::fprintf(stderr, "kry: error %u escaped the interpreter\n", unsigned(e.number));
    run.exit_code = 255;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kry: %s\n", e.what());
    run.exit_code = 255;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  if (tail.size() > kry::psp::MAX_TAIL) {
    std::fprintf(stderr, "kry: the command line is %zu characters long; DOS allows at most %u\n",
                 tail.size(), kry::psp::MAX_TAIL);
    return 255;
  }
  Run run;
  run.settings = read_settings();

  kry::host::StandardOutput out;
  kry::host::LinuxChildren children(out);  // first: it keeps the terminal's own state
  kry::host::StreamDisplay display(out);
  kry::host::LinuxFiles files(out);
  kry::host::LinuxClock clock;
  kry::host::LinuxKeys keys(0);  // after the children: it may put the terminal in raw mode
  kry::pc_connect(kry::host::Host{&display, &files, &clock, &children, &keys});
  const kry::DriveRoots roots = read_drive_roots();
  if (!drive_roots_usable(files, roots)) return 255;
  kry::dos_files_init(roots);
  if (!connect_devices()) return 255;
  kry::dos_load_process(tail);

  signal(SIGPIPE, SIG_IGN);
  struct sigaction sa {};
  sa.sa_handler = on_signal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);

  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, INTERPRETER_STACK);
  pthread_t thread;
  if (pthread_create(&thread, &attr, interpreter_thread, &run) != 0) {
    std::fprintf(stderr, "kry: cannot start the interpreter thread\n");
    return 255;
  }
  pthread_join(thread, nullptr);
  // Output that could not be written makes the exit code an error.
  if (!kry::display_finish() && run.exit_code == 0) run.exit_code = 1;
  return run.exit_code;
}
