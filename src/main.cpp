// kry: the runtime module. The command line is the DOS command tail; the
// interpreter runs on a thread with a large stack, and every way out of the
// process comes back here as ProcessExit.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "core/errors.h"
#include "core/startup.h"
#include "host/host_output.h"
#include "os/io_vectors.h"
#include "platform/display.h"
#include "values/variables.h"

namespace {

constexpr size_t INTERPRETER_STACK = size_t(256) << 20;
constexpr size_t MAX_TAIL = 126;

struct Run {
  std::string tail;
  int exit_code = 0;
};

void on_signal(int sig) { kry::g_host_signal = sig; }

void finish_output() {
  try {
    kry::display_finish();
    kry::host_flush();
  } catch (const kry::ProcessExit&) {
  }
}

void* interpreter_thread(void* arg) {
  Run& run = *static_cast<Run*>(arg);
  try {
    kry::dos_load_process(run.tail);
    kry::start_up();
    kry::start_running();
  } catch (const kry::ProcessExit& e) {
    run.exit_code = e.code;
  } catch (const kry::BasicError& e) {
    std::fprintf(stderr, "kry: error %u escaped the interpreter\n", unsigned(e.number));
    run.exit_code = 255;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kry: %s\n", e.what());
    run.exit_code = 255;
  }
  finish_output();
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  Run run;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) run.tail += ' ';
    run.tail += argv[i];
  }
  if (run.tail.size() > MAX_TAIL) {
    std::fprintf(stderr, "kry: the command line is %zu characters long; DOS allows at most %zu\n",
                 run.tail.size(), MAX_TAIL);
    return 255;
  }
  if (const char* plain = std::getenv("KRY_PLAIN"); plain && *plain && *plain != '0')
    kry::g_remembering_off = true;
  signal(SIGPIPE, SIG_IGN);
  struct sigaction sa {};
  sa.sa_handler = on_signal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);

  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, INTERPRETER_STACK);
  pthread_t thread;
  if (pthread_create(&thread, &attr, interpreter_thread, &run) != 0) {
    std::fprintf(stderr, "kry: cannot start the interpreter thread\n");
    return 255;
  }
  pthread_join(thread, nullptr);
  return run.exit_code;
}
