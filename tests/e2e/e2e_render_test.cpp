// The host's side of the exchange with a stand-in command that returns a fixed
// command list: what is drawn, what is reported, what is written.
#include <gtest/gtest.h>

#include "tests/e2e/HostRunner.h"

namespace {

const std::string kDrawing = std::string(KESMO_SAMPLES_DIR) + "/default.txt";

uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

class HostRender : public HostRunner {
 protected:
  // A command that answers with reply (lines joined by CR LF, UTF-8 with mark).
  std::filesystem::path CommandReplying(const std::vector<std::string>& reply) {
    std::string bytes = "\xEF\xBB\xBF";
    for (const std::string& line : reply) bytes += line + "\r\n";
    WriteBytes(Dir() / "reply.txt", bytes);
    return InstallScript("cp reply.txt JWC_TEMP.TXT");
  }
};

TEST_F(HostRender, DrawsTheReturnedCommandList) {
  const auto command = CommandReplying({"lg0", "ly0", "lc2", "pn2", "lt1", "z3", "0 100 0 1100",
                                        "z3", "3640 100 3640 1100", "z3", "0 1000 3640 1000", "cn3",
                                        "cc0", "z3", "cs 1775 1025 10 0 \"3640", "z3",
                                        "pt 0 1000 1 180 7", "z3", "pt 3640 1000 1 0 2"});
  const HostOutcome r = RunHost({"run", "--command", command.string(), "--drawing", kDrawing,
                                 "--out", Out().string(), "--cancel"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "drawn: 3 lines, 1 text, 2 point markers\n"
            "measured value: 3640\n"
            "result.svg: " +
                (Out() / "result.svg").string() + "\n" +
                "result.png: " + (Out() / "result.png").string() + "\n");

  const std::string svg = ReadBytes(Out() / "result.svg");
  EXPECT_EQ(CountOf(svg, "class=\"line\""), 3);
  EXPECT_NE(svg.find(">3640</text>"), std::string::npos);
  EXPECT_EQ(CountOf(svg, "class=\"marker marker-7\""), 1);
  EXPECT_EQ(CountOf(svg, "class=\"marker marker-2\""), 1);
  EXPECT_EQ(CountOf(svg, "class=\"ipoint\""), 3);

  // A PNG of the sheet's aspect (420 × 297).
  const std::string png = ReadBytes(Out() / "result.png");
  ASSERT_GT(png.size(), 1000u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(BigEndian(png, 16), 1600u);
  EXPECT_EQ(BigEndian(png, 20), 1131u);
}

TEST_F(HostRender, HqDrawsNothing) {
  const auto command = CommandReplying({"hq"});
  const HostOutcome r = RunHost({"run", "--command", command.string(), "--drawing", kDrawing,
                                 "--out", Out().string(), "--cancel"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out.rfind("hq: ", 0), 0u) << r.out;
  EXPECT_FALSE(std::filesystem::exists(Out() / "result.svg"));
}

// Without --drawing the host hands over its built-in drawing, the default sample.
TEST_F(HostRender, BuiltInDrawingIsTheDefaultSample) {
  const auto command = InstallScript("cp JWC_TEMP.TXT handed.txt");
  const HostOutcome r = RunHost({"run", "--command", command.string(), "--cancel"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out.rfind("cancelled: ", 0), 0u) << r.out;
  EXPECT_EQ(ReadBytes(Dir() / "handed.txt"), ReadBytes(kDrawing));
}

}  // namespace
