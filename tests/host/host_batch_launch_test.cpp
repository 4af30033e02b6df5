// How the host starts a batch file: a plain one (echo lines and a program line
// for a Linux program) directly on Linux, any other whole under Wine's cmd; the
// arguments as cmd receives them on both paths; the line cmd is given.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "host/BatchDirectives.h"
#include "host/BatchLaunch.h"
#include "host/CmdLine.h"
#include "tests/common/BatchText.h"
#include "tests/common/TempFolder.h"

using kesmo::host::BatchFile;
using kesmo::host::CmdArgument;
using kesmo::host::CmdBatchLine;
using kesmo::host::CommandLaunch;
using kesmo::host::ParseBatchFile;
using kesmo::host::ResolveBatchLaunch;

namespace {

// cmd splits arguments at blanks, tabs, ',', ';' and '=': such a text, or an empty
// one, is quoted so that it stays one argument; any other is given as it is.
TEST(CmdLineTest, AnArgumentCmdWouldSplitIsQuoted) {
  const struct {
    const char* text;
    const char* received;
  } cases[] = {
      {"25", "25"},           {"", "\"\""},         {" ", "\" \""},
      {"25 mm", "\"25 mm\""}, {"a\tb", "\"a\tb\""}, {"100,200", "\"100,200\""},
      {"x;y", "\"x;y\""},     {"k=v", "\"k=v\""},   {"１００，２００", "１００，２００"},
      {"(a)", "(a)"},         {"寸法", "寸法"},
  };
  for (const auto& c : cases) EXPECT_EQ(CmdArgument(c.text), c.received) << c.text;
}

// The batch file is quoted whole (a name, or an absolute path on drive Z:); a
// name that cmd cannot be given safely is refused, naming the character.
TEST(CmdLineTest, TheBatchFileIsQuotedOrRefused) {
  std::string line, error;
  ASSERT_TRUE(CmdBatchLine("R&D.BAT", {"2", "", "a,b", "c"}, line, error)) << error;
  EXPECT_EQ(line, "\"R&D.BAT\" 2 \"\" \"a,b\" c");
  ASSERT_TRUE(CmdBatchLine("/tmp/x^y (z)/MY CMD.BAT", {}, line, error)) << error;
  EXPECT_EQ(line, "\"Z:\\tmp\\x^y (z)\\MY CMD.BAT\"");
  const struct {
    const char* path;
    const char* shown;
  } refused[] = {{"/tmp/50%/T.BAT", "'%'"},   {"A\"B.BAT", "'\"'"},
                 {"/tmp/a|b/T.BAT", "'|'"},   {"/tmp/a:b/T.BAT", "':'"},
                 {"/tmp/a\\b/T.BAT", "'\\'"}, {"A\nB.BAT", "a control character"}};
  for (const auto& r : refused) {
    error.clear();
    EXPECT_FALSE(CmdBatchLine(r.path, {"1"}, line, error)) << r.path;
    EXPECT_NE(error.find(r.shown), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

class BatchLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Program("prog", "#!/bin/sh\n", 0755);
    Program("win.exe", "MZ\x90", 0644);
  }
  void Program(const std::string& name, const std::string& bytes, mode_t mode) {
    WriteBytes(Dir() / name, bytes);
    chmod((Dir() / name).c_str(), mode);
  }
  const std::filesystem::path& Dir() const { return folder_.Path(); }

  // Resolves a batch file with the given lines after its head (#cd or not).
  bool Resolve(const std::string& name, const std::string& body, bool cd,
               const std::vector<std::string>& arguments, CommandLaunch& launch,
               std::string& error) {
    const std::string bytes =
        "@REM t\r\nREM #jww\r\n" + std::string(cd ? "REM #cd\r\n" : "") + "REM #e\r\n" + body;
    BatchFile batch;
    if (!ParseBatchFile(bytes, batch, error)) return false;
    return ResolveBatchLaunch(Dir() / name, batch, Dir() / "host", arguments, launch, error);
  }

 private:
  TempFolder folder_;
};

// On the Linux path the program receives %1..%9 as cmd would give them to a
// Windows program: an answer that cmd would split at a ',' ';' '=' or blank is
// one argument, quoted for cmd and unquoted by the program's runtime.
TEST_F(BatchLaunchTest, TheLinuxPathGivesTheArgumentsAsCmdDoes) {
  CommandLaunch launch;
  std::string error;
  ASSERT_TRUE(Resolve("T.BAT", "@echo off\r\n\"%~dp0prog.exe\" %1 %2 %3 %4 [%2] %5\r\n:end\r\n",
                      true, {"2", "100,200", "k=v", "", "a b"}, launch, error))
      << error;
  EXPECT_FALSE(launch.underWine);
  const std::vector<std::string> argv = {
      (Dir() / "prog").string(), "2", "100,200", "k=v", "", "[100,200]", "a b"};
  EXPECT_EQ(launch.argv, argv);
  EXPECT_EQ(launch.workDir, Dir());
  EXPECT_EQ(launch.exchange, Dir() / "JWC_TEMP.TXT");
  EXPECT_TRUE(launch.env.empty());
}

// What makes a batch file one for Windows, run whole under Wine's cmd, and what
// stays a plain one or an error, line by line.
TEST_F(BatchLaunchTest, WhatRunsUnderCmd) {
  const struct {
    const char* body;
    const char* windows;  // a part of what makes it one for Windows; "" for the Linux path
    const char* error = "";
  } cases[] = {
      {"prog %1\r\n", ""},
      {"@echo off\r\necho.\r\n\"%~dp0prog\"\r\n:end\r\n", ""},
      {"goto %1\r\n:1\r\nprog\r\n", "line 5 runs cmd's goto"},
      {"set \"LOG=%~dp0log.txt\"\r\nprog >> \"%LOG%\"\r\n", "line 5 runs cmd's set"},
      {"IF \"%1\"==\"2\" prog\r\n", "line 5 runs cmd's if"},
      {"for /f %%a in (x) do prog %%a\r\n", "runs cmd's for"},
      {"prog > log.txt\r\n", "line 5 uses cmd's '>'"},
      {"echo [%1]> args.txt\r\nprog\r\n", "line 5 uses cmd's '>'"},
      // cmd stops at exit: what follows is never run, and the program before it
      // plays on Linux.
      {"prog\r\nexit /b\r\n", ""},
      {"exit\r\nprog\r\n", "", "starts no program"},
      {"call prog\r\n", "runs cmd's call"},
      {"prog a\r\nprog b\r\n", "line 5 starts a program before the last one"},
      {"\"%~dp0win.exe\" %1\r\n", "line 5 starts the Windows program"},
      {"python \"%~dp0x.py\"\r\n", "line 5 starts python, which cmd looks for on its path"},
      {"powershell.exe -File x.ps1\r\n", "starts powershell.exe, which cmd looks for"},
      {"\"%PROGDIR%\\x.exe\"\r\n", "line 5 uses %PROGDIR%, which cmd expands"},
      {"prog %TEMP%\\x\r\n", "", "the program line uses %TEMP%, which kesmo-host does not play"},
      {"run.sh\r\n", "", "no program at"},
      {"@echo off\r\n", "", "starts no program"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    CommandLaunch launch;
    std::string error;
    const bool resolved = Resolve("T.BAT", c.body, true, {"2"}, launch, error);
    if (*c.error) {
      EXPECT_FALSE(resolved);
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
      continue;
    }
    ASSERT_TRUE(resolved) << error;
    EXPECT_EQ(launch.underWine, *c.windows != 0);
    EXPECT_NE(launch.forWindows.find(c.windows), std::string::npos) << launch.forWindows;
    if (!launch.underWine) {
      EXPECT_EQ(launch.argv.front(), (Dir() / "prog").string());
    }
  }
}

// Under Wine cmd is given one line through the environment, which it expands
// before it parses it: the batch file quoted (its name from its own folder with
// #cd, its whole path from the host's folder without), then its arguments.
TEST_F(BatchLaunchTest, CmdIsGivenTheWholeLineQuoted) {
  const std::string body = "goto %1\r\n";
  for (const bool cd : {true, false}) {
    CommandLaunch launch;
    std::string error;
    ASSERT_TRUE(Resolve("R&D.BAT", body, cd, {"2", "", "100,200", "c"}, launch, error)) << error;
    std::string path = "Z:" + (Dir() / "R&D.BAT").string();
    for (char& ch : path) ch = ch == '/' ? '\\' : ch;
    const std::string batch = cd ? "\"R&D.BAT\"" : "\"" + path + "\"";
    EXPECT_EQ(launch.env,
              std::vector<std::string>{"KESMO_HOST_BATCH_LINE=" + batch + " 2 \"\" \"100,200\" c"});
    const std::vector<std::string> argv = {"wine", "cmd", "/s", "/c", "%KESMO_HOST_BATCH_LINE%"};
    EXPECT_EQ(launch.argv, argv);
    EXPECT_EQ(launch.workDir, cd ? Dir() : Dir() / "host");
    EXPECT_EQ(launch.exchange, launch.workDir / "JWC_TEMP.TXT");
  }
  CommandLaunch launch;
  std::string error;
  EXPECT_FALSE(Resolve("50%.BAT", body, true, {"1"}, launch, error));
  EXPECT_NE(error.find("'%'"), std::string::npos) << error;
}

}  // namespace
