// Fuzz target: any text as a program, run twice: as it is, and with nothing
// remembered (KRY_PLAIN's mode). Whatever the program does, the interpreter
// must end it with a BASIC error, END or the stop request of a watchdog,
// never crash or touch memory outside the emulated PC; and both runs must
// show the same output unless the watchdog stopped one (or the program reads
// the clock). A runaway program is stopped the way SIGINT stops one.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/errors.h"
#include "core/main_loop.h"
#include "core/program.h"
#include "core/program_text.h"
#include "core/startup.h"
#include "core/tokens.h"
#include "host/host_output.h"
#include "os/io_vectors.h"
#include "platform/memory.h"
#include "values/variables.h"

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
      kry::g_host_signal = 2;
  }
}

struct Outcome {
  std::string output;
  bool stopped;  // by the watchdog
};

Outcome run_once(const std::vector<uint8_t>& prog, bool plain, std::string& sink) {
  sink.clear();
  std::memset(kry::MEM, 0, kry::MEM_SIZE);
  kry::g_host_signal = 0;
  kry::g_remembering_off = plain;
  kry::dos_load_process("P");
  kry::start_up();
  std::memcpy(kry::DATA + kry::page(), prog.data(), prog.size());
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    static unsigned counter = 0;
    g_run = ++counter;
  }
  g_wake.notify_all();
  bool stopped = false;
  try {
    kry::check_program(true);
    kry::interpret();
  } catch (const kry::ProcessExit& e) {
    stopped = e.code == 130;
  } catch (const kry::BasicError&) {
  }
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_run = 0;
  }
  g_wake.notify_all();
  return Outcome{sink, stopped};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::string sink;
  if (!g_started) {
    g_started = true;
    std::thread(watchdog).detach();
    kry::host_capture(&sink);
  }
  std::vector<uint8_t> prog;
  try {
    prog = kry::tokenise_program_text(std::span<const uint8_t>(data, size));
  } catch (const kry::TextProgramError&) {
    return 0;
  }
  if (prog.size() > 0x10000 - 0x900 - 0x1000) return 0;
  const Outcome a = run_once(prog, false, sink);
  const Outcome b = run_once(prog, true, sink);
  bool clock = false;
  for (uint8_t c : prog)
    if (c == kry::tok::RND || c == kry::tok::TIME) clock = true;
  if (!a.stopped && !b.stopped && !clock && a.output != b.output) __builtin_trap();
  return 0;
}
