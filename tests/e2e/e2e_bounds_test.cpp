// Whatever a command returns, the host stays bounded in what it reads and draws,
// says what it left out, and writes a valid picture.
#include <gtest/gtest.h>

#include "tests/e2e/HostRunner.h"

namespace {

using namespace std::chrono_literals;

const std::string kDrawing = std::string(KESMO_SAMPLES_DIR) + "/default.txt";

class HostBounds : public HostRunner {};

TEST_F(HostBounds, ValuesThatCannotBeDrawnAreLeftOutAndCounted) {
  WriteBytes(Dir() / "reply.txt",
             "\xEF\xBB\xBF"
             "cn0 1e308 1e308 0 1\r\nch 0 0 1 0 \"WWWW\r\nci 0 0 100 -1e308 1e308 1 0\r\n"
             "cn3\r\nch 0 0 1 0 \"A\xEF\xBF\xBE"
             "B\r\n0 0 1000 0\r\n");
  const auto command = InstallScript("cp reply.txt JWC_TEMP.TXT");
  const HostOutcome r = RunHost({"run", "--command", command.string(), "--drawing", kDrawing,
                                 "--out", Out().string(), "--cancel"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The texts are no dimension's value: no measured value is named.
  EXPECT_EQ(r.out.substr(0, r.out.find("result.svg")),
            "drawn: 1 line, 2 texts, 1 arc\n"
            "not drawn: 2 entities with a value that cannot be drawn (not finite, out of range "
            "or of no size)\n");
  const std::string svg = ReadBytes(Out() / "result.svg");
  EXPECT_EQ(svg.find("nan"), std::string::npos) << svg;
  EXPECT_EQ(svg.find("inf"), std::string::npos) << svg;
  // U+FFFE is replaced; text type 3 has spacing, so the half-width letters around
  // it are laid with half of it.
  EXPECT_NE(svg.find("><tspan letter-spacing=\"0.25\">A</tspan>\xEF\xBF\xBD"
                     "<tspan letter-spacing=\"0.25\">B</tspan></text>"),
            std::string::npos)
      << svg;
  // The converter accepted the picture.
  EXPECT_EQ(ReadBytes(Out() / "result.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
}

// A returned file larger than the host reads (2 GiB of NUL bytes, held sparse) is
// refused at once, without reading it.
TEST_F(HostBounds, AReturnedFileTooLargeIsNotRead) {
  const auto command = InstallScript("truncate -s 2G JWC_TEMP.TXT");
  const auto start = std::chrono::steady_clock::now();
  const HostOutcome r = RunHost({"run", "--command", command.string(), "--drawing", kDrawing,
                                 "--out", Out().string(), "--cancel"},
                                "", kAddressSanitizer ? 0 : 1024 * 1024);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
  ExpectOneLineError(r, "returned 2147483648 bytes, more than the 64 MiB the host reads");
  EXPECT_FALSE(std::filesystem::exists(Out() / "result.svg"));
}

}  // namespace
