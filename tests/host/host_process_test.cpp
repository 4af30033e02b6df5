/*
 * Starts real /bin/sh commands and checks what the parent sees of them: captured output, exit
 * code, timeouts and the end of a whole process group. A test starts a child, waits with a limit,
 * and then reads the result or stops the child. The commands meant to be cut short sleep for 60
 * seconds, so a bound of 10 seconds shows that nobody waited for them.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "host/ChildProcess.h"

using kesmo::host::ChildProcess;
using kesmo::host::RunHelper;
using kesmo::host::SpawnOptions;

namespace {

using namespace std::chrono_literals;

TEST(ChildProcess, CollectsOutputAndExitCode) {
  ChildProcess child;
  std::string error;
  SpawnOptions options;
  options.captureStdout = true;
  options.extraEnv = {"KESMO_TEST_WORD=hello"};
  ASSERT_TRUE(child.Start({"/bin/sh", "-c", "echo $KESMO_TEST_WORD; exit 3"}, options, error));
  ASSERT_TRUE(child.WaitFor(10s));
  EXPECT_EQ(child.Output(), "hello\n");
  EXPECT_EQ(child.ExitCode(), 3);
}

TEST(ChildProcess, StopEndsAChildThatRunsOn) {
  ChildProcess child;
  std::string error;
  // With exec the sleep replaces the shell and keeps its pid, so stopping this one process is
  // enough without a process group.
  ASSERT_TRUE(child.Start({"/bin/sh", "-c", "exec sleep 60"}, {}, error));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(child.WaitFor(200ms));
  EXPECT_TRUE(child.Running());
  const pid_t pid = child.Pid();
  child.Stop();
  EXPECT_FALSE(child.Running());
  EXPECT_EQ(child.ExitCode(), -1);
  // Signal 0 only probes the pid; a zombie would still be found, so a failure here shows that the
  // child was reaped too.
  EXPECT_NE(kill(pid, 0), 0);  // gone and reaped
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

// A process that has ended, whether or not its parent has reaped it yet.
bool Ended(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  // The program name stands in parentheses and may itself contain ')' or spaces, so the last ')'
  // is sought; the state letter follows after one space, as in "12 (sleep) Z".
  const std::size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

// A command that is a script starting a child: stopping it ends the child too.
TEST(ChildProcess, StopEndsTheWholeProcessGroup) {
  ChildProcess child;
  std::string error;
  SpawnOptions options;
  options.captureStdout = true;
  options.ownProcessGroup = true;
  // The shell reports the sleep's pid through the captured output and waits; the redirections keep
  // the sleep from holding that pipe open.
  ASSERT_TRUE(child.Start({"/bin/sh", "-c", "sleep 60 </dev/null >/dev/null & echo $!; wait"},
                          options, error));
  EXPECT_FALSE(child.WaitFor(300ms));
  const pid_t grandchild = static_cast<pid_t>(std::stol(child.Output()));
  ASSERT_FALSE(Ended(grandchild));
  child.Stop();
  EXPECT_FALSE(child.Running());
  // The grandchild is not this process's to reap, so its end is polled for up to 100 times 20 ms,
  // about 2 seconds.
  for (int i = 0; i < 100 && !Ended(grandchild); ++i) std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(Ended(grandchild));
}

TEST(ChildProcess, MissingProgramIsReported) {
  ChildProcess child;
  std::string error;
  EXPECT_FALSE(child.Start({"/nonexistent/kesmo-nothing"}, {}, error));
  EXPECT_FALSE(error.empty());
  std::string output;
  EXPECT_FALSE(RunHelper({"kesmo-no-such-helper"}, {}, 5s, output));
}

TEST(RunHelper, TrueOnlyForACleanEnd) {
  std::string output;
  EXPECT_TRUE(RunHelper({"/bin/sh", "-c", "printf 'a\\nb'"}, {}, 10s, output));
  EXPECT_EQ(output, "a\nb");
  EXPECT_FALSE(RunHelper({"/bin/sh", "-c", "exit 1"}, {}, 10s, output));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(RunHelper({"/bin/sh", "-c", "exec sleep 60"}, {}, 300ms, output));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

}  // namespace
