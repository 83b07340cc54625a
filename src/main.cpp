// kry: the runtime module. main answers the front end's own words (front/),
// checks and reads the settings, creates the host backends and connects the
// emulated PC to them, gives a program named by a host path a drive of its
// own, lets the DOS loader build the process from the command tail, and
// runs the module on a thread with a large stack (the window, when there
// is one, runs on the main thread meanwhile, as SDL wants). Every way out
// of the process comes back here as ProcessExit; a signal that ended the
// run then ends the process.
#include <pthread.h>
#include <unistd.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "basic/runtime/errors.h"
#include "basic/runtime/settings.h"
#include "basic/runtime/startup.h"
#include "front/command_line.h"
#include "front/final_screen.h"
#include "front/setting_values.h"
#include "front/signals.h"
#include "host/linux_children.h"
#include "host/linux_clock.h"
#include "host/linux_files.h"
#include "host/linux_keys.h"
#include "host/sdl_window.h"
#include "host/standard_output.h"
#include "host/stream_display.h"
#include "host/tty_display.h"
#include "pc/display/display.h"
#include "pc/dos/dos_files.h"
#include "pc/dos/dos_process.h"
#include "pc/dos/dos_program_drive.h"
#include "pc/machine.h"

namespace {

constexpr size_t INTERPRETER_STACK = size_t(256) << 20;

struct Run {
  kry::Settings settings;
  int exit_code = 0;
  kry::host::SdlWindow* window = nullptr;  // runs on the main thread until the interpreter ends
};

using kry::front::setting_on;

kry::Settings read_settings() {
  kry::Settings s;
  if (setting_on("KRY_PLAIN")) s.remembering = kry::remember::Mode::Off;
  if (setting_on("KRY_REMEMBER_CHECK")) s.remembering = kry::remember::Mode::Check;
  s.exit_on_error = setting_on("KRY_EXIT_ON_ERROR");
  return s;
}

// --help and --version: their text on standard output; exit code 1 when it
// cannot be written.
int print_front_text(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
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
  if (run.window) run.window->stop();
  return nullptr;
}

// KRY_DISPLAY=window: an SDL window is the display and the keyboard, and
// closing it ends the program. nullptr (and said why) when none opens.
constexpr int NO_WINDOW_EXIT = 2;
std::unique_ptr<kry::host::SdlWindow> open_window() {
  auto window = std::make_unique<kry::host::SdlWindow>();
  std::string why;
  if (!window->open(why)) {
    std::fprintf(stderr, "kry: cannot open a window: %s\n", why.c_str());
    return nullptr;
  }
  window->set_close_action([] { kry::request_termination(kry::CLOSE_REQUEST); });
  window->set_break_action([] { kry::request_termination(SIGINT); });
  // Hidden, for the tests: the window's last frame written at the end.
  if (const char* capture = std::getenv("KRY_WINDOW_CAPTURE"); capture && *capture) window->set_capture(capture);
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  switch (kry::front::front_word(words)) {
    case kry::front::FrontWord::Help: return print_front_text(kry::front::HELP_TEXT);
    case kry::front::FrontWord::Version: return print_front_text(kry::front::version_text());
    case kry::front::FrontWord::None: break;
  }
  if (!kry::front::settings_valid()) return kry::front::BAD_SETTING_EXIT;
  Run run;
  run.settings = read_settings();

  kry::host::StandardOutput out;
  kry::host::LinuxChildren children(out);  // first: it keeps the terminal's own state
  kry::host::StreamDisplay stream(out);
  std::optional<kry::host::TtyDisplay> tty;
  kry::host::DisplaySink* display = &stream;
  if (kry::front::display_choice() == kry::front::DisplayChoice::Tty) display = &tty.emplace(out);
  kry::host::LinuxFiles files(out);
  kry::host::LinuxClock clock;
  std::unique_ptr<kry::host::SdlWindow> window;
  if (kry::front::display_choice() == kry::front::DisplayChoice::Window && !(window = open_window()))
    return NO_WINDOW_EXIT;
  run.window = window.get();
  std::optional<kry::host::LinuxKeys> keys;
  if (!window) keys.emplace(0);  // after the children: it may put the terminal in raw mode
  if (window) display = window.get();
  kry::host::KeySource* typed = window ? static_cast<kry::host::KeySource*>(window.get()) : &*keys;
  kry::pc_connect(kry::host::Host{display, &files, &clock, &children, typed});
  kry::pc_reset();  // power-on
  kry::DriveRoots roots = read_drive_roots();
  if (!drive_roots_usable(files, roots)) return 255;
  // A program named by a host path: its directory is a drive of its own.
  const kry::front::HostProgram program = kry::front::find_host_program(words);
  const unsigned program_drive = kry::free_program_drive(roots);
  const bool mapped = program.word >= 0 && program_drive < kry::DRIVES;
  if (mapped) {
    roots[program_drive] = program.directory;
    run.settings.program_label = words[size_t(program.word)];
  }
  kry::dos_files_init(roots);
  const std::string tail = kry::front::command_tail(
      words, mapped ? program.word : -1,
      mapped ? kry::dos_program_name(program_drive, program.name) : std::string());
  if (tail.size() > kry::psp::MAX_TAIL) {
    std::fprintf(stderr, "kry: the command line is %zu characters long; DOS allows at most %u\n",
                 tail.size(), kry::psp::MAX_TAIL);
    return 255;
  }
  if (!connect_devices()) return 255;
  kry::dos_load_process(tail);

  signal(SIGPIPE, SIG_IGN);
  kry::front::install_termination_handlers();

  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, INTERPRETER_STACK);
  pthread_t thread;
  if (pthread_create(&thread, &attr, interpreter_thread, &run) != 0) {
    std::fprintf(stderr, "kry: cannot start the interpreter thread\n");
    return 255;
  }
  if (window) window->run();
  pthread_join(thread, nullptr);
  // Output that could not be written makes the exit code an error.
  if (!kry::display_finish() && run.exit_code == 0) run.exit_code = 1;
  // A person at a terminal started the window: the final screen stays up
  // until they dismiss it (a script's window closes at the end).
  if (window && isatty(0)) window->hold_until_dismissed();
  // KRY_SCREEN_TEXT and KRY_SCREENSHOT: the final screen's files.
  if (!kry::front::write_final_screen() && run.exit_code == 0) run.exit_code = 1;
  if (keys) keys->give_back_terminal();  // a signal's end skips the destructors
  kry::front::end_by_signal_if_asked(run.exit_code);
  return run.exit_code;
}
