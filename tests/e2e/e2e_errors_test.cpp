// Bad input to the host: a clear one-line error and a non-zero exit, and the
// drawing as it was.
#include <gtest/gtest.h>
#include <signal.h>

#include "tests/e2e/HostRunner.h"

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
// code 2, not an abort.
TEST_F(HostErrors, CommandListTooLargeForTheMemory) {
  const auto command =
      InstallScript("yes '0 0 1 1' | head -n 4000000 | sed 's/$/\\r/' > JWC_TEMP.TXT");
  ExpectOneLineError(RunHost({"run", "--command", command.string(), "--cancel"}, "", 256 * 1024),
                     "out of memory");
}

}  // namespace
