// The files the host writes and reads around a run: the drawing is never the
// exchange file wherever that goes, a link left at JWC_TEMP.TXT is not written
// through, the host's pictures go only into regular files, the batch file named
// is the one read, and nothing of the host's is left behind when it is ended.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "tests/common/BatchText.h"
#include "tests/e2e/HostRunner.h"

using kesmo::host::ChildProcess;
using kesmo::host::SpawnOptions;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kDrawing = std::string(KESMO_SAMPLES_DIR) + "/default.txt";

class HostFiles : public HostRunner {
 protected:
  // A batch file of lines (LF in the text), packed with CR LF in CP932.
  fs::path WriteBatch(const fs::path& path, const std::string& utf8) {
    fs::create_directories(path.parent_path());
    WriteBytes(path, Cp932(WithCrLf(utf8)));
    return path;
  }
  fs::path Script(const fs::path& path, const std::string& body) {
    fs::create_directories(path.parent_path());
    WriteBytes(path, "#!/bin/sh\n" + body + "\n");
    chmod(path.c_str(), 0755);
    return path;
  }
  HostOutcome RunBat(const fs::path& bat, std::vector<std::string> extra) {
    std::vector<std::string> args = {"run",          "--bat",     bat.string(), "--out",
                                     Out().string(), "--timeout", "60",         "--cancel"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunHost(args);
  }
};

// In --bat mode the exchange file goes beside the batch file (#cd) or into the
// host's folder, not beside the program: a drawing that is that file (by any
// name), or the program's Quelt.dat, is refused and stays as it was.
TEST_F(HostFiles, ADrawingThatIsTheBatchRunsOwnFileIsRefused) {
  const std::string drawing = ReadBytes(kDrawing);
  Script(Dir() / "bin" / "draw.sh", "printf 'hq\\r\\n' > JWC_TEMP.TXT");
  const fs::path one =
      WriteBatch(Dir() / "ONE.BAT", "REM one\nREM #jww\nREM #1 p\nREM #e\nbin\\draw.sh\n");
  const fs::path cd = WriteBatch(Dir() / "cd" / "CD.BAT",
                                 "REM cd\nREM #jww\nREM #cd\nREM #1 p\nREM #e\n"
                                 "\"%~dp0bin\\draw.exe\"\n");
  Script(Dir() / "cd" / "bin" / "draw", "printf 'hq\\r\\n' > JWC_TEMP.TXT");
  const fs::path host = Dir() / "jww";
  fs::create_directories(host);
  const fs::path hostFile = host / "JWC_TEMP.TXT", cdFile = Dir() / "cd" / "JWC_TEMP.TXT";
  const fs::path settings = Dir() / "cd" / "bin" / "Quelt.dat";
  for (const fs::path& f : {hostFile, cdFile, settings}) WriteBytes(f, drawing);
  fs::create_hard_link(cdFile, Dir() / "hard.txt");
  const struct {
    fs::path bat, drawing;
    std::vector<std::string> extra;
    const char* reason;
  } cases[] = {
      {one, hostFile, {"--host-dir", host.string()}, "is the command's own JWC_TEMP.TXT"},
      {one,
       Dir() / "jww" / ".." / "jww" / "JWC_TEMP.TXT",
       {"--host-dir", host.string()},
       "is the command's own JWC_TEMP.TXT"},
      {cd, cdFile, {}, "is the command's own JWC_TEMP.TXT"},
      {cd, Dir() / "hard.txt", {}, "is the command's own JWC_TEMP.TXT"},
      {cd, settings, {}, "is the command's own Quelt.dat"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> extra = {"--drawing", c.drawing.string(), "--point", "1,2"};
    extra.insert(extra.end(), c.extra.begin(), c.extra.end());
    ExpectOneLineError(RunBat(c.bat, extra), c.reason);
    for (const fs::path& f : {hostFile, cdFile, settings})
      EXPECT_EQ(ReadBytes(f), drawing) << c.bat << " " << c.drawing << ": " << f;
  }
}

// A link left at JWC_TEMP.TXT (by a command, or unpacked from an archive) is
// not written through: the hand-over puts a new regular file in its place, and
// the file it led to stays as it was.
TEST_F(HostFiles, TheHandOverReplacesALinkLeftAtTheExchangeFile) {
  const std::string precious = "the user's own file\n";
  WriteBytes(Dir() / "precious.txt", precious);
  Script(Dir() / "cd" / "draw.sh",
         "head -n 1 JWC_TEMP.TXT > seen.txt\nprintf '0 0 100 0\\r\\n' > JWC_TEMP.TXT");
  const fs::path cd =
      WriteBatch(Dir() / "cd" / "CD.BAT", "REM cd\nREM #jww\nREM #cd\nREM #1 p\nREM #e\ndraw.sh\n");
  fs::create_symlink(Dir() / "precious.txt", Dir() / "cd" / "JWC_TEMP.TXT");
  HostOutcome r = RunBat(cd, {"--point", "1,2"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadBytes(Dir() / "precious.txt"), precious);
  EXPECT_FALSE(fs::is_symlink(Dir() / "cd" / "JWC_TEMP.TXT"));
  EXPECT_EQ(ReadBytes(Dir() / "cd" / "seen.txt"), "hq\r\n");

  // The same in the host's own folder, the link pointing nowhere yet.
  const fs::path host = Dir() / "jww";
  fs::create_directories(host);
  Script(Dir() / "bin" / "draw.sh", "printf '0 0 100 0\\r\\n' > JWC_TEMP.TXT");
  const fs::path one =
      WriteBatch(Dir() / "ONE.BAT", "REM one\nREM #jww\nREM #1 p\nREM #e\nbin/draw.sh\n");
  fs::create_symlink(Dir() / "made-by-the-link.txt", host / "JWC_TEMP.TXT");
  r = RunBat(one, {"--point", "1,2", "--host-dir", host.string()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_FALSE(fs::exists(Dir() / "made-by-the-link.txt"));
  EXPECT_FALSE(fs::is_symlink(host / "JWC_TEMP.TXT"));
}

// --bat names a file as the system finds it: through link/.. to the folder the
// link leads out of, not to the folder that the text would suggest. Its folder
// is where #cd puts the exchange file.
TEST_F(HostFiles, TheBatchFileIsTheOneThePathNames) {
  fs::create_directories(Dir() / "real" / "sub");
  fs::create_directory_symlink(Dir() / "real" / "sub", Dir() / "link");
  for (const char* folder : {"real", "."}) {
    Script(Dir() / folder / "draw.sh", "printf '0 0 100 0\\r\\n' > JWC_TEMP.TXT");
    WriteBatch(Dir() / folder / "T.BAT", std::string("REM title ") + folder +
                                             "\nREM #jww\nREM #cd\nREM #1 p\nREM #e\ndraw.sh\n");
  }
  const HostOutcome r = RunBat(Dir() / "link" / ".." / "T.BAT", {"--point", "1,2"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("batch file: title real\n"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::exists(Dir() / "real" / "JWC_TEMP.TXT"));
  EXPECT_FALSE(fs::exists(Dir() / "JWC_TEMP.TXT"));
}

// The host's pictures go only into regular files: a FIFO at result.svg or
// result.png, or a link there to a FIFO or a device, is not opened (which could
// block the host for ever, or write into the device); the run fails in one line
// at once and the name stays what it was.
TEST_F(HostFiles, PicturesAreWrittenOnlyIntoRegularFiles) {
  const auto command = InstallScript("printf '0 0 100 0\\r\\n' > JWC_TEMP.TXT");
  fs::create_directories(Out());
  const fs::path fifo = Dir() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  const struct {
    const char* name;
    fs::path linkTo;  // empty: a FIFO of that name
  } cases[] = {{"result.svg", {}},
               {"result.svg", fifo},
               {"result.png", {}},
               {"result.png", fifo},
               {"result.png", "/dev/null"}};
  for (const auto& c : cases) {
    const fs::path name = Out() / c.name;
    if (c.linkTo.empty())
      ASSERT_EQ(::mkfifo(name.c_str(), 0666), 0);
    else
      fs::create_symlink(c.linkTo, name);
    const auto start = std::chrono::steady_clock::now();
    ExpectOneLineError(RunHost({"run", "--command", command.string(), "--drawing", kDrawing,
                                "--out", Out().string(), "--cancel"}),
                       "cannot write " + name.string());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s) << c.name << " " << c.linkTo;
    EXPECT_EQ(fs::symlink_status(name).type(),
              c.linkTo.empty() ? fs::file_type::fifo : fs::file_type::symlink);
    fs::remove_all(Out());
    fs::create_directories(Out());
  }
}

// A host ended by a signal while the command runs leaves no folder of its own
// behind: without #cd and --host-dir the exchange file is in a temporary folder.
TEST_F(HostFiles, TheHostsTemporaryFolderGoesWhenItIsEnded) {
  const fs::path temp = Dir() / "tmp", started = Dir() / "started";
  fs::create_directories(temp);
  Script(Dir() / "wait.sh", "touch '" + started.string() + "'\nexec sleep 60");
  const fs::path one =
      WriteBatch(Dir() / "ONE.BAT", "REM one\nREM #jww\nREM #1 p\nREM #e\nwait.sh\n");
  ChildProcess host;
  SpawnOptions options;
  options.quietStderr = true;
  options.extraEnv = {"DISPLAY=", "TMPDIR=" + temp.string()};
  std::string error;
  ASSERT_TRUE(host.Start({KESMO_HOST_EXE, "run", "--bat", one.string(), "--point", "1,2", "--out",
                          Out().string(), "--cancel", "--timeout", "60"},
                         options, error))
      << error;
  for (int i = 0; i < 400 && !fs::exists(started); ++i) std::this_thread::sleep_for(50ms);
  ASSERT_TRUE(fs::exists(started));
  bool handedOver = false;
  for (const auto& e : fs::directory_iterator(temp))
    handedOver = handedOver || fs::exists(e.path() / "JWC_TEMP.TXT");
  EXPECT_TRUE(handedOver);
  ::kill(host.Pid(), SIGTERM);
  EXPECT_TRUE(host.WaitFor(20s));
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(temp)) left.push_back(e.path().filename().string());
  EXPECT_TRUE(left.empty()) << left.front();
}

}  // namespace
