#include "host/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace kesmo::host {

namespace {

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { Reset(); }
  int Get() const { return fd_; }
  void Reset(int fd = -1) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

}  // namespace

bool VirtualDisplay::Start(std::string& error) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    return false;
  }
  Fd readEnd(fds[0]), writeEnd(fds[1]);
  // Keep the write end away from descriptor 3, where the server expects it.
  writeEnd.Reset(fcntl(fds[1], F_DUPFD_CLOEXEC, 10));
  close(fds[1]);
  SpawnOptions options;
  options.quietStderr = true;
  options.passFd = writeEnd.Get();
  // -noreset: by default the server resets when its last client leaves, and drops a
  // client that is connecting at that moment. The host's window searches connect
  // and leave while the command is still connecting, so the server must not reset.
  if (!server_.Start({"Xvfb", "-displayfd", "3", "-noreset", "-screen", "0", "1280x1024x24",
                      "-nolisten", "tcp"},
                     options, error)) {
    error = "cannot start Xvfb (" + error + ")";
    return false;
  }
  writeEnd.Reset();

  // The server writes its display number and a line break once it accepts clients.
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (number.empty() || number.back() != '\n') {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd p{readEnd.Get(), POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
      error = "Xvfb did not come up";
      return false;
    }
    char buf[32];
    const ssize_t n = read(readEnd.Get(), buf, sizeof buf);
    if (n <= 0) {
      error = "Xvfb ended at its start";
      return false;
    }
    number.append(buf, static_cast<std::size_t>(n));
  }
  number.pop_back();
  name_ = ":" + number;
  return true;
}

}  // namespace kesmo::host
