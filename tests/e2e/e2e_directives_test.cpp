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

}  // namespace
