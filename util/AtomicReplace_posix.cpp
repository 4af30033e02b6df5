// Replacement of a file on POSIX systems. Normally atomic: a temporary file in
// the target's folder is written, flushed and renamed over the target, so that
// at every instant the file holds either its old or its complete new content.
// Around that the file system is respected:
// - a symbolic link stays a link; the file it leads to is replaced, in that
//   file's folder;
// - a file that may not be written is a failed write and stays as it was, and
//   so is anything that is not a regular file (a folder, device, FIFO, socket);
// - where the folder takes no new file but the file may be written, the file is
//   rewritten in place, the one case in which the write cannot be atomic; the
//   room for the new content is reserved first, so that a full disk leaves the
//   file as it was;
// - a temporary file is locked while its writer lives, and leftovers of a
//   writer that was killed are removed at the next write of the same file.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "util/TextFile.h"

namespace kesmo {

namespace {

constexpr char kTemporaryMark[] = ".tmp-";
constexpr std::size_t kTemporaryRandom = 6;  // the XXXXXX of mkstemp
// More links than this in a row are taken for a loop, as the system does.
constexpr int kMaxLinks = 40;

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

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links from path to the file they lead to, which need not
// exist yet. False for a loop or a link that cannot be read.
bool FollowLinks(std::string& path) {
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return false;
    target.resize(static_cast<std::size_t>(n));
    path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
  }
  return false;
}

// Whether this program may do what mode asks (W_OK, or W_OK | X_OK for a
// folder) with the file at path. The system's own check decides: effective ids,
// access lists, read-only mounts. The superuser passes that check for any file,
// so for it a file or folder that nobody may write counts as read-only too, as
// it does for everyone else (and as a read-only file does on Windows).
bool Permitted(const std::string& path, const struct stat& st, int mode) {
  if (::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) != 0) return false;
  return ::geteuid() != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

bool IsLeftoverName(std::string_view entry, std::string_view prefix) {
  if (entry.size() != prefix.size() + kTemporaryRandom || entry.substr(0, prefix.size()) != prefix)
    return false;
  for (const char c : entry.substr(prefix.size())) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!alnum) return false;
  }
  return true;
}

// Removes the temporary files of earlier writes of name in folder that nobody
// holds: their writer was killed before it could rename or remove them. A live
// writer keeps its temporary file locked, so it is never taken away.
void RemoveLeftovers(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const std::string prefix = name + kTemporaryMark;
  const int dirFd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsLeftoverName(entry->d_name, prefix)) continue;
    const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlinkat(dirFd, entry->d_name, 0);
    ::close(fd);
  }
  ::closedir(dir);
}

// Reserves the room for size bytes from the start of the file, which has
// oldSize bytes, so that overwriting it cannot meet a full disk. A reservation
// that the disk refuses is undone and the file keeps its length.
bool Reserve(int fd, off_t oldSize, std::size_t size) {
  if (size == 0) return true;
  int err = 0;
  while ((err = ::posix_fallocate(fd, 0, static_cast<off_t>(size))) == EINTR) {
  }
  if (err == 0) return true;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_size != oldSize) ::ftruncate(fd, oldSize);
  return false;
}

// Rewrites the file in place: room reserved, new bytes from the start, then cut
// to their length. Used only where no temporary file can be created beside it.
// After the reservation only an I/O error, or a copy-on-write file system (btrfs,
// ZFS) that needs new room even to overwrite, can fail the write part-way.
bool WriteInPlace(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && Reserve(fd, st.st_size, bytes.size()) &&
            WriteAll(fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
            ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  return ok;
}

}  // namespace

bool ReplaceFileAtomically(std::u16string_view path, std::string_view bytes) {
  if (path.empty() || path.find(u'\0') != std::u16string_view::npos) return false;
  std::string target;
  try {
    target = std::filesystem::path(std::u16string(path)).string();
  } catch (...) {
    return false;
  }
  if (target.empty() || !FollowLinks(target)) return false;

  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return false;
  // Only a regular file is replaced: a device, FIFO or socket (like a folder)
  // would become a regular file, and a write to it could block or do harm.
  if (exists && (!S_ISREG(st.st_mode) || !Permitted(target, st, W_OK))) return false;

  const std::string folder = FolderOf(target);
  RemoveLeftovers(folder, NameOf(target));

  struct stat folderSt {};
  const bool mayCreate =
      ::stat(folder.c_str(), &folderSt) == 0 && Permitted(folder, folderSt, W_OK | X_OK);
  std::string temporary = folder + "/" + NameOf(target) + kTemporaryMark + "XXXXXX";
  const int fd = mayCreate ? ::mkstemp(temporary.data()) : -1;
  if (fd < 0) {
    // A folder that takes no new file (as opposed to a full or failing disk):
    // the file itself, when it may be written, is rewritten in place.
    const bool refused = !mayCreate || errno == EACCES || errno == EPERM;
    return refused && exists && S_ISREG(st.st_mode) && WriteInPlace(target, bytes);
  }
  // Locked until the name is gone, so that no other write takes it for a leftover.
  ::flock(fd, LOCK_EX | LOCK_NB);
  // The permissions of the file being replaced, readable and writable by its new
  // owner, this program; a new file gets rw-r--r--.
  const mode_t mode = exists ? ((st.st_mode & 07777) | S_IRUSR | S_IWUSR) : 0644;
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0 &&
            ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  ok = (::close(fd) == 0) && ok;
  return ok;
}

}  // namespace kesmo
