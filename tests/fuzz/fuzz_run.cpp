// Fuzz target: any text as a program, run three times: as it is, with
// nothing remembered (KRY_PLAIN's mode), and checking every use of what is
// remembered against the text (KRY_REMEMBER_CHECK's mode, where a difference
// ends the run with the check's exit code). Whatever the program does, the
// interpreter must end it with a BASIC error, END or the stop request of a
// watchdog, never crash or touch memory outside the emulated PC; the check
// must find no difference; and all runs must show the same output unless the
// watchdog stopped one (or the program reads the clock). A runaway program
// is stopped the way SIGINT stops one.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "basic/program/program_lines.h"
#include "basic/program/program_text.h"
#include "basic/program/tokens.h"
#include "basic/remember/remember.h"
#include "basic/runtime/diagnostics.h"
#include "basic/runtime/errors.h"
#include "basic/runtime/main_loop.h"
#include "pc/dos/dos_process.h"
#include "pc/memory.h"
#include "support/test_machine.h"

namespace {

std::mutex g_mutex;
std::condition_variable g_wake;
unsigned g_run = 0;  // the run the watchdog is timing; 0 when none
bool g_started = false;

void watchdog() {
  std::unique_lock<std::mutex> lock(g_mutex);
  for (;;) {
    g_wake.wait(lock, [] { return g_run != 0; });
    const unsigned run = g_run;
    if (!g_wake.wait_for(lock, std::chrono::milliseconds(200), [run] { return g_run != run; }))
      kry::request_termination(2);
  }
}

struct Outcome {
  std::string output;
  bool stopped;  // by the watchdog
  bool differed;  // the check found a remembered entry that differs from the text
};

Outcome run_once(const std::vector<uint8_t>& prog, kry::remember::Mode mode, std::string& sink) {
  sink.clear();
  kry::test::start_machine("P", mode);
  kry::copy_to_memory(kry::DATA_BASE + kry::page(), prog.data(), prog.size());
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    static unsigned counter = 0;
    g_run = ++counter;
  }
  g_wake.notify_all();
  bool stopped = false, differed = false;
  try {
    kry::check_program(true);
    kry::interpret();
  } catch (const kry::ProcessExit& e) {
    stopped = e.code == 130;
    differed = mode == kry::remember::Mode::Check && e.code == kry::CHECK_FAILED_EXIT;
  } catch (const kry::BasicError&) {
  }
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_run = 0;
  }
  g_wake.notify_all();
  return Outcome{sink, stopped, differed};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::string sink;
  if (!g_started) {
    g_started = true;
    std::thread(watchdog).detach();
    kry::test::g_child_processes_allowed = false;
    kry::test::test_host().out.capture(&sink);
  }
  std::vector<uint8_t> prog;
  try {
    prog = kry::tokenise_program_text(std::span<const uint8_t>(data, size));
  } catch (const kry::TextProgramError&) {
    return 0;
  }
  if (prog.size() > 0x10000 - 0x900 - 0x1000) return 0;
  const Outcome a = run_once(prog, kry::remember::Mode::On, sink);
  const Outcome b = run_once(prog, kry::remember::Mode::Off, sink);
  const Outcome c = run_once(prog, kry::remember::Mode::Check, sink);
  if (c.differed) __builtin_trap();
  bool clock = false;
  for (uint8_t t : prog)
    if (t == kry::tok::RND || t == kry::tok::TIME) clock = true;
  if (!a.stopped && !b.stopped && !clock && a.output != b.output) __builtin_trap();
  if (!a.stopped && !c.stopped && !clock && a.output != c.output) __builtin_trap();
  return 0;
}
