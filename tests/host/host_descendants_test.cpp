#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>

#include "host/ChildProcess.h"
#include "host/Descendants.h"
#include "tests/common/TempFolder.h"

using kesmo::host::AdoptOrphanedDescendants;
using kesmo::host::ChildProcess;
using kesmo::host::EndDescendants;
using kesmo::host::SpawnOptions;

namespace {

using namespace std::chrono_literals;

// 'Z' for a zombie, 0 when the process is gone, otherwise its state letter.
char State(pid_t pid) {
  const std::string line = ReadBytes("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t close = line.rfind(')');
  return close == std::string::npos || close + 2 >= line.size() ? 0 : line[close + 2];
}

// An orphan that left its parent's session is adopted and ended; the child that
// is kept runs on.
TEST(EndDescendants, EndsAdoptedOrphansAndKeepsTheOneKept) {
  ASSERT_TRUE(AdoptOrphanedDescendants());
  std::string error;
  ChildProcess kept;
  ASSERT_TRUE(kept.Start({"/bin/sh", "-c", "exec sleep 60"}, {}, error)) << error;
  ChildProcess parent;
  SpawnOptions options;
  options.captureStdout = true;
  ASSERT_TRUE(parent.Start(
      {"/bin/sh", "-c", "setsid sh -c 'exec sleep 60' </dev/null >/dev/null 2>&1 & echo $!"},
      options, error))
      << error;
  ASSERT_TRUE(parent.WaitFor(10s));
  const auto orphan = static_cast<pid_t>(std::stol(parent.Output()));
  ASSERT_NE(State(orphan), 0);

  const auto start = std::chrono::steady_clock::now();
  EndDescendants(kept.Pid());
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  EXPECT_EQ(State(orphan), 0);  // ended and reaped
  EXPECT_TRUE(kept.Running());
  EXPECT_NE(State(kept.Pid()), 'Z');
  EXPECT_NE(State(kept.Pid()), 0);
  kept.Stop();
}

}  // namespace
