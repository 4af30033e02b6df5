// Non-blocking reading of a regular file on POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>

#include "util/RegularFile.h"

namespace kesmo {

RegularFile::RegularFile(std::u16string_view path) {
  if (path.empty() || path.find(u'\0') != std::u16string_view::npos) return;
  std::string name;
  try {
    name = std::filesystem::path(std::u16string(path)).string();
  } catch (...) {
    return;
  }
  // O_NONBLOCK: opening a FIFO or a device must not wait; the type is checked
  // on the descriptor itself, so the name cannot change between check and read.
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
    ::close(fd);
    return;
  }
  handle_ = fd;
  size_ = static_cast<uint64_t>(st.st_size);
  open_ = true;
}

RegularFile::~RegularFile() {
  if (open_) ::close(static_cast<int>(handle_));
}

std::ptrdiff_t RegularFile::Read(char* data, std::size_t n) {
  if (!open_) return -1;
  const auto want =
      static_cast<std::size_t>(std::min<uint64_t>({n, size_ - position_, uint64_t{1} << 30}));
  if (want == 0) return 0;
  for (;;) {
    const ssize_t got = ::read(static_cast<int>(handle_), data, want);
    if (got >= 0) {
      position_ += static_cast<uint64_t>(got);
      return got;
    }
    if (errno != EINTR) return -1;
  }
}

}  // namespace kesmo
