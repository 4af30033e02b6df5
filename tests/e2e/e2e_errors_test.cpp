// Bad input to the host: a clear one-line error and a non-zero exit, and the
// drawing as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <thread>

#include "tests/common/Sanitizer.h"
#include "tests/e2e/HostRunner.h"

using kesmo::host::ChildProcess;
using kesmo::host::SpawnOptions;

namespace {

using namespace std::chrono_literals;

const std::string kDrawing = std::string(KESMO_SAMPLES_DIR) + "/default.txt";

class HostErrors : public HostRunner {};

TEST_F(HostErrors, WrongCommandLineIsAUsageError) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"walk"}, {"run", "--frob"}, {"run", "--confirm", "--cancel"}}) {
    const HostOutcome r = RunHost(args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(CountOf(r.err, "\n"), 1) << r.err;
  }
}

TEST_F(HostErrors, MissingCommand) {
  ExpectOneLineError(RunHost({"run", "--command", (Dir() / "nothing").string(), "--cancel"}),
                     "no command at");
}

TEST_F(HostErrors, UnreadableDrawing) {
  InstallScript("exit 0");
  ExpectOneLineError(RunHost({"run", "--command", (Dir() / "command.sh").string(), "--drawing",
                              (Dir() / "missing.txt").string(), "--cancel"}),
                     "cannot read the drawing");
  EXPECT_FALSE(std::filesystem::exists(Dir() / "JWC_TEMP.TXT"));
}

TEST_F(HostErrors, NoDisplayForAPerson) {
  InstallScript("exit 0");
  ExpectOneLineError(RunHost({"run", "--command", (Dir() / "command.sh").string()}), "no display");
}

// The command is killed at the time limit; nothing is drawn, the drawing is unchanged.
TEST_F(HostErrors, CommandThatDoesNotEndIsKilled) {
  const auto command = InstallScript("echo $$ > pid\nexec sleep 60");
  const std::string before = ReadBytes(kDrawing);
  const auto start = std::chrono::steady_clock::now();
  const HostOutcome r = RunHost({"run", "--command", command.string(), "--drawing", kDrawing,
                                 "--out", Out().string(), "--cancel", "--timeout", "2"});
  EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
  ExpectOneLineError(r, "did not end within 2 s");
  EXPECT_EQ(ReadBytes(kDrawing), before);
  EXPECT_EQ(ReadBytes(Dir() / "JWC_TEMP.TXT"), before);
  EXPECT_FALSE(std::filesystem::exists(Out() / "result.png"));
  const int pid = std::stoi(ReadBytes(Dir() / "pid"));
  EXPECT_NE(kill(pid, 0), 0);
}

// A script that starts a child: the time limit ends the child as well.
TEST_F(HostErrors, TimeLimitEndsWhatTheCommandStarted) {
  const auto command = InstallScript("sleep 60 </dev/null >/dev/null &\necho $! > child\nwait");
  const HostOutcome r = RunHost({"run", "--command", command.string(), "--out", Out().string(),
                                 "--cancel", "--timeout", "2"});
  ExpectOneLineError(r, "did not end within 2 s");
  const std::string child = ReadBytes(Dir() / "child");
  ASSERT_FALSE(child.empty());
  const std::string stat = "/proc/" + std::to_string(std::stoi(child)) + "/stat";
  // Gone, or a zombie that nobody has reaped yet.
  std::string state = ReadBytes(stat);
  for (int i = 0; i < 100 && !state.empty() && state.find(") Z ") == std::string::npos; ++i) {
    std::this_thread::sleep_for(20ms);
    state = ReadBytes(stat);
  }
  EXPECT_TRUE(state.empty() || state.find(") Z ") != std::string::npos) << state;
}

// An interrupt from the terminal (to the host's process group) reaches the
// command too, though it runs in a process group of its own; a hang-up that
// the host ignores (as under nohup) ends neither.
TEST_F(HostErrors, AnInterruptOfTheHostEndsTheCommand) {
  const auto command = InstallScript("echo $$ > pid\nexec sleep 60");
  ChildProcess host;
  SpawnOptions options;
  options.ownProcessGroup = true;  // as a shell starts a job
  options.quietStderr = true;
  options.extraEnv = {"DISPLAY="};
  std::string error;
  ASSERT_TRUE(host.Start(
      {"/bin/sh", "-c", "trap '' HUP; exec \"$0\" \"$@\"", KESMO_HOST_EXE, "run", "--command",
       command.string(), "--out", Out().string(), "--cancel", "--timeout", "60"},
      options, error))
      << error;
  for (int i = 0; i < 500 && ReadBytes(Dir() / "pid").empty(); ++i)
    std::this_thread::sleep_for(20ms);
  const std::string pid = ReadBytes(Dir() / "pid");
  ASSERT_FALSE(pid.empty());
  const std::string stat = "/proc/" + std::to_string(std::stoi(pid)) + "/stat";

  ::kill(-host.Pid(), SIGHUP);
  EXPECT_FALSE(host.WaitFor(500ms));
  EXPECT_NE(ReadBytes(stat).find(") S "), std::string::npos);

  ::kill(-host.Pid(), SIGINT);
  EXPECT_TRUE(host.WaitFor(20s));
  std::string state = ReadBytes(stat);
  for (int i = 0; i < 100 && !state.empty() && state.find(") Z ") == std::string::npos; ++i) {
    std::this_thread::sleep_for(20ms);
    state = ReadBytes(stat);
  }
  EXPECT_TRUE(state.empty() || state.find(") Z ") != std::string::npos) << state;
}

