// The real command under the host, its dialog answered as a user would.
// Confirmed runs reuse the golden cases of the command's own tests: the drawing as
// the host writes it, the settings file that puts the dialog into the case's state
// (the text-style list has no selection without one, and OK would be refused), and
// the command list that the command must return.
#include <gtest/gtest.h>

#include <thread>

#include "host/DialogDriver.h"
#include "host/VirtualDisplay.h"
#include "tests/common/GoldenActual.h"
#include "tests/e2e/HostRunner.h"

using kesmo::host::PressKey;
using kesmo::host::RunHelper;
using kesmo::host::VirtualDisplay;

namespace {

using namespace std::chrono_literals;

std::string Golden(const std::string& file) { return std::string(KESMO_GOLDEN_DIR) + "/" + file; }

class HostDialog : public HostRunner {
 protected:
  HostOutcome Run(const std::string& goldenCase, const std::vector<std::string>& extra,
                  const std::string& display = "") {
    std::vector<std::string> args = {"run",
                                     "--command",
                                     (Dir() / "kesmo").string(),
                                     "--drawing",
                                     Golden(goldenCase + ".in.txt"),
                                     "--out",
                                     Out().string(),
                                     "--timeout",
                                     "60"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunHost(args, display);
  }
  std::string Exchange() { return ReadBytes(Dir() / "JWC_TEMP.TXT"); }
};

class ConfirmedRun : public HostDialog, public ::testing::WithParamInterface<const char*> {};

TEST_P(ConfirmedRun, ReturnsTheGoldenCommandList) {
  const std::string name = GetParam();
  InstallCommand();
  const HostOutcome r = Run(name, {"--settings", Golden(name + ".dat"), "--confirm"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string actual = Exchange();
  const std::string expected = ReadBytes(Golden(name + ".out.txt"));
  EXPECT_EQ(actual, expected) << KeepActualIfDifferent(name + ".out.txt", actual, expected);
  EXPECT_NE(r.out.find("result.png: " + (Out() / "result.png").string() + "\n"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("dialog.png: " + (Out() / "dialog.png").string() + "\n"), std::string::npos)
      << r.out;
  EXPECT_GT(std::filesystem::file_size(Out() / "result.png"), 1000u);
  EXPECT_GT(std::filesystem::file_size(Out() / "dialog.png"), 1000u);
}

INSTANTIATE_TEST_SUITE_P(GoldenCases, ConfirmedRun,
                         ::testing::Values("centred", "cp932", "dim_entity", "markers_6_7"));

TEST_F(HostDialog, EscapeLeavesTheFileAsWrittenAndSavesNoSettings) {
  InstallCommand();
  const HostOutcome r = Run("centred", {"--cancel"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out.rfind("cancelled: ", 0), 0u) << r.out;
  EXPECT_EQ(Exchange(), ReadBytes(Golden("centred.in.txt")));
  EXPECT_FALSE(std::filesystem::exists(Dir() / "Quelt.dat"));
  EXPECT_TRUE(std::filesystem::exists(Out() / "dialog.png"));
  EXPECT_FALSE(std::filesystem::exists(Out() / "result.png"));
}

// A length of zero: the command shows its message, which the host acknowledges; the
// file stays as written and the settings are saved as after any confirmed run.
TEST_F(HostDialog, ZeroLengthShowsItsMessageAndKeepsTheFile) {
  InstallCommand();
  const HostOutcome r = Run("zero_length", {"--settings", Golden("zero_length.dat"), "--confirm"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Exchange(), ReadBytes(Golden("zero_length.in.txt")));
  EXPECT_TRUE(std::filesystem::exists(Out() / "message.png"));
  EXPECT_NE(r.out.find("the command showed a message: "), std::string::npos) << r.out;
  EXPECT_TRUE(std::filesystem::exists(Dir() / "Quelt.dat"));
}

// The first run's user changes the start end to "△" (Down in the focused first list)
// and confirms; the second dialog comes up with that entry and returns the same list.
TEST_F(HostDialog, SecondDialogComesUpWithTheFirstRunsEntries) {
  InstallCommand();
  VirtualDisplay display;
  std::string error;
  ASSERT_TRUE(display.Start(error)) << error;

  HostOutcome first;
  std::thread host([&] {
    first = Run("centred", {"--settings", Golden("centred.dat")}, display.Name());
  });
  std::string window;
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (window.empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(200ms);
    RunHelper({"xdotool", "search", "--onlyvisible", "--class", "kesmo"},
              {"DISPLAY=" + display.Name()}, 10s, window);
  }
  window = window.substr(0, window.find('\n'));
  EXPECT_FALSE(window.empty());
  if (!window.empty()) {
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(PressKey(display.Name(), window, "Down"));
    EXPECT_TRUE(PressKey(display.Name(), window, "Return"));
  }
  host.join();
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const std::string firstList = Exchange();
  EXPECT_NE(firstList.find("\r\npt 0 100 1 180 1\r\n"), std::string::npos) << firstList;

  const HostOutcome second = Run("centred", {"--confirm"});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(Exchange(), firstList);
}

}  // namespace
