// Replacing a file as the POSIX file system has it: links, permissions, folders
// that take no new file, leftovers of a killed writer, and a writer killed at
// random points. (Windows has its own replacement and tests.)
#ifndef _WIN32
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "tests/common/SmallFileSystem.h"
#include "util/TextFile.h"

using kesmo::ReplaceFileAtomically;

namespace fs = std::filesystem;

namespace {

class AtomicReplacePosix : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kesmo-replace-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // Folders made read-only by a test are opened again so that they can be removed.
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(dir_, ec))
      if (e.is_directory(ec) && !e.is_symlink(ec)) ::chmod(e.path().c_str(), 0755);
    fs::remove_all(dir_, ec);
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  static void Write(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }
  static bool Replace(const fs::path& p, std::string_view bytes) {
    return ReplaceFileAtomically(p.u16string(), bytes);
  }
  static std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
  }
  static mode_t Mode(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
  }
  static ino_t Inode(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_ino;
  }
  fs::path dir_;
};

TEST_F(AtomicReplacePosix, ALinkStaysALinkAndTheFileItLeadsToIsReplaced) {
  fs::create_directories(dir_ / "shared");
  fs::create_directories(dir_ / "command");
  Write(dir_ / "shared" / "Quelt.dat", "old");
  // Relative, absolute and chained links; the last one leads to a file not yet there.
  fs::create_symlink("../shared/Quelt.dat", dir_ / "command" / "Quelt.dat");
  fs::create_symlink(dir_ / "command" / "Quelt.dat", dir_ / "command" / "chain");
  fs::create_symlink("../shared/new.dat", dir_ / "command" / "JWC_TEMP.TXT");

  ASSERT_TRUE(Replace(dir_ / "command" / "Quelt.dat", "first"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "command" / "Quelt.dat"));
  EXPECT_EQ(Read(dir_ / "shared" / "Quelt.dat"), "first");
  ASSERT_TRUE(Replace(dir_ / "command" / "chain", "second"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "command" / "chain"));
  EXPECT_EQ(Read(dir_ / "shared" / "Quelt.dat"), "second");
  ASSERT_TRUE(Replace(dir_ / "command" / "JWC_TEMP.TXT", "hq\r\n"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "command" / "JWC_TEMP.TXT"));
  EXPECT_EQ(Read(dir_ / "shared" / "new.dat"), "hq\r\n");

  EXPECT_EQ(Names(dir_ / "shared"), (std::set<std::string>{"Quelt.dat", "new.dat"}));
  EXPECT_EQ(Names(dir_ / "command"), (std::set<std::string>{"Quelt.dat", "chain", "JWC_TEMP.TXT"}));

  // Links in a loop lead nowhere: a failed write that changes nothing.
  fs::create_symlink("b", dir_ / "a");
  fs::create_symlink("a", dir_ / "b");
  EXPECT_FALSE(Replace(dir_ / "a", "x"));
  EXPECT_EQ(fs::read_symlink(dir_ / "a"), "b");
}

// Root may write any file; the permissions still say who should. A file that
// nobody may write is a failed write for every user, root included.
TEST_F(AtomicReplacePosix, AFileThatMayNotBeWrittenStaysAsItWas) {
  const fs::path file = dir_ / "Quelt.dat";
  for (const mode_t mode : {0444, 0400, 0000}) {
    Write(file, "old");
    ::chmod(file.c_str(), mode);
    EXPECT_FALSE(Replace(file, "new")) << std::oct << mode;
    EXPECT_EQ(Mode(file), mode);
    ::chmod(file.c_str(), 0600);
    EXPECT_EQ(Read(file), "old") << std::oct << mode;
    EXPECT_EQ(Names(dir_), std::set<std::string>{"Quelt.dat"});
  }
}

TEST_F(AtomicReplacePosix, TheNewFileKeepsThePermissionsAndStaysReadable) {
  const fs::path file = dir_ / "Quelt.dat";
  const struct {
    mode_t before, after;
  } cases[] = {{0640, 0640}, {0664, 0664}, {0600, 0600}, {0200, 0600}, {0220, 0620}};
  for (const auto& c : cases) {
    Write(file, "old");
    ::chmod(file.c_str(), c.before);
    ASSERT_TRUE(Replace(file, "new")) << std::oct << c.before;
    EXPECT_EQ(Mode(file), c.after) << std::oct << c.before;
    EXPECT_EQ(Read(file), "new");
  }
  ASSERT_TRUE(Replace(dir_ / "fresh.txt", "x"));
  EXPECT_EQ(Mode(dir_ / "fresh.txt"), 0644u);
}