// The drawing handed over is never changed: the command's own exchange file,
// by whatever path, cannot be the drawing.
TEST_F(HostErrors, DrawingThatIsTheCommandsExchangeFileIsRefused) {
  const auto command = InstallScript("printf 'hq\\r\\n' > JWC_TEMP.TXT");
  const std::string drawing = ReadBytes(kDrawing);
  WriteBytes(Dir() / "JWC_TEMP.TXT", drawing);
  std::filesystem::create_directories(Dir() / "sub");
  std::filesystem::create_symlink(Dir() / "JWC_TEMP.TXT", Dir() / "link.txt");
  std::filesystem::create_hard_link(Dir() / "JWC_TEMP.TXT", Dir() / "hard.txt");
  for (const std::filesystem::path& given :
       {Dir() / "JWC_TEMP.TXT", Dir() / "sub" / ".." / "JWC_TEMP.TXT", Dir() / "link.txt",
        Dir() / "hard.txt"}) {
    ExpectOneLineError(RunHost({"run", "--command", command.string(), "--drawing", given.string(),
                                "--out", Out().string(), "--cancel"}),
                       "is the command's own");
    EXPECT_EQ(ReadBytes(Dir() / "JWC_TEMP.TXT"), drawing) << given;
  }
}

// The host writes only regular files: a device, FIFO or socket behind the
// command's JWC_TEMP.TXT or Quelt.dat is a failed write and stays what it was.
TEST_F(HostErrors, HandOverIntoASpecialFileFails) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a device";
  const auto command = InstallScript("exit 0");
  const auto node = Dir() / "node";
  const struct {
    const char* name;
    mode_t type;
    std::vector<std::string> extra;
  } cases[] = {
      {"JWC_TEMP.TXT", S_IFCHR, {}},
      {"JWC_TEMP.TXT", S_IFIFO, {}},
      {"Quelt.dat", S_IFCHR, {"--settings", kDrawing}},
      {"Quelt.dat", S_IFIFO, {"--settings", kDrawing}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(::mknod(node.c_str(), c.type | 0666, ::makedev(1, 3)), 0);
    std::filesystem::create_symlink("node", Dir() / c.name);
    std::vector<std::string> args = {"run",    "--command", command.string(), "--drawing",
                                     kDrawing, "--out",     Out().string(),   "--cancel"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    ExpectOneLineError(RunHost(args), "cannot write");
    struct stat st {};
    ASSERT_EQ(::lstat(node.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & S_IFMT, c.type) << c.name;
    EXPECT_TRUE(std::filesystem::is_symlink(Dir() / c.name));
    std::filesystem::remove(Dir() / c.name);
    std::filesystem::remove(node);
  }
}

// The host's own reads never block: a drawing or settings file that is a FIFO
// (a writer holds it open, so a read would wait) is refused at once, and one
// that calls itself regular but whose reads wait (/proc/kmsg) is read as what
// its size says, nothing.
TEST_F(HostErrors, DrawingOrSettingsWhoseReadWouldWaitDoNotHang) {
  const auto command = InstallScript("exit 0");
  const auto fifo = Dir() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  const std::vector<std::string> common = {"run",          "--command", command.string(), "--out",
                                           Out().string(), "--cancel",  "--timeout",      "5"};
  auto run = [&](const std::vector<std::string>& extra) {
    std::vector<std::string> args = common;
    args.insert(args.end(), extra.begin(), extra.end());
    const auto start = std::chrono::steady_clock::now();
    const HostOutcome r = RunHost(args);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
    return r;
  };
  ExpectOneLineError(run({"--drawing", fifo.string()}), "cannot read the drawing");
  ExpectOneLineError(run({"--settings", fifo.string()}), "cannot read the settings");
  ::close(writer);
  if (::access("/proc/kmsg", R_OK) == 0) {
    const HostOutcome r = run({"--drawing", "/proc/kmsg"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadBytes(Dir() / "JWC_TEMP.TXT"), "");
  }
}

TEST_F(HostErrors, CommandThatFails) {
  const auto command = InstallScript("exit 3");
  ExpectOneLineError(RunHost({"run", "--command", command.string(), "--cancel"}),
                     "the command failed (exit code 3)");
}

TEST_F(HostErrors, CommandThatLeavesNoExchangeFile) {
  const auto command = InstallScript("rm JWC_TEMP.TXT");
  ExpectOneLineError(RunHost({"run", "--command", command.string(), "--cancel"}),
                     "the command left no");
}

// A command list too large for the memory the host may use: one line and exit
// code 2, not an abort. (AddressSanitizer's shadow memory needs far more
// address space than any limit under which the host could run out.)
TEST_F(HostErrors, CommandListTooLargeForTheMemory) {
  if (kAddressSanitizer) GTEST_SKIP() << "an address-space limit leaves no room for the sanitizer";
  const auto command =
      InstallScript("yes '0 0 1 1' | head -n 4000000 | sed 's/$/\\r/' > JWC_TEMP.TXT");
  ExpectOneLineError(RunHost({"run", "--command", command.string(), "--cancel"}, "", 256 * 1024),
                     "out of memory");
}

}  // namespace
