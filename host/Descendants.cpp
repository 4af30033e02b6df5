#include "host/Descendants.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "host/TemporaryFolder.h"

namespace kesmo::host {

namespace {

long NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000L + t.tv_nsec / 1000000L;
}

void PauseMs(long ms) {
  timespec t{ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

// Reads the parent and the state of process name (a /proc entry) from its
// "pid (comm) state ppid ..." line; false for an entry that is no process.
bool ParentAndState(const char* name, pid_t& parent, char& state) {
  char path[64] = "/proc/";
  std::size_t n = 6;
  for (const char* c = name; *c; ++c) {
    if (*c < '0' || *c > '9' || n + 6 >= sizeof path) return false;
    path[n++] = *c;
  }
  for (const char* c = "/stat"; *c; ++c) path[n++] = *c;
  path[n] = '\0';
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char line[256];
  const ssize_t got = read(fd, line, sizeof line);
  close(fd);
  // The name in parentheses may hold anything; the fields follow its last ')'.
  ssize_t end = got - 1;
  while (end >= 0 && line[end] != ')') --end;
  if (end < 0 || end + 4 >= got) return false;
  state = line[end + 2];
  long ppid = 0;
  for (ssize_t i = end + 4; i < got && line[i] >= '0' && line[i] <= '9'; ++i)
    ppid = ppid * 10 + (line[i] - '0');
  parent = static_cast<pid_t>(ppid);
  return true;
}

// Calls f(pid, state) for every child of this process, read from /proc without
// allocating.
template <class F>
void ForEachChild(F f) {
  const pid_t self = getpid();
  const int dir = open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  alignas(dirent64) char buf[4096];  // small enough for a signal's own stack
  for (ssize_t got; (got = getdents64(dir, buf, sizeof buf)) > 0;) {
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buf + at);
      at += entry->d_reclen;
      pid_t parent = 0;
      char state = 0;
      if (ParentAndState(entry->d_name, parent, state) && parent == self) {
        long pid = 0;
        for (const char* c = entry->d_name; *c; ++c) pid = pid * 10 + (*c - '0');
        f(static_cast<pid_t>(pid), state);
      }
    }
  }
  close(dir);
}

// Sends sig to every child but keep, reaps those that have ended, and tells
// whether any other child was found.
bool SignalChildren(int sig, pid_t keep) {
  bool found = false;
  ForEachChild([&](pid_t pid, char state) {
    if (pid == keep) return;
    found = true;
    if (state != 'Z') kill(pid, sig);
    waitpid(pid, nullptr, WNOHANG);
  });
  return found;
}

// The signals whose default ends the program; SIGKILL and SIGSTOP cannot be caught.
constexpr std::array kEnding = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT,
                                SIGBUS,  SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGPIPE,
                                SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM,
                                SIGPROF, SIGIO,   SIGPWR,    SIGSYS};

// What each signal did before the guard; indexed by signal number.
struct sigaction gBefore[_NSIG];

void EndDescendantsThenAsBefore(int sig, siginfo_t* info, void* context) {
  const int saved = errno;
  EndDescendants(-1);
  // With nothing left to write into them, the host's own folders go too.
  RemoveTemporaryFolders();
  sigaction(sig, &gBefore[sig], nullptr);
  errno = saved;
  const struct sigaction& before = gBefore[sig];
  if ((before.sa_flags & SA_SIGINFO) && before.sa_sigaction)
    before.sa_sigaction(sig, info, context);
  else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN)
    before.sa_handler(sig);
  else
    raise(sig);  // delivered with the default action once this handler returns
}

}  // namespace

bool AdoptOrphanedDescendants() { return prctl(PR_SET_CHILD_SUBREAPER, 1) == 0; }

void EndDescendants(pid_t keep) {
  const long start = NowMs();
  if (SignalChildren(SIGTERM, keep)) {
    for (int i = 0; NowMs() - start < 1000; ++i) {
      PauseMs(i < 10 ? 1 : 10);
      bool running = false;
      ForEachChild([&](pid_t pid, char state) {
        if (pid == keep) return;
        running = running || state != 'Z';
        waitpid(pid, nullptr, WNOHANG);
      });
      if (!running) break;
    }
  }
  // Whatever is left is killed; what it started is adopted when it dies, and
  // killed in the next round.
  while (SignalChildren(SIGKILL, keep) && NowMs() - start < 5000) PauseMs(1);
}

EndDescendantsOnSignal::EndDescendantsOnSignal() {
  std::vector<int> signals(kEnding.begin(), kEnding.end());
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) signals.push_back(sig);
  for (int sig : signals) {
    struct sigaction before {};
    if (sigaction(sig, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) continue;
    gBefore[sig] = before;
    struct sigaction guard {};
    guard.sa_sigaction = EndDescendantsThenAsBefore;
    // On the alternate stack where one is set up (as the sanitizers do), so that a
    // stack overflow is handled too; one ending at a time.
    guard.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigfillset(&guard.sa_mask);
    if (sigaction(sig, &guard, nullptr) == 0) installed_.push_back(sig);
  }
}

EndDescendantsOnSignal::~EndDescendantsOnSignal() {
  for (int sig : installed_) sigaction(sig, &gBefore[sig], nullptr);
}

}  // namespace kesmo::host
