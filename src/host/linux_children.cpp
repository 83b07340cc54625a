// fork, exec and wait, with the terminal and the signals handed over.
#include "host/linux_children.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/terminal_restore.h"

namespace kry::host {

// Runs a host program and waits for it, lending it the terminal meanwhile. The constructor keeps
// the terminal settings it finds, so it has to run before anything changes them. A run flushes
// buffered output, puts those settings in place, forks and execs, then restores the signal
// handling and the program's own settings in reverse order.
LinuxChildren::LinuxChildren(StandardOutput& out) : out_(out) {
  terminal_ = ::isatty(0) && ::tcgetattr(0, &start_) == 0;
}

FileError LinuxChildren::run(const std::vector<std::string>& argv) {
  if (argv.empty()) return FileError::NotFound;
  out_.flush();
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  // The terminal as the user had it, for the child; the program's own
  // state comes back after.
  termios program{};
  const bool terminal = terminal_ && ::tcgetattr(0, &program) == 0;
  hand_terminal_over();
  if (terminal) ::tcsetattr(0, TCSADRAIN, &start_);
  struct sigaction ignore {}, old_int{}, old_quit{};
  // Ignored from before the fork until the child has ended, so Ctrl-C at the terminal does not end
  // the waiting parent.
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGINT, &ignore, &old_int);
  ::sigaction(SIGQUIT, &ignore, &old_quit);

  int report[2];  // the child writes errno here when exec fails
  int exec_error = 0;
  pid_t pid = -1;
  // A successful exec closes the write end through O_CLOEXEC, so the parent reads 0 bytes and
  // exec_error stays 0; a failed one sends its errno.
  if (::pipe2(report, O_CLOEXEC) != 0) {
    exec_error = errno;
  } else {
    pid = ::fork();
    if (pid == 0) {
      struct sigaction dfl {};
      dfl.sa_handler = SIG_DFL;
      sigemptyset(&dfl.sa_mask);
      // Ignored signals and the signal mask survive exec, so the child resets them itself.
      for (int s : {SIGINT, SIGQUIT, SIGPIPE, SIGTERM}) ::sigaction(s, &dfl, nullptr);
      sigset_t none;
      sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      ::execv(args[0], args.data());
      const int e = errno;
      ssize_t ignored = ::write(report[1], &e, sizeof e);
      (void)ignored;
      ::_exit(127);
    }
    if (pid < 0) exec_error = errno;
    ::close(report[1]);
    if (pid > 0) {
      ssize_t n;
      // The parent's own write end must be closed by now, or this read would never see end of
      // file.
      do n = ::read(report[0], &exec_error, sizeof exec_error);
      while (n < 0 && errno == EINTR);
      if (n != sizeof exec_error) exec_error = 0;
      int status;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }
    ::close(report[0]);
  }

  ::sigaction(SIGINT, &old_int, nullptr);
  ::sigaction(SIGQUIT, &old_quit, nullptr);
  if (terminal) ::tcsetattr(0, TCSADRAIN, &program);
  take_terminal_back();
  if (exec_error == 0) return FileError::None;
  std::fprintf(stderr, "kry: cannot run %s: %s\n", args[0], std::strerror(exec_error));
  return exec_error == ENOENT ? FileError::NotFound : FileError::Other;
}

}  // namespace kry::host
