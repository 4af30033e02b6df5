/*
 * Runs ConvertSvgToPng against shell scripts that play rsvg-convert and checks the text it
 * reports. PATH decides which program is started, so each test sets it before converting, and
 * TearDown puts the old value back because the environment is shared by the whole process.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string>

#include "host/PngConverter.h"
#include "tests/common/TempFolder.h"

using kesmo::host::ConvertSvgToPng;

namespace {

using namespace std::chrono_literals;

// Puts a stand-in rsvg-convert (a shell script, or none) first on the PATH.
class PngConverter : public ::testing::Test {
 protected:
  void SetUp() override { path_ = getenv("PATH") ? getenv("PATH") : ""; }
  void TearDown() override { setenv("PATH", path_.c_str(), 1); }
  void Converter(const std::string& body) {
    if (!body.empty()) {
      const auto script = folder_.Path() / "rsvg-convert";
      WriteBytes(script, "#!/bin/sh\n" + body + "\n");
      chmod(script.c_str(), 0755);
    }
    // The test folder comes first to hide an installed rsvg-convert; the system folders remain for
    // commands the scripts use, such as sleep.
    setenv("PATH", (folder_.Path().string() + ":/usr/bin:/bin").c_str(), 1);
  }
  std::string Convert(std::chrono::milliseconds timeout) {
    std::string error;
    const bool ok = ConvertSvgToPng((folder_.Path() / "in.svg").string(),
                                    (folder_.Path() / "out.png").string(), timeout, error);
    return ok ? "ok" : error;
  }
  TempFolder folder_;
  std::string path_;
};

// The converter's failure is reported as what it was.
TEST_F(PngConverter, SaysHowTheConverterEnded) {
  // With exec, sleep replaces the shell, so the kill after 1 s hits the sleeping process itself.
  // The last script succeeds only if called with -o, the output path and a further argument.
  const struct {
    const char* script;
    const char* outcome;
  } cases[] = {
      {"exit 1", "rsvg-convert failed (exit code 1)"},
      {"kill -9 $$", "rsvg-convert failed (ended by a signal)"},
      {"exec sleep 60", "rsvg-convert did not end within 1 s and was killed"},
      {"[ \"$1\" = -o ] && printf png > \"$2\" && [ -n \"$3\" ]", "ok"},
  };
  for (const auto& c : cases) {
    Converter(c.script);
    EXPECT_EQ(Convert(1s), c.outcome) << c.script;
  }
  EXPECT_EQ(ReadBytes(folder_.Path() / "out.png"), "png");
}

TEST_F(PngConverter, AMissingConverterIsNamed) {
  // Only the empty test folder is searched, so the start fails even where rsvg-convert is
  // installed.
  setenv("PATH", folder_.Path().c_str(), 1);
  const std::string error = Convert(1s);
  EXPECT_EQ(error.rfind("cannot start rsvg-convert (", 0), 0u) << error;
  EXPECT_NE(error.find("is it installed?"), std::string::npos) << error;
}

}  // namespace
