// Batch files of every directive form (tests/host/batch), played through the host
// on Linux: their program exits at once, so the exchange file stays as the host
// wrote it, and its records are checked.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/common/BatchText.h"
#include "tests/e2e/HostRunner.h"

namespace {

class DirectiveForms : public HostRunner {
 protected:
  HostOutcome Play(const std::string& name, std::vector<std::string> extra) {
    WriteBytes(Dir() / name,
               Cp932(WithCrLf(ReadBytes(std::string(KESMO_BATCH_FIXTURES) + "/" + name))));
    const auto done = Dir() / "done";
    WriteBytes(done, "#!/bin/sh\nexit 0\n");
    chmod(done.c_str(), 0755);
    std::vector<std::string> args = {"run",
                                     "--bat",
                                     (Dir() / name).string(),
                                     "--out",
                                     Out().string(),
                                     "--drawing",
                                     std::string(KESMO_SAMPLES_DIR) + "/entities.txt",
                                     "--timeout",
                                     "60",
                                     "--cancel"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunHost(args);
  }
};

TEST_F(DirectiveForms, RecordsInTheExchangeFile) {
  const struct {
    const char* file;
    std::vector<std::string> options;
    std::vector<const char*> records;  // lines of JWC_TEMP.TXT
    std::vector<const char*> absent;   // texts it does not hold
    std::vector<const char*> shown;    // texts the host prints
  } cases[] = {
      {"POINTS.BAT",
       {"--point", "0,0", "--point", "1,1", "--point", "2,2", "--point", "3,3"},
       {"hp0   0 0", "hp1   1 1", "hp2   2 2", "hp3   3 3", "hzs 420 297", "hzk 35 0 8 16",
        "lt1\r\nlw0"},
       {"hp4"},
       {"#0 origin: 0,0\n", "#5# more points (3): 3,3\n"}},
      {"SELECT.BAT",
       {"--point", "500,250"},
       {"hn 0 0 0 0", "hp0   500 250", "ci 500 250 200", "cc0", "#\r\nlg0 03", "ly1 02", "lgF 02"},
       {"\r\npl\r\n", "\r\nsl "},
       {"selection: Select the figures\n", "#hp reference point: 500,250\n"}},
      {"MENU.BAT",
       {"--menu", "2", "--point", "1,2"},
       {"hp1   1 2"},
       {"hp2"},
       {"menu title: 【図形】\n", "menu: 2 円\n", "#1 始点: 1,2\n"}},
      {"MENU.BAT",
       {"--menu", "3", "--point", "0,0", "--option", "5"},
       {"hp1   0 0"},
       {},
       {"menu: 3 弧\n", "#1 中心: 0,0\n", "#c 半径: 5\n"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file + (" " + c.options[1]));
    const HostOutcome r = Play(c.file, c.options);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("not executed"), std::string::npos) << r.out;
    for (const char* shown : c.shown) EXPECT_NE(r.out.find(shown), std::string::npos) << shown;
    const std::string written = ReadBytes(Dir() / "JWC_TEMP.TXT");
    for (const char* record : c.records)
      EXPECT_NE(written.find("\r\n" + std::string(record) + "\r\n"), std::string::npos) << record;
    for (const char* text : c.absent) EXPECT_EQ(written.find(text), std::string::npos) << text;
  }
}

// #bz through the Linux path: the host writes "bz" and the range, the point and
// the entities in paper units (each layer group's drawing units divided by its
// scale); the command keeps a copy and answers in paper units with "bz", which
// the host reads back in drawing units for the summary and --result.
TEST_F(DirectiveForms, PaperUnitsBothWays) {
  WriteBytes(Dir() / "PAPER.BAT",
             Cp932(WithCrLf(ReadBytes(std::string(KESMO_BATCH_FIXTURES) + "/PAPER.BAT"))));
  // Layer group 0 at 1:50, the current group 1 at 1:20.
  WriteBytes(Dir() / "drawing.txt",
             WithCrLf("hs 50 20 1 1 1 1 1 1 1 1 1 1 1 1 1 1\nlg1\nly0\n#\nlg0\n 100 200 300 400\n"
                      "ci 500 250 100\npt 1000 1000\n"));
  // Sends back the line and the circle where they were, and a new line, in paper
  // units; the point is not sent back.
  const auto paper = Dir() / "paper";
  WriteBytes(paper,
             "#!/bin/sh\ncp JWC_TEMP.TXT SEEN.TXT\n"
             "printf 'bz\\r\\nlg0\\r\\nly0\\r\\n 2 4 6 8\\r\\nci 10 5 2\\r\\n 0 0 1 1\\r\\n' "
             ">JWC_TEMP.TXT\n");
  chmod(paper.c_str(), 0755);
  const HostOutcome r =
      RunHost({"run", "--bat", (Dir() / "PAPER.BAT").string(), "--out", Out().string(), "--drawing",
               (Dir() / "drawing.txt").string(), "--range", "0,0,2000,2000", "--point", "200,100",
               "--result", (Dir() / "result.txt").string(), "--timeout", "60", "--cancel"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string seen = ReadBytes(Dir() / "SEEN.TXT");
  for (const char* record :
       {"hs 50 20 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "hn 0 0 100 100\r\nbz\r\nhp1   10 5", " 2 4 6 8",
        "ci 10 5 2", "pt 20 20"})
    EXPECT_NE(seen.find("\r\n" + std::string(record) + "\r\n"), std::string::npos) << record;
  EXPECT_NE(r.out.find("\ndrawn: 2 lines, 1 circle\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nerased and not sent back: 1 point\n"), std::string::npos) << r.out;
  const std::string result = ReadBytes(Dir() / "result.txt");
  for (const char* record : {" 100 200 300 400", "ci 500 250 100", " 0 0 50 50"})
    EXPECT_NE(result.find("\r\n" + std::string(record) + "\r\n"), std::string::npos) << record;
  EXPECT_EQ(result.find("bz"), std::string::npos) << "the result is in drawing units";
  EXPECT_EQ(result.find("pt "), std::string::npos) << "the point was erased";
}

}  // namespace
