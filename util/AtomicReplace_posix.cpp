// Atomic replacement of a file on POSIX systems: temporary file in the same
// folder, flushed to disk, then renamed over the target.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "util/TextFile.h"

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool ReplaceFileAtomically(std::u16string_view path, std::string_view bytes) {
  const std::filesystem::path target{std::u16string(path)};
  const std::string targetName = target.string();
  if (targetName.empty()) return false;
  std::string tmpl = targetName + ".tmp-XXXXXX";
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return false;
  // Keep the permissions of the file being replaced; a new file gets rw-r--r--.
  struct stat st {};
  const mode_t mode = (::stat(targetName.c_str(), &st) == 0) ? (st.st_mode & 07777) : 0644;
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(tmpl.c_str(), targetName.c_str()) == 0;
  if (!ok) ::unlink(tmpl.c_str());
  return ok;
}
