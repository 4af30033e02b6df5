#pragma once
// A small file system of its own (tmpfs of a given size) mounted on a fresh
// folder, for tests of a full disk and of a read-only mount. Mounting needs the
// superuser (CI runs the suites as root); where it is refused, ok() is false and
// the test skips. Linux only.
#if defined(__linux__)
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

class SmallFileSystem {
 public:
  explicit SmallFileSystem(int kib) : options_("size=" + std::to_string(kib) + "k") {
    std::string pattern = (std::filesystem::temp_directory_path() / "kesmo-small-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, options_.c_str()) == 0;
  }
  ~SmallFileSystem() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove(path_, ec);
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool ok() const { return mounted_; }
  const std::filesystem::path& Path() const { return path_; }

  // Fills what is left of the file system with one file, filler.
  void Fill() const {
    std::ofstream out(path_ / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
  }

  // Mounts it again read-only: its files stay, nothing more can be written.
  bool MakeReadOnly() const {
    return ::mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, options_.c_str()) == 0;
  }

 private:
  std::string options_;
  std::filesystem::path path_;
  bool mounted_ = false;
};
#endif
