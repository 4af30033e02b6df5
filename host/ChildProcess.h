#pragma once
// Starting a program, waiting for it with a time limit and ending it: the command
// under test and the helper programs (Xvfb, xdotool, import, rsvg-convert).
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace kesmo::host {

struct SpawnOptions {
  std::vector<std::string> extraEnv;  // "NAME=value", added to or replacing the host's own
  bool captureStdout = false;         // collect standard output (see ChildProcess::Output)
  bool quietStderr = false;           // send standard error to /dev/null
  int passFd = -1;                    // handed to the child as its descriptor 3
  std::string workDir;                // when not empty: the child's current folder
  // Start the child as the leader of a process group of its own: Stop ends the
  // whole group (what a script starts as well), and an interrupt, hang-up or
  // termination of this program is passed on to the group while the child runs.
  bool ownProcessGroup = false;
};

class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // A child still running is ended and reaped.
  ~ChildProcess();

  // Starts argv[0] (a path, or a name looked up in PATH). False with a reason when
  // it cannot be started.
  bool Start(const std::vector<std::string>& argv, const SpawnOptions& options, std::string& error);
  // Waits until the child ends or the time is up; true when it has ended.
  bool WaitFor(std::chrono::milliseconds timeout);
  bool Running() const { return pid_ > 0 && !ended_; }
  // Asks the child (with its process group, when it leads one) to end, and kills
  // it when it has not ended after a short grace.
  void Stop();
  pid_t Pid() const { return pid_; }
  // After the end: the exit code, or -1 when a signal ended the child.
  int ExitCode() const;
  const std::string& Output() const { return output_; }

 private:
  // Reads what the child wrote, waiting up to waitMs; true when something was read.
  bool DrainOutput(int waitMs);

  // Sends sig to the child, or to its whole process group when it leads one.
  void Signal(int sig) const;

  pid_t pid_ = -1;
  bool ownGroup_ = false;
  bool ended_ = false;
  int status_ = 0;
  int outFd_ = -1;
  std::string output_;
};

// How an ended child ended: "exit code N" or "ended by a signal".
std::string EndText(const ChildProcess& child);

// Runs a helper program to its end, killing it at the time limit. True when it
// ended by itself with exit code 0; output receives its standard output.
bool RunHelper(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
               std::chrono::milliseconds timeout, std::string& output);

// True when a program of that name is on the PATH, as Start would find it.
bool OnPath(const std::string& name);

}  // namespace kesmo::host
