// A command reached through links works in the folder of its resolved executable,
// and the host uses that same folder: the drawing can never be the file that the
// command overwrites, however either is named.
#include <gtest/gtest.h>

#include "tests/e2e/HostRunner.h"

namespace {

namespace fs = std::filesystem;

const std::string kDrawing = std::string(KESMO_SAMPLES_DIR) + "/default.txt";

class CommandLinks : public HostRunner {
 protected:
  // real/command.sh answers "hq" in the folder of its resolved path, as the real
  // command does in the folder of its executable; link/command.sh points at it, and
  // the folder linked/ is real/ by another name.
  void SetUp() override {
    fs::create_directories(Real());
    fs::create_directories(Dir() / "link");
    WriteBytes(Real() / "command.sh",
               "#!/bin/sh\ncd \"$(dirname \"$(readlink -f \"$0\")\")\"\nprintf 'hq\\r\\n' > "
               "JWC_TEMP.TXT\n");
    fs::permissions(Real() / "command.sh", fs::perms::owner_all);
    fs::create_symlink("../real/command.sh", Dir() / "link" / "command.sh");
    fs::create_directory_symlink("real", Dir() / "linked");
  }
  fs::path Real() const { return Dir() / "real"; }
};

TEST_F(CommandLinks, DrawingThatIsTheResolvedFoldersExchangeFileIsRefused) {
  const std::string drawing = ReadBytes(kDrawing);
  WriteBytes(Real() / "JWC_TEMP.TXT", drawing);
  fs::create_hard_link(Real() / "JWC_TEMP.TXT", Dir() / "hard.txt");
  fs::create_symlink(Real() / "JWC_TEMP.TXT", Dir() / "soft.txt");
  const struct {
    fs::path command, drawing;
  } cases[] = {
      {Dir() / "link" / "command.sh", Real() / "JWC_TEMP.TXT"},
      {Dir() / "linked" / "command.sh", Real() / "JWC_TEMP.TXT"},
      {Real() / "command.sh", Dir() / "linked" / "JWC_TEMP.TXT"},
      {Dir() / "link" / "command.sh", Dir() / "hard.txt"},
      {Dir() / "linked" / ".." / "link" / "command.sh", Dir() / "soft.txt"},
  };
  for (const auto& c : cases) {
    ExpectOneLineError(RunHost({"run", "--command", c.command.string(), "--drawing",
                                c.drawing.string(), "--out", Out().string(), "--cancel"}),
                       "is the command's own");
    EXPECT_EQ(ReadBytes(Real() / "JWC_TEMP.TXT"), drawing) << c.command << " " << c.drawing;
    EXPECT_FALSE(fs::exists(Dir() / "link" / "JWC_TEMP.TXT")) << c.command;
  }
}

// The command's settings file is written by the host (--settings) and by the
// command (on OK), so it cannot be the drawing either.
TEST_F(CommandLinks, DrawingThatIsTheCommandsSettingsFileIsRefused) {
  const std::string drawing = ReadBytes(kDrawing);
  WriteBytes(Real() / "Quelt.dat", drawing);
  for (const bool settings : {false, true}) {
    std::vector<std::string> args = {"run",
                                     "--command",
                                     (Dir() / "link" / "command.sh").string(),
                                     "--drawing",
                                     (Dir() / "linked" / "Quelt.dat").string(),
                                     "--out",
                                     Out().string(),
                                     "--cancel"};
    if (settings)
      args.insert(args.end(),
                  {"--settings", std::string(KESMO_SAMPLES_DIR) + "/default.Quelt.dat"});
    ExpectOneLineError(RunHost(args), "is the command's own Quelt.dat");
    EXPECT_EQ(ReadBytes(Real() / "Quelt.dat"), drawing) << settings;
  }
}

// Through a link the host hands over and reads back in the folder where the
// command works, and leaves nothing beside the link.
TEST_F(CommandLinks, ALinkedCommandIsServedInItsOwnFolder) {
  const HostOutcome r = RunHost({"run", "--command", (Dir() / "link" / "command.sh").string(),
                                 "--drawing", kDrawing, "--out", Out().string(), "--cancel"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "hq: the command asked for nothing to be drawn\n");
  EXPECT_EQ(ReadBytes(Real() / "JWC_TEMP.TXT"), "hq\r\n");
  EXPECT_FALSE(fs::exists(Dir() / "link" / "JWC_TEMP.TXT"));
}

}  // namespace
