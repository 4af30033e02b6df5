// Commands run through their batch files, as the host runs them: the real
// KESMO.BAT as the Windows archive packs it, and stand-in batch files whose
// program is a script.
#include <gtest/gtest.h>

#include "tests/common/BatchText.h"
#include "tests/common/GoldenActual.h"
#include "tests/e2e/HostRunner.h"

namespace {

std::string Golden(const std::string& file) { return std::string(KESMO_GOLDEN_DIR) + "/" + file; }

// Lines with CR LF, in the ANSI code page (CP932), as the archive packs a batch file.
std::string PackedBatch(const std::string& utf8) { return Cp932(WithCrLf(utf8)); }

class BatchRun : public HostRunner {
 protected:
  std::filesystem::path WriteBatch(const std::string& name, const std::string& utf8) {
    const auto path = Dir() / name;
    WriteBytes(path, PackedBatch(utf8));
    return path;
  }
  std::filesystem::path Script(const std::string& name, const std::string& body) {
    const auto path = Dir() / name;
    WriteBytes(path, "#!/bin/sh\n" + body + "\n");
    chmod(path.c_str(), 0755);
    return path;
  }
  HostOutcome Run(const std::filesystem::path& bat, std::vector<std::string> extra,
                  const std::vector<std::string>& env = {}) {
    std::vector<std::string> args = {"run",          "--bat",     bat.string(), "--out",
                                     Out().string(), "--timeout", "60"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunHost(args, "", 0, env);
  }
};

// The archive's KESMO.BAT beside the Linux build of the command (its program line
// names kesmo.exe): the host writes JWC_TEMP.TXT in its own forms from the golden
// case's drawing and the four points, and Enter at the dialog gives the golden
// command list, byte for byte.
TEST_F(BatchRun, KesmoBatWritesTheGoldenCommandList) {
  InstallCommand();
  const auto bat = Dir() / "KESMO.BAT";
  WriteBytes(bat, PackedBatch(ReadBytes(KESMO_BATCH_FILE)));
  const HostOutcome r = Run(
      bat, {"--drawing", Golden("centred.in.txt"), "--settings", Golden("centred.dat"), "--point",
            "0,0", "--point", "1000,0", "--point", "500,100", "--point", "500,100", "--confirm"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string actual = ReadBytes(Dir() / "JWC_TEMP.TXT");
  const std::string expected = ReadBytes(Golden("centred.out.txt"));
  EXPECT_EQ(actual, expected) << KeepActualIfDifferent("centred.out.txt", actual, expected);
  EXPECT_NE(r.out.find("result.png: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("#2 終点を指示してください: 1000,0\n"), std::string::npos) << r.out;
}

// Cancel leaves the file as the host wrote it, starting with "hq": not executed.
TEST_F(BatchRun, AFileStillStartingWithHqWasNotExecuted) {
  InstallCommand();
  const auto bat = Dir() / "KESMO.BAT";
  WriteBytes(bat, PackedBatch(ReadBytes(KESMO_BATCH_FILE)));
  const HostOutcome r = Run(bat, {"--point", "0,0", "--point", "1000,0", "--point", "500,100",
                                  "--point", "500,100", "--cancel"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("not executed: JWC_TEMP.TXT still starts with hq as the host wrote it"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(ReadBytes(Dir() / "JWC_TEMP.TXT").substr(0, 4), "hq\r\n");
}

// Without #cd the file goes into the host's own folder, which is also the current
// folder of the program; the host waits for what the program left running.
TEST_F(BatchRun, WithoutCdTheHostsFolderAndTheWholeProcessTree) {
  Script("draw.sh",
         "head -n 1 JWC_TEMP.TXT > seen.txt\n"
         "(sleep 2; echo done > late.txt) &\n"
         "printf '0 0 100 0\\r\\n' > JWC_TEMP.TXT");
  const auto bat =
      WriteBatch("DRAW.BAT", "@REM 線を引く\n@echo off\nREM #jww\nREM #1 点\nREM #e\ndraw.sh\n");
  const auto hostDir = Dir() / "jww";
  const HostOutcome r = Run(bat, {"--host-dir", hostDir.string(), "--point", "1,2", "--cancel"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadBytes(hostDir / "seen.txt"), "hq\r\n");
  EXPECT_EQ(ReadBytes(hostDir / "late.txt"), "done\n") << "the host returned before the tree ended";
  EXPECT_NE(r.out.find("drawn: 1 line"), std::string::npos) << r.out;
  EXPECT_FALSE(std::filesystem::exists(Dir() / "JWC_TEMP.TXT"));
}

// A menu of two items: a point for the line, a point and a radius typed in for
// the circle; the item and the radius reach the program through %1 and %2.
constexpr const char* kMenuBatch =
    "@REM 図形\n@echo off\nREM #jww\nREM #cd\nREM #hm 線|円\nREM #:1\nREM #1 始点\nREM #e\n"
    "REM #:2\nREM #1 中心\nREM #c 半径\nREM #e\ndraw.sh %1 %2\n:end\n";

// The chosen item's prompts are asked; the item's number and the typed text (one
// argument, though it holds a blank) are the program's arguments.
TEST_F(BatchRun, MenuItemAndOptionBecomeTheArguments) {
  Script("draw.sh",
         "printf '%s|' \"$#\" \"$@\" > args.txt\nprintf '0 0 100 0\\r\\n' > JWC_TEMP.TXT");
  const auto bat = WriteBatch("T.BAT", kMenuBatch);
  const HostOutcome r =
      Run(bat, {"--menu", "2", "--point", "1,2", "--option", "25 mm", "--cancel"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadBytes(Dir() / "args.txt"), "2|2|25 mm|");
  for (const char* shown : {"menu: 2 円\n", "#c 半径: 25 mm\n", "#1 中心: 1,2\n", "drawn: 1 line"})
    EXPECT_NE(r.out.find(shown), std::string::npos) << r.out;
}

// What the host cannot play is refused in one line that names it, before anything
// is written or started.
TEST_F(BatchRun, RefusalsNameTheDirectiveOrThePrompt) {
  Script("draw.sh", "touch started");
  const struct {
    const char* batch;
    std::vector<std::string> extra;
    const char* reason;
  } cases[] = {
      {"REM t\nREM #jww\nREM #cd\nREM #1 始点を指示\nREM #2 終点を指示\nREM #e\ndraw.sh\n",
       {"--point", "1,2"},
       "no --point for #2 \"終点を指示\" (line 5 of"},
      {"REM t\nREM #jww\nREM #cd\nREM #1 a\nREM #e\ndraw.sh\n",
       {"--point", "1,2", "--point", "3,4"},
       "2 --point given, but"},
      {kMenuBatch, {"--point", "1,2"}, "no --menu for the menu on line 5 of"},
      {kMenuBatch, {"--menu", "3"}, "has menu items 1 to 2"},
      {"REM t\nREM #jww\nREM #cd\nREM #e\ndraw.sh\n", {"--menu", "1"}, "has no menu (#hm)"},
      {kMenuBatch, {"--menu", "2", "--point", "1,2"}, "no --option for #c \"半径\" (line 11 of"},
      {kMenuBatch,
       {"--menu", "2", "--point", "1,2", "--option", "1", "--option", "2"},
       "2 --option given, but"},
      {kMenuBatch,
       {"--menu", "2", "--point", "1,2", "--option", "5 & del *"},
       "--option \"5 & del *\": cmd would read its '&' as its own syntax"},
      {"REM t\nREM #jww\nREM #cd\nREM #e\ndraw.sh %TEMP%\\x\n",
       {},
       "the program line uses %TEMP%,"},
      {"REM t\nREM #cd\nREM #e\ndraw.sh\n", {}, "no #jww directive"},
      {"REM t\nREM #jww\nREM #cd\nREM #e\nmissing.sh\n", {}, "no program at"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    const auto bat = WriteBatch("T.BAT", c.batch);
    std::vector<std::string> extra = c.extra;
    extra.push_back("--cancel");
    ExpectOneLineError(Run(bat, extra), c.reason);
    EXPECT_FALSE(std::filesystem::exists(Dir() / "started"));
    EXPECT_FALSE(std::filesystem::exists(Dir() / "JWC_TEMP.TXT"));
  }
  for (const char* unreadable : {"missing.BAT", "."})
    ExpectOneLineError(Run(Dir() / unreadable, {"--cancel"}), "cannot read the batch file");
}

// A batch file for Windows runs whole under Wine's cmd; without Wine on the
// PATH it is refused in one line that says what makes it one, before anything is
// written or started.
TEST_F(BatchRun, WithoutWineABatchFileForWindowsIsRefused) {
  Script("draw.sh", "touch started");
  const std::vector<std::string> noWine = {"PATH=" + (Dir() / "no-programs").string()};
  const struct {
    const char* body;
    const char* reason;
  } cases[] = {
      {"goto %1\n:1\ndraw.sh\n", "(line 6 runs cmd's goto)"},
      {"set \"LOG=%~dp0log.txt\"\ndraw.sh >> \"%LOG%\"\n", "(line 6 runs cmd's set)"},
      {"python \"%~dp0x.py\"\n", "(line 6 starts python, which cmd looks for on its path)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    const auto bat =
        WriteBatch("T.BAT", std::string("@REM t\n@echo off\nREM #jww\nREM #cd\nREM #e\n") + c.body);
    ExpectOneLineError(Run(bat, {"--cancel"}, noWine),
                       std::string("T.BAT: a batch file for Windows ") + c.reason +
                           " runs whole under Wine's cmd, and there is no wine on the PATH");
    EXPECT_FALSE(std::filesystem::exists(Dir() / "started"));
    EXPECT_FALSE(std::filesystem::exists(Dir() / "JWC_TEMP.TXT"));
  }
}

}  // namespace
