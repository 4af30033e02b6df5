/*
 * Feeds argument lists to ParseHostArgs and checks the HostOptions it fills, or the refusal and
 * its one-line error text. The lists start after the program name, so the first word is the
 * command "run" or a lone --help or --version. A run works either from a batch file, which
 * --point, --range, --menu, --option and --host-dir depend on, or without one. The version test
 * compares kHostVersion with the build script, read from the source tree at run time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "host/HostOptions.h"

using kesmo::host::DialogAnswer;
using kesmo::host::HostOptions;
using kesmo::host::kHostVersion;
using kesmo::host::ParseHostArgs;

namespace {

TEST(HostOptions, ReadsEveryOption) {
  HostOptions o;
  std::string error;
  ASSERT_TRUE(ParseHostArgs({"run", "--command", "/x/kesmo", "--drawing", "d.txt", "--settings",
                             "s.dat", "--out", "outdir", "--confirm", "--timeout", "7"},
                            o, error))
      << error;
  EXPECT_EQ(o.command, "/x/kesmo");
  EXPECT_EQ(o.drawing, "d.txt");
  EXPECT_EQ(o.settings, "s.dat");
  EXPECT_EQ(o.outDir, "outdir");
  EXPECT_EQ(o.answer, DialogAnswer::Confirm);
  EXPECT_EQ(o.timeoutSeconds, 7);
}

TEST(HostOptions, DefaultsLeaveTheDialogToAPerson) {
  HostOptions o;
  std::string error;
  ASSERT_TRUE(ParseHostArgs({"run"}, o, error));
  EXPECT_EQ(o.answer, DialogAnswer::Person);
  EXPECT_TRUE(o.command.empty());
  EXPECT_TRUE(o.drawing.empty());
  EXPECT_EQ(o.outDir, ".");
  EXPECT_EQ(o.timeoutSeconds, 300);
  // The same object is parsed into again, now with an answer given on the command line in place of
  // the Person default.
  ASSERT_TRUE(ParseHostArgs({"run", "--cancel"}, o, error));
  EXPECT_EQ(o.answer, DialogAnswer::Cancel);
}

TEST(HostOptions, RefusesWhatIsNoValidCommandLine) {
  // The lists cover a missing or unknown command, an unknown option, options that exclude each
  // other, missing or empty values, and batch-only options without --bat. Numbers must use up
  // their whole text, so "5s" and "2x" fail, and they must be finite: "nan" is refused, and so is
  // "1e999", which is beyond the range of a double.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"draw"},
      {"run", "--frob"},
      {"run", "--confirm", "--cancel"},
      {"run", "--drawing"},
      {"run", "--out", ""},
      {"run", "--timeout", "0"},
      {"run", "--timeout", "5s"},
      {"run", "--timeout", "-1"},
      {"run", "--bat", "a.bat", "--command", "k"},
      {"run", "--point", "1,2"},
      {"run", "--host-dir", "d"},
      {"run", "--bat", "a.bat", "--point", "1"},
      {"run", "--bat", "a.bat", "--point", "1,x"},
      {"run", "--bat", "a.bat", "--point", "1,2,3"},
      {"run", "--bat", "a.bat", "--point", "nan,1"},
      {"run", "--bat", "a.bat", "--point", "1e999,1"},
      {"run", "--menu", "1"},
      {"run", "--option", "x"},
      {"run", "--bat", "a.bat", "--menu", "0"},
      {"run", "--bat", "a.bat", "--menu", "2x"},
      {"run", "--bat", "a.bat", "--menu", ""},
      {"run", "--bat", "a.bat", "--option"},
  };
  for (const auto& args : cases) {
    HostOptions o;
    std::string error;
    EXPECT_FALSE(ParseHostArgs(args, o, error)) << ::testing::PrintToString(args);
    EXPECT_FALSE(error.empty());
    // A message without a line break lets the caller print it as a single line.
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

TEST(HostOptions, ReadsABatchFileWithItsAnswersInOrder) {
  HostOptions o;
  std::string error;
  // A --point and an --option stand before --bat here, so whether a batch file is present can be
  // judged only once the whole line has been read.
  ASSERT_TRUE(
      ParseHostArgs({"run", "--point", "1.5,-2", "--option", "a b", "--bat", "K.BAT", "--point",
                     "-3e2,4", "--host-dir", "jww", "--menu", "3", "--option", ""},
                    o, error))
      << error;
  EXPECT_EQ(o.menu, 3);
  // An empty --option is a valid answer and keeps its place in the list, unlike an empty --menu or
  // --out.
  EXPECT_EQ(o.options, (std::vector<std::string>{"a b", ""}));
  EXPECT_EQ(o.bat, "K.BAT");
  EXPECT_EQ(o.hostDir, "jww");
  EXPECT_TRUE(o.command.empty());
  // Repeated --point values collect in the order typed; "-3e2,4" becomes {-300, 4}.
  const std::vector<std::pair<double, double>> points = {{1.5, -2}, {-300, 4}};
  EXPECT_EQ(o.points, points);
}

TEST(HostOptions, HelpIsNoError) {
  HostOptions o;
  std::string error;
  ASSERT_TRUE(ParseHostArgs({"--help"}, o, error));
  EXPECT_TRUE(o.help);
}

// The one version of the project is the one that CMakeLists.txt gives project().
TEST(HostOptions, VersionIsTheProjectsVersion) {
  HostOptions o;
  std::string error;
  ASSERT_TRUE(ParseHostArgs({"--version"}, o, error));
  EXPECT_TRUE(o.version);
  EXPECT_FALSE(o.help);

  // This suite's data folder, tests/host/data, need not exist: the path is cut lexically.
  const auto lists_path =
      std::filesystem::path(KESMO_TEST_DATA_DIR "/../../../CMakeLists.txt").lexically_normal();
  std::ifstream lists(lists_path);
  ASSERT_TRUE(lists) << lists_path;
  std::stringstream text;
  text << lists.rdbuf();
  const std::string content = text.str();
  std::smatch match;
  // The capture takes just the digits and dots after VERSION: "project(kesmo VERSION 1.2.3" would
  // give "1.2.3", and kHostVersion would have to be "kesmo-host 1.2.3" with a line end.
  ASSERT_TRUE(std::regex_search(content, match, std::regex(R"(project\(kesmo VERSION ([0-9.]+))")));
  EXPECT_EQ(std::string(kHostVersion), "kesmo-host " + match[1].str() + "\n");
}

}  // namespace

// --range takes two corners as four numbers and needs a batch file; --result a
// file name, in either mode.
TEST(HostOptions, RangeAndResult) {
  HostOptions o;
  std::string error;
  ASSERT_TRUE(ParseHostArgs(
      {"run", "--bat", "K.BAT", "--range", "10,-2.5,-1e3,4", "--result", "r.txt"}, o, error))
      << error;
  // The range is optional, so it must be known to hold a value before the next line dereferences
  // it.
  ASSERT_TRUE(o.range);
  // The corners stay as typed, not sorted: the first x, 10, is larger than the second, -1000.
  EXPECT_EQ(*o.range, (std::array<double, 4>{10, -2.5, -1000, 4}));
  EXPECT_EQ(o.result, "r.txt");
  ASSERT_TRUE(ParseHostArgs({"run", "--result", "r.txt"}, o, error)) << error;
  // The object still held the range of the call before, so this fails if parsing does not reset
  // what an earlier call set.
  EXPECT_FALSE(o.range);
  // Exactly four finite numbers are accepted; a trailing comma after the fourth is refused as
  // well.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"run", "--range", "0,0,1,1"},
           {"run", "--bat", "K.BAT", "--range", "0,0,1"},
           {"run", "--bat", "K.BAT", "--range", "0,0,1,1,"},
           {"run", "--bat", "K.BAT", "--range", "0,0,1,1,2"},
           {"run", "--bat", "K.BAT", "--range", "0,0,x,1"},
           {"run", "--bat", "K.BAT", "--range", "0,0,1,nan"},
           {"run", "--bat", "K.BAT", "--range", ""},
           {"run", "--result", ""},
       }) {
    EXPECT_FALSE(ParseHostArgs(args, o, error)) << ::testing::PrintToString(args);
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}