TEST_F(AtomicReplacePosix, AFolderThatTakesNoNewFileGetsTheFileWrittenInPlace) {
  const fs::path folder = dir_ / "locked";
  fs::create_directories(folder);
  Write(folder / "JWC_TEMP.TXT", "a longer content that the host wrote\r\n");
  Write(folder / "readonly.txt", "old");
  ::chmod((folder / "readonly.txt").c_str(), 0444);
  const ino_t before = Inode(folder / "JWC_TEMP.TXT");
  ::chmod(folder.c_str(), 0555);

  ASSERT_TRUE(Replace(folder / "JWC_TEMP.TXT", "hq\r\n"));
  EXPECT_EQ(Read(folder / "JWC_TEMP.TXT"), "hq\r\n");  // cut to the new length
  EXPECT_EQ(Inode(folder / "JWC_TEMP.TXT"), before);
  // Neither a new file nor a read-only one can be written there.
  EXPECT_FALSE(Replace(folder / "Quelt.dat", "x"));
  EXPECT_FALSE(Replace(folder / "readonly.txt", "new"));
  EXPECT_EQ(Read(folder / "readonly.txt"), "old");
  EXPECT_EQ(Names(folder), (std::set<std::string>{"JWC_TEMP.TXT", "readonly.txt"}));
}

// The in-place write keeps its promise on a full disk: the room for the new
// content is reserved before the first byte is overwritten, so a disk that has
// no room leaves the file exactly as it was. Both the limit on the size of a
// file and a small file system that is full are met.
TEST_F(AtomicReplacePosix, AnInPlaceWriteWithoutRoomLeavesTheFileAsItWas) {
  const std::string old = "hq\r\nhk 0\r\nhs 1 1 1 1 1 1 1 1 1 1 1 1\r\n";
  std::string next;
  while (next.size() < 57344) next += "0 0 100 100\r\n";
  {
    const fs::path folder = dir_ / "locked";
    fs::create_directories(folder);
    Write(folder / "JWC_TEMP.TXT", old);
    ::chmod(folder.c_str(), 0555);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 8192;
    auto* previous = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool replaced = Replace(folder / "JWC_TEMP.TXT", next);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previous);
    EXPECT_FALSE(replaced);
    EXPECT_EQ(Read(folder / "JWC_TEMP.TXT"), old);
  }
  const SmallFileSystem disk(64);
  if (!disk.ok()) GTEST_SKIP() << "cannot mount a small file system (needs root)";
  Write(disk.Path() / "JWC_TEMP.TXT", old);
  disk.Fill();
  ::chmod(disk.Path().c_str(), 0555);
  EXPECT_FALSE(Replace(disk.Path() / "JWC_TEMP.TXT", next));
  EXPECT_EQ(Read(disk.Path() / "JWC_TEMP.TXT"), old);
  // With room again the same write is done, in place.
  ::chmod(disk.Path().c_str(), 0755);
  fs::remove(disk.Path() / "filler");
  ::chmod(disk.Path().c_str(), 0555);
  EXPECT_TRUE(Replace(disk.Path() / "JWC_TEMP.TXT", next));
  EXPECT_EQ(Read(disk.Path() / "JWC_TEMP.TXT"), next);
}

