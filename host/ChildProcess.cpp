#include "host/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <thread>

extern char** environ;

namespace kesmo::host {

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> MergedEnvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('=') + 1);
    bool replaced = false;
    for (const std::string& x : extra) replaced = replaced || x.rfind(name, 0) == 0;
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> p;
  for (std::string& s : strings) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

// The process group that a signal to this program is passed on to; 0 for none.
std::atomic<pid_t> gForwardTo{0};
constexpr int kForwarded[] = {SIGINT, SIGTERM, SIGHUP};
// What each of those signals did before it was passed on; restored afterwards.
struct sigaction gBefore[std::size(kForwarded)];

// Passes the signal on, then raises it again with what it did before (the
// default, or a handler that cleans up before this program ends).
void ForwardAndEnd(int sig) {
  const pid_t group = gForwardTo.load();
  if (group > 0) kill(-group, sig);
  for (std::size_t i = 0; i < std::size(kForwarded); ++i)
    if (kForwarded[i] == sig) sigaction(sig, &gBefore[i], nullptr);
  raise(sig);
}

// Passes the signals on to group, or (0) restores what they did before. A
// signal that this program ignores (as under nohup) stays ignored.
void ForwardSignalsTo(pid_t group) {
  const bool was = gForwardTo.exchange(group) > 0;
  for (std::size_t i = 0; i < std::size(kForwarded); ++i) {
    if (group > 0 && !was) {
      sigaction(kForwarded[i], nullptr, &gBefore[i]);
      if (gBefore[i].sa_handler != SIG_IGN) signal(kForwarded[i], ForwardAndEnd);
    } else if (group <= 0 && was) {
      sigaction(kForwarded[i], &gBefore[i], nullptr);
    }
  }
}

}  // namespace

ChildProcess::~ChildProcess() {
  if (Running()) Stop();
  if (outFd_ >= 0) close(outFd_);
}

bool ChildProcess::Start(const std::vector<std::string>& argv, const SpawnOptions& options,
                         std::string& error) {
  int pipeFds[2] = {-1, -1};
  if (options.captureStdout && pipe2(pipeFds, O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (options.captureStdout) posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  if (options.quietStderr) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  if (options.passFd >= 0) posix_spawn_file_actions_adddup2(&actions, options.passFd, 3);
  if (!options.workDir.empty())
    posix_spawn_file_actions_addchdir_np(&actions, options.workDir.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  if (options.ownProcessGroup) {
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
  }

  std::vector<std::string> args = argv;
  std::vector<std::string> env = MergedEnvironment(options.extraEnv);
  std::vector<char*> argp = Pointers(args), envp = Pointers(env);
  const int rc = posix_spawnp(&pid_, argp[0], &actions, &attributes, argp.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (options.captureStdout) close(pipeFds[1]);
  if (rc != 0) {
    if (options.captureStdout) close(pipeFds[0]);
    pid_ = -1;
    error = std::strerror(rc);
    return false;
  }
  outFd_ = options.captureStdout ? pipeFds[0] : -1;
  ended_ = false;
  ownGroup_ = options.ownProcessGroup;
  if (ownGroup_) ForwardSignalsTo(pid_);
  return true;
}

bool ChildProcess::DrainOutput(int waitMs) {
  if (outFd_ < 0) {
    if (waitMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    return false;
  }
  pollfd p{outFd_, POLLIN, 0};
  if (poll(&p, 1, waitMs) <= 0) return false;
  char buf[4096];
  const ssize_t n = read(outFd_, buf, sizeof buf);
  if (n > 0) {
    output_.append(buf, static_cast<std::size_t>(n));
    return true;
  }
  if (n == 0) {  // the output was closed: nothing more to collect
    close(outFd_);
    outFd_ = -1;
  }
  return false;
}

bool ChildProcess::WaitFor(std::chrono::milliseconds timeout) {
  if (pid_ <= 0) return true;
  const auto deadline = Clock::now() + timeout;
  while (!ended_) {
    const pid_t r = waitpid(pid_, &status_, WNOHANG);
    if (r == pid_ || (r < 0 && errno != EINTR)) {
      ended_ = true;
      if (ownGroup_ && gForwardTo.load() == pid_) ForwardSignalsTo(0);
      break;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    DrainOutput(static_cast<int>(std::min<long long>(left.count(), 20)));
  }
  // Collect what is left; a descendant that keeps the output open is not waited for.
  while (DrainOutput(100)) {
  }
  return true;
}

void ChildProcess::Signal(int sig) const {
  // The group outlives its leader while any member runs, so it is signalled by
  // its number even after the leader has ended.
  kill(ownGroup_ ? -pid_ : pid_, sig);
}

void ChildProcess::Stop() {
  if (!Running()) return;
  Signal(SIGTERM);
  const bool ended = WaitFor(std::chrono::seconds(2));
  // Members of the group that outlived the leader, or ignore SIGTERM, are killed.
  if (ownGroup_) Signal(SIGKILL);
  if (ended) return;
  kill(pid_, SIGKILL);
  WaitFor(std::chrono::seconds(5));
}

int ChildProcess::ExitCode() const {
  return (ended_ && WIFEXITED(status_)) ? WEXITSTATUS(status_) : -1;
}

std::string EndText(const ChildProcess& child) {
  return child.ExitCode() >= 0 ? "exit code " + std::to_string(child.ExitCode())
                               : std::string("ended by a signal");
}

bool RunHelper(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
               std::chrono::milliseconds timeout, std::string& output) {
  ChildProcess child;
  std::string error;
  SpawnOptions options;
  options.extraEnv = extraEnv;
  options.captureStdout = true;
  options.quietStderr = true;
  if (!child.Start(argv, options, error)) return false;
  if (!child.WaitFor(timeout)) {
    child.Stop();
    return false;
  }
  output = child.Output();
  return child.ExitCode() == 0;
}

bool OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string dir = dirs.substr(start, end - start);
    if (access(((dir.empty() ? "." : dir) + "/" + name).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace kesmo::host
