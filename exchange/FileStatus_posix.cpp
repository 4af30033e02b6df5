// Whether a file system is mounted read-only, on POSIX systems.
#include <sys/statvfs.h>

#include "exchange/FileStatus.h"

namespace kesmo {

bool OnReadOnlyFileSystem(const std::filesystem::path& path) {
  struct statvfs fs {};
  return ::statvfs(path.c_str(), &fs) == 0 && (fs.f_flag & ST_RDONLY) != 0;
}

}  // namespace kesmo
