#include "host/TemporaryFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace kesmo::host {

namespace {

// The folders that a signal handler removes: a fixed table of paths, since the
// handler may neither allocate nor take a lock. A slot is Free, Filling while
// its path is written, or Ready.
enum SlotState : int { kFree, kFilling, kReady };
struct Slot {
  std::atomic<int> state{kFree};
  char path[PATH_MAX];
};
constexpr int kSlots = 8;
Slot gSlots[kSlots];
// Folders within the folder are removed to this depth; deeper ones stay.
constexpr int kDepth = 8;

void RemoveEntry(int parent, const char* name, int depth);

// Removes what the open folder holds. Entries are read again until a pass finds
// none, since removing them while reading may make the reading skip some.
void EmptyFolder(int fd, int depth) {
  for (int pass = 0; pass < 16; ++pass) {
    if (lseek(fd, 0, SEEK_SET) != 0) return;
    bool found = false;
    alignas(dirent64) char buf[1024];  // small: the handler runs on a signal stack
    for (ssize_t got; (got = getdents64(fd, buf, sizeof buf)) > 0;) {
      for (ssize_t at = 0; at < got;) {
        const auto* entry = reinterpret_cast<const dirent64*>(buf + at);
        at += entry->d_reclen;
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        found = true;
        RemoveEntry(fd, entry->d_name, depth);
      }
    }
    if (!found) return;
  }
}

// Removes the entry name of the folder parent: a file or link, or a folder with
// what it holds. Links are removed, never followed.
void RemoveEntry(int parent, const char* name, int depth) {
  if (unlinkat(parent, name, 0) == 0 || errno == ENOENT) return;
  if (depth > 0) {
    const int fd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
      EmptyFolder(fd, depth - 1);
      close(fd);
    }
  }
  unlinkat(parent, name, AT_REMOVEDIR);
}

}  // namespace

bool TemporaryFolder::Create(const std::string& prefix) {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / (prefix + "XXXXXX")).string();
  if (ec || pattern.size() >= PATH_MAX) return false;
  int slot = 0;
  for (int expected = kFree; slot < kSlots; ++slot, expected = kFree)
    if (gSlots[slot].state.compare_exchange_strong(expected, kFilling)) break;
  if (mkdtemp(pattern.data()) == nullptr) {
    if (slot < kSlots) gSlots[slot].state = kFree;
    return false;
  }
  path_ = pattern;
  if (slot < kSlots) {
    std::memcpy(gSlots[slot].path, pattern.c_str(), pattern.size() + 1);
    gSlots[slot].state = kReady;
    slot_ = slot;
  }
  return true;
}

TemporaryFolder::~TemporaryFolder() {
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
  if (slot_ >= 0) gSlots[slot_].state = kFree;
}

void RemoveTemporaryFolders() {
  for (Slot& slot : gSlots)
    if (slot.state.load() == kReady) RemoveEntry(AT_FDCWD, slot.path, kDepth);
}

}  // namespace kesmo::host
