// Nothing that the command starts outlives the host: not a child that left the
// command's process group and session, and not the host's own Xvfb, whether the
// command ends, runs out of time or the host is ended by a signal.
#include <gtest/gtest.h>
#include <signal.h>

#include <thread>

#include "tests/e2e/HostRunner.h"

using kesmo::host::ChildProcess;
using kesmo::host::SpawnOptions;

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The pid written into file by a process of the command, waiting up to 10 s.
pid_t PidFrom(const fs::path& file) {
  for (int i = 0; i < 500 && ReadBytes(file).empty(); ++i) std::this_thread::sleep_for(20ms);
  const std::string text = ReadBytes(file);
  return text.empty() ? -1 : static_cast<pid_t>(std::stol(text));
}

// The fields of /proc/pid/stat after the process's name; empty when it is gone.
std::string StatAfterName(pid_t pid) {
  const std::string line = ReadBytes("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t close = line.rfind(')');
  return close == std::string::npos ? std::string() : line.substr(close + 2);
}

// Whether pid has ended (gone, or a zombie nobody has reaped yet), waiting up to 2 s.
bool Ended(pid_t pid) {
  for (int i = 0; i < 100; ++i) {
    const std::string stat = StatAfterName(pid);
    if (stat.empty() || stat[0] == 'Z') return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

// The Xvfb that the process parent started; -1 when there is none.
pid_t XvfbOf(pid_t parent) {
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string line = ReadBytes(entry.path() / "stat");
    if (line.find("(Xvfb)") == std::string::npos) continue;
    const std::string after = StatAfterName(std::stoi(name));
    if (after.size() > 2 && std::stol(after.substr(2)) == parent) return std::stoi(name);
  }
  return -1;
}

// A child of the command that starts a session of its own, writes its pid into
// "child" and appends to the exchange file from a second on, for a minute.
const std::string kEscapingChild =
    "setsid sh -c 'echo $$ > child; sleep 1; for i in $(seq 600); do echo late >> JWC_TEMP.TXT; "
    "sleep 0.1; done' </dev/null >/dev/null 2>&1 &\n"
    "while [ ! -s child ]; do sleep 0.01; done\n";

class HostDescendants : public HostRunner {};

TEST_F(HostDescendants, NothingTheCommandStartedOutlivesIt) {
  const struct {
    const char* name;
    const char* rest;     // what the command does after starting the child
    const char* timeout;  // --timeout
    const char* outcome;  // the start of standard output, or of standard error
  } cases[] = {
      {"ending", "printf 'hq\\r\\n' > JWC_TEMP.TXT", "60", "hq: "},
      {"running out of time", "exec sleep 60", "2", "kesmo-host: the command did not end"},
  };
  for (const auto& c : cases) {
    fs::remove(Dir() / "child");
    const auto command = InstallScript(kEscapingChild + c.rest);
    const HostOutcome r = RunHost({"run", "--command", command.string(), "--drawing",
                                   std::string(KESMO_SAMPLES_DIR) + "/default.txt", "--out",
                                   Out().string(), "--cancel", "--timeout", c.timeout});
    EXPECT_EQ((r.out + r.err).rfind(c.outcome, 0), 0u) << c.name << ": " << r.out << r.err;
    const pid_t child = PidFrom(Dir() / "child");
    ASSERT_GT(child, 0) << c.name;
    EXPECT_TRUE(Ended(child)) << c.name;
    const std::string returned = ReadBytes(Dir() / "JWC_TEMP.TXT");
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(ReadBytes(Dir() / "JWC_TEMP.TXT"), returned) << c.name;
  }
}

// A signal that ends the host, sent to the host alone, ends the command, what it
// started and the host's Xvfb.
TEST_F(HostDescendants, ASignalToTheHostEndsEverythingItStarted) {
  const auto command = InstallScript(
      "echo $$ > pid\nsetsid sh -c 'echo $$ > child; exec sleep 60' </dev/null >/dev/null 2>&1 "
      "&\nexec sleep 60");
  for (const int sig : {SIGTERM, SIGINT, SIGUSR1}) {
    fs::remove(Dir() / "pid");
    fs::remove(Dir() / "child");
    ChildProcess host;
    SpawnOptions options;
    options.quietStderr = true;
    options.extraEnv = {"DISPLAY="};
    std::string error;
    ASSERT_TRUE(host.Start({KESMO_HOST_EXE, "run", "--command", command.string(), "--out",
                            Out().string(), "--cancel", "--timeout", "60"},
                           options, error))
        << error;
    const pid_t pid = PidFrom(Dir() / "pid"), child = PidFrom(Dir() / "child");
    ASSERT_GT(pid, 0) << sig;
    ASSERT_GT(child, 0) << sig;
    const pid_t xvfb = XvfbOf(host.Pid());
    ASSERT_GT(xvfb, 0) << sig;

    ::kill(host.Pid(), sig);
    EXPECT_TRUE(host.WaitFor(20s)) << sig;
    EXPECT_EQ(host.ExitCode(), -1) << sig;  // ended by the signal, as before
    EXPECT_TRUE(Ended(pid)) << sig;
    EXPECT_TRUE(Ended(child)) << sig;
    EXPECT_TRUE(Ended(xvfb)) << sig;
  }
}

}  // namespace
