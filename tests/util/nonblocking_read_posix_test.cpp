// Reading a file never blocks: a FIFO (with or without a writer, by name or
// behind a link), a device, a socket and a file that calls itself regular but
// whose reads wait (/proc/kmsg) all come back at once. Each read runs in a
// child process, so that one that blocks fails the test instead of hanging it.
#ifndef _WIN32
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>

#include "tests/common/TempFolder.h"
#include "util/TextFile.h"

using kesmo::LoadFileHead;

namespace fs = std::filesystem;

namespace {

enum class Outcome { Refused, ReadEmpty, ReadBytes, Blocked };

std::ostream& operator<<(std::ostream& out, Outcome o) {
  static const char* const names[] = {"refused", "read as empty", "read", "blocked"};
  return out << names[static_cast<int>(o)];
}

// LoadFileHead on path in a child process: what it returned, or Blocked when it
// had not returned after two seconds.
Outcome LoadInChild(const fs::path& path) {
  const pid_t child = ::fork();
  if (child == 0) {
    std::string bytes;
    bool whole = false;
    if (!LoadFileHead(path.u16string(), 1 << 16, bytes, whole)) ::_exit(0);
    ::_exit(bytes.empty() ? 1 : 2);
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return Outcome::Blocked;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!WIFEXITED(status)) return Outcome::Blocked;
  return static_cast<Outcome>(WEXITSTATUS(status));
}

TEST(NonBlockingRead, SpecialFilesComeBackAtOnce) {
  TempFolder folder;
  const fs::path dir = folder.Path();
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0666), 0);
  ASSERT_EQ(::mkfifo((dir / "held fifo").c_str(), 0666), 0);
  // A writer that holds the FIFO open and writes nothing: a read would wait for it.
  const int writer = ::open((dir / "held fifo").c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::mknod((dir / "null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
  }
  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, (dir / "socket").c_str());
  ASSERT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  WriteBytes(dir / "plain", "hq\r\n");

  const struct {
    fs::path target;
    Outcome expected;
  } cases[] = {
      {"fifo", Outcome::Refused},   {"held fifo", Outcome::Refused},
      {"socket", Outcome::Refused}, {"plain", Outcome::ReadBytes},
      {"null", Outcome::Refused},   {"/proc/kmsg", Outcome::ReadEmpty},
  };
  for (const auto& c : cases) {
    const fs::path target = c.target.is_absolute() ? c.target : dir / c.target;
    if (c.target == "null" && !root) continue;  // only root may make a device
    // /proc/kmsg reports itself as a regular file of size 0, and a read of it
    // waits for the next kernel message; where it cannot be opened it is refused.
    const bool mayOpen = ::access(target.c_str(), R_OK) == 0;
    const Outcome expected =
        mayOpen || c.expected != Outcome::ReadEmpty ? c.expected : Outcome::Refused;
    if (!fs::exists(fs::symlink_status(target))) continue;
    const fs::path link = dir / ("Quelt.dat -> " + c.target.filename().string());
    fs::create_symlink(target, link);
    EXPECT_EQ(LoadInChild(target), expected) << target;
    EXPECT_EQ(LoadInChild(link), expected) << link;
  }
  ::close(writer);
  ::close(s);
  EXPECT_EQ(fs::status(dir / "fifo").type(), fs::file_type::fifo);
}

}  // namespace
#endif
