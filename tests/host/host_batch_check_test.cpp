// kesmo-host check --bat: the command line, the directives printed for the batch
// files that ship and for one with a menu, and one line with exit code 2 for what
// the host would refuse.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/BatchCheck.h"
#include "host/HostOptions.h"
#include "tests/common/BatchText.h"
#include "tests/common/TempFolder.h"

using kesmo::host::CheckBatchFile;
using kesmo::host::HostOptions;
using kesmo::host::ParseHostArgs;

namespace {

struct Checked {
  int status = -1;
  std::string out;
  std::string err;
};

Checked Check(const std::string& bat, int menu = 0) {
  HostOptions options;
  options.check = true;
  options.bat = bat;
  options.menu = menu;
  std::ostringstream out, err;
  Checked c;
  c.status = CheckBatchFile(options, out, err);
  c.out = out.str();
  c.err = err.str();
  return c;
}

TEST(HostBatchCheck, CommandLine) {
  HostOptions o;
  std::string error;
  ASSERT_TRUE(ParseHostArgs({"check", "--bat", "K.BAT", "--menu", "2"}, o, error)) << error;
  EXPECT_TRUE(o.check);
  EXPECT_EQ(o.bat, "K.BAT");
  EXPECT_EQ(o.menu, 2);
  ASSERT_TRUE(ParseHostArgs({"run", "--bat", "K.BAT"}, o, error)) << error;
  EXPECT_FALSE(o.check);

  const std::vector<std::vector<std::string>> refused = {
      {"check"},
      {"check", "--menu", "1"},
      {"check", "--bat", "K.BAT", "--point", "1,2"},
      {"check", "--bat", "K.BAT", "--confirm"},
      {"check", "--bat", "K.BAT", "--drawing", "d.txt"},
      {"check", "--command", "k"},
  };
  for (const auto& args : refused) {
    EXPECT_FALSE(ParseHostArgs(args, o, error)) << ::testing::PrintToString(args);
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

// The release archive's KESMO.BAT as the Windows build packs it: CP932, CR LF.
TEST(HostBatchCheck, PrintsTheShippedBatchFile) {
  TempFolder folder;
  const auto bat = folder.Path() / "KESMO.BAT";
  WriteBytes(bat,
             Cp932(WithCrLf(ReadBytes(std::string(KESMO_SOURCE_ROOT) + "/app/win32/KESMO.BAT"))));
  const Checked c = Check(bat.string());
  EXPECT_EQ(c.status, 0);
  EXPECT_EQ(c.err, "");
  EXPECT_EQ(c.out,
            "title: Kesmo－ドルミナ　寸法値の位置を指定できる水平寸法\n"
            "encoding: ANSI (CP932)\n"
            "#jww\n"
            "#cd\n"
            "#1 始点を指示してください\n"
            "#2 終点を指示してください\n"
            "#3 寸法線の通る点を指示してください\n"
            "#4 寸法値の位置を指示してください\n"
            "#e\n"
            "line 2: @echo off\n"
            "line 10: \"%~dp0kesmo.exe\"\n");
}

// A UTF-8 file (with its byte-order mark) with a menu: the common directives,
// then those of the branch chosen.
TEST(HostBatchCheck, PrintsTheChosenBranch) {
  TempFolder folder;
  const auto bat = folder.Path() / "M.BAT";
  WriteBytes(bat, "\xEF\xBB\xBF" + CrLfLines({"@REM t", "REM #jww", "REM #h1", "REM #hc 範囲を選択",
                                              "REM #hf", "REM #zs", "REM #bz", "REM #1 common",
                                              "REM #hm line|circle", "REM #:1", "REM #2 line end",
                                              "REM #e", "REM #:2", "REM #2ci centre",
                                              "REM #c radius", "REM #e", "REM #e", "prog %1 %2"}));
  const Checked c = Check(bat.string(), 2);
  EXPECT_EQ(c.status, 0) << c.err;
  EXPECT_EQ(c.out,
            "title: t\n"
            "encoding: UTF-8\n"
            "#jww\n"
            "#hf\n"
            "#zs\n"
            "#bz\n"
            "#h1\n"
            "#hc 範囲を選択\n"
            "#hm line|circle\n"
            "#1 common\n"
            "#2ci centre\n"
            "#c radius\n"
            "#e\n"
            "line 18: prog %1 %2\n");
}

// Every directive that only asks for more records is printed, whatever the
// file's order: those that `run --bat` reads are all listed.
TEST(HostBatchCheck, PrintsEveryRecordDirective) {
  TempFolder folder;
  const auto bat = folder.Path() / "R.BAT";
  WriteBytes(bat, CrLfLines({"REM t", "REM #jww", "REM #bz", "REM #zk", "REM #zc", "REM #zw",
                             "REM #zz", "REM #gn", "REM #zs", "REM #e", "prog"}));
  const Checked c = Check(bat.string());
  EXPECT_EQ(c.status, 0) << c.err;
  EXPECT_EQ(c.out,
            "title: t\n"
            "encoding: ANSI (CP932)\n"
            "#jww\n"
            "#zs\n"
            "#gn\n"
            "#zz\n"
            "#zw\n"
            "#zc\n"
            "#zk\n"
            "#bz\n"
            "#e\n"
            "line 11: prog\n");
}

TEST(HostBatchCheck, RefusesInOneLine) {
  TempFolder folder;
  struct Case {
    const char* name;
    std::string bytes;  // empty: the file is not there
    const char* error;  // a part of the line
  };
  const std::vector<Case> cases = {
      {"missing.bat", "", "cannot read the batch file"},
      {"jw.bat", CrLfLines({"REM t", "REM #jw", "REM #e", "x.exe"}), "line 2: #jw"},
      {"nojww.bat", CrLfLines({"REM t", "REM #1 a", "REM #e", "x.exe"}), "no #jww directive"},
      {"after.bat", CrLfLines({"REM t", "REM #jww", "REM #e", "REM #1 a"}), "line 4: a '#'"},
  };
  for (const Case& k : cases) {
    const auto bat = folder.Path() / k.name;
    if (!k.bytes.empty()) WriteBytes(bat, k.bytes);
    const Checked c = Check(bat.string());
    EXPECT_EQ(c.status, 2) << k.name;
    EXPECT_EQ(c.out, "") << k.name;
    EXPECT_NE(c.err.find(k.error), std::string::npos) << k.name << ": " << c.err;
    EXPECT_EQ(c.err.find('\n'), c.err.size() - 1) << k.name << ": " << c.err;
  }
}

}  // namespace
