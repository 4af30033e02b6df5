// A selection by range through a batch file, the drawing as the host leaves it,
// and that drawing written with --result and handed over again.
#include <gtest/gtest.h>

#include <kesmo/exchange/JwwGaibu.h>
#include "tests/common/BatchText.h"
#include "tests/e2e/HostRunner.h"
#include "util/CodePage.h"

namespace {

// The program keeps what the host handed over (the n-th run's in handed<n>.txt)
// and returns one new line below the drawing's entities.
constexpr const char* kBatch =
    "@REM 範囲\n@echo off\nREM #jww\nREM #cd\nREM #h1\nREM #e\ndraw.sh\n";

class RangeRun : public HostRunner {
 protected:
  void SetUp() override {
    const auto script = Dir() / "draw.sh";
    WriteBytes(script,
               "#!/bin/sh\nn=$(ls handed*.txt 2>/dev/null | wc -l)\n"
               "cp JWC_TEMP.TXT handed$((n + 1)).txt\n"
               "printf '0 -100 1000 -100\\r\\n' > JWC_TEMP.TXT\n");
    chmod(script.c_str(), 0755);
    WriteBytes(Dir() / "R.BAT", Cp932(WithCrLf(kBatch)));
  }
  HostOutcome Run(std::vector<std::string> extra) {
    std::vector<std::string> args = {
        "run", "--bat", (Dir() / "R.BAT").string(), "--out", Out().string(), "--timeout", "60"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunHost(args);
  }
};

// samples/entities.txt (every layer group at scale 50): the range holds the line,
// the polyline's two lines and the circle; the arc reaches above it, the text,
// the point and the solid lie outside. They stay grey, the four handed over are
// erased and not sent back, and the result holds the four left and the new line.
// Handed over again whole, that result gives the next command all five.
TEST_F(RangeRun, TheRangeIsHandedOverAndTheResultIsTheNextDrawing) {
  const std::string drawing = std::string(KESMO_SAMPLES_DIR) + "/entities.txt";
  const auto result = Dir() / "result.txt";
  const HostOutcome r = Run({"--drawing", drawing, "--range", "1010,510,-10,-10", "--result",
                             result.string(), "--cancel"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string handed = ReadBytes(Dir() / "handed1.txt");
  for (const char* line : {"\r\nhn -10 -10 1010 510\r\n", "\r\n 0 0 1000 0\r\n",
                           "\r\n 1000 500 0 500\r\n", "\r\nci 500 250 200\r\n"})
    EXPECT_NE(handed.find(line), std::string::npos) << line << "\n" << handed;
  for (const char* outside : {"ci 500 250 300", "Hall", "pt 1500 0", "sl "})
    EXPECT_EQ(handed.find(outside), std::string::npos) << outside << "\n" << handed;
  for (const char* shown :
       {"drawn: 1 line\n", "erased and not sent back: 3 lines, 1 circle\n", "result: "})
    EXPECT_NE(r.out.find(shown), std::string::npos) << r.out;
  const std::string svg = ReadBytes(Out() / "result.svg");
  for (const char* cls :
       {"\"arc untouched\"", "\"text untouched\"", "\"point untouched\"", "\"solid untouched\"",
        "\"line erased\"", "\"circle erased\"", "\"line\""})
    EXPECT_NE(svg.find(cls), std::string::npos) << cls;

  TJGdata left;
  left.OpenTempFile(kesmo::Utf8ToUtf16(result.string()));
  EXPECT_EQ(left.EntN, 5);
  EXPECT_EQ(left.EntArcN, 1);
  EXPECT_EQ(left.EntLineN, 1);
  EXPECT_EQ(left.LGrpScale[0], 50);
  EXPECT_EQ(left.IPoints[1].x, 200) << "the drawing's own point";

  const HostOutcome again = Run({"--drawing", result.string(), "--cancel"});
  ASSERT_EQ(again.exitCode, 0) << again.err;
  const std::string second = ReadBytes(Dir() / "handed2.txt");
  for (const char* line : {"\r\n 0 -100 1000 -100\r\n", "\r\npt 1500 0\r\n", "Hall"})
    EXPECT_NE(second.find(line), std::string::npos) << line << "\n" << second;
}

// The result is never written over the drawing handed over (here by a link), nor
// over the batch file; the refusal comes before the command runs.
TEST_F(RangeRun, TheResultNeverOverwritesTheDrawingOrTheBatchFile) {
  const auto drawing = Dir() / "drawing.txt";
  WriteBytes(drawing, ReadBytes(std::string(KESMO_SAMPLES_DIR) + "/entities.txt"));
  std::filesystem::create_symlink(drawing, Dir() / "link.txt");
  for (const auto& [target, what] :
       {std::pair{Dir() / "link.txt", "is the drawing"}, {Dir() / "R.BAT", "is the batch file"}}) {
    const HostOutcome r =
        Run({"--drawing", drawing.string(), "--result", target.string(), "--cancel"});
    ExpectOneLineError(r, what);
  }
  EXPECT_EQ(ReadBytes(drawing), ReadBytes(std::string(KESMO_SAMPLES_DIR) + "/entities.txt"));
  EXPECT_FALSE(std::filesystem::exists(Dir() / "handed1.txt")) << "the command ran";
}

// A range for a batch file that asks for none is refused.
TEST_F(RangeRun, ARangeNeedsARangeDirective) {
  WriteBytes(Dir() / "R.BAT", Cp932(WithCrLf("@REM t\nREM #jww\nREM #cd\nREM #h4\nREM #e\n"
                                             "draw.sh\n")));
  ExpectOneLineError(Run({"--range", "0,0,1,1", "--cancel"}),
                     "asks for no range (#h1, #h2 or #h3)");
}

}  // namespace