// Only a regular file is ever replaced: a device, a FIFO or a socket behind the
// name (or behind a link) is a failed write and stays what it was, in a folder
// that takes new files and in one that does not.
TEST_F(AtomicReplacePosix, ADeviceFifoOrSocketIsAFailedWriteAndStaysWhatItWas) {
  const struct {
    const char* what;
    mode_t type;
  } kinds[] = {{"character device", S_IFCHR}, {"FIFO", S_IFIFO}, {"socket", S_IFSOCK}};
  for (const bool lockedFolder : {false, true}) {
    for (const auto& kind : kinds) {
      const fs::path folder = dir_ / (std::string(kind.what) + (lockedFolder ? " locked" : ""));
      fs::create_directories(folder);
      const fs::path node = folder / "node";
      if (kind.type == S_IFSOCK) {
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(node.string().size(), sizeof(address.sun_path));
        std::strcpy(address.sun_path, node.c_str());
        ASSERT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(s);
      } else if (::mknod(node.c_str(), kind.type | 0666, ::makedev(1, 3)) != 0) {
        ADD_FAILURE() << kind.what << " cannot be made here (needs root): " << errno;
        continue;
      }
      fs::create_symlink("node", folder / "JWC_TEMP.TXT");
      if (lockedFolder) ::chmod(folder.c_str(), 0555);
      for (const char* name : {"node", "JWC_TEMP.TXT"}) {
        EXPECT_FALSE(Replace(folder / name, "hq\r\n")) << kind.what << " " << name;
        struct stat st {};
        ASSERT_EQ(::lstat(node.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & S_IFMT, kind.type) << kind.what << " " << name;
        EXPECT_EQ(Names(folder), (std::set<std::string>{"node", "JWC_TEMP.TXT"})) << kind.what;
      }
      EXPECT_TRUE(fs::is_symlink(folder / "JWC_TEMP.TXT"));
    }
  }
}

TEST_F(AtomicReplacePosix, LeftoversOfAKilledWriterGoAtTheNextWriteOthersStay) {
  const fs::path target = dir_ / "JWC_TEMP.TXT";
  Write(target, "old");
  Write(dir_ / "JWC_TEMP.TXT.tmp-Ab3xYz", "partial");
  // A temporary file that a live writer still holds (and locks) is left alone.
  Write(dir_ / "JWC_TEMP.TXT.tmp-live01", "being written");
  const int held = ::open((dir_ / "JWC_TEMP.TXT.tmp-live01").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  // Names that are not ours.
  for (const char* name : {"JWC_TEMP.TXT.tmp-abc", "JWC_TEMP.TXT.tmp-abc!23",
                           "Quelt.dat.tmp-Ab3xYz", "JWC_TEMP.TXT.tmp-Ab3xYz7"})
    Write(dir_ / name, "someone else's");

  ASSERT_TRUE(Replace(target, "new"));
  ::close(held);
  EXPECT_EQ(Read(target), "new");
  EXPECT_EQ(Names(dir_),
            (std::set<std::string>{"JWC_TEMP.TXT", "JWC_TEMP.TXT.tmp-live01",
                                   "JWC_TEMP.TXT.tmp-abc", "JWC_TEMP.TXT.tmp-abc!23",
                                   "Quelt.dat.tmp-Ab3xYz", "JWC_TEMP.TXT.tmp-Ab3xYz7"}));
}

// A writer killed at random points: the file is at every instant the old or a
// complete new content, and the next write leaves no temporary file behind.
TEST_F(AtomicReplacePosix, AWriterKilledAtRandomPointsLeavesOldOrNewContent) {
  const fs::path target = dir_ / "Quelt.dat";
  const std::string old = "old\r\n";
  const std::string a(300000, 'a'), b(200000, 'b'), next = "next\r\n";
  std::mt19937 random(12345);
  int leftoversSeen = 0;
  for (int round = 0; round < 20; ++round) {
    ASSERT_TRUE(Replace(target, old));
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      for (unsigned n = 0;; ++n) ReplaceFileAtomically(target.u16string(), n % 2 ? b : a);
    }
    // The kill falls at a random point once the writer is under way.
    const auto started = std::chrono::steady_clock::now();
    while (Read(target) == old &&
           std::chrono::steady_clock::now() - started < std::chrono::seconds(5))
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    const auto until =
        std::chrono::steady_clock::now() +
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random));
    bool whole = true;
    while (whole && std::chrono::steady_clock::now() < until) {
      const std::string seen = Read(target);
      whole = seen == old || seen == a || seen == b;
      EXPECT_TRUE(whole) << "round " << round << ": " << seen.size() << " bytes";
    }
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    const std::string after = Read(target);
    EXPECT_TRUE(after == old || after == a || after == b)
        << "round " << round << ": " << after.size();
    leftoversSeen += static_cast<int>(Names(dir_).size()) - 1;

    ASSERT_TRUE(Replace(target, next));
    EXPECT_EQ(Read(target), next);
    EXPECT_EQ(Names(dir_), std::set<std::string>{"Quelt.dat"}) << "round " << round;
  }
  // Some kills must have hit a write in progress, or the test has shown nothing.
  EXPECT_GT(leftoversSeen, 0);
}

// The system's own permission check, as an ordinary user's run meets it: when
// the suite runs as root, a child process becomes the user nobody.
TEST_F(AtomicReplacePosix, AnOrdinaryUserIsRefusedWhatTheSystemRefuses) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
  const uid_t nobody = 65534;
  const fs::path own = dir_ / "own", others = dir_ / "others";
  fs::create_directories(own);
  fs::create_directories(others);
  ::chmod(dir_.c_str(), 0755);
  ::chown(own.c_str(), nobody, nobody);
  Write(own / "root.dat", "root's");  // in the user's folder, writable only by root
  ::chmod((own / "root.dat").c_str(), 0644);
  Write(others / "mine.dat", "the user's, long");  // the user's file in root's folder
  ::chown((others / "mine.dat").c_str(), nobody, nobody);
  ::chmod(others.c_str(), 0755);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(100);
    int failures = 0;
    if (ReplaceFileAtomically((own / "root.dat").u16string(), "x")) failures |= 1;
    if (!ReplaceFileAtomically((others / "mine.dat").u16string(), "new")) failures |= 2;
    if (!ReplaceFileAtomically((own / "fresh.dat").u16string(), "fresh")) failures |= 4;
    ::_exit(failures);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Read(own / "root.dat"), "root's");
  EXPECT_EQ(Read(others / "mine.dat"), "new");
  EXPECT_EQ(Read(own / "fresh.dat"), "fresh");
  EXPECT_EQ(Names(others), std::set<std::string>{"mine.dat"});
}

}  // namespace
#endif
