#pragma once
// A regular file opened for reading so that reading it can never block: the
// file is opened without waiting (a FIFO does not wait for a writer), only a
// regular file (a disk file on Windows) is accepted, and reading stops at the
// size the file had when it was opened. A file that calls itself regular but
// whose reads would wait (/proc/kmsg, a trace pipe) has size 0 and is read as
// empty.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kesmo {

class RegularFile {
 public:
  explicit RegularFile(std::u16string_view path);
  ~RegularFile();
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  // False when path names no regular file or the file cannot be opened.
  bool ok() const { return open_; }
  // The file's size when it was opened.
  uint64_t Size() const { return size_; }
  // Reads up to n bytes, never beyond Size(): the number read, 0 at the end,
  // -1 on a read error.
  std::ptrdiff_t Read(char* data, std::size_t n);

 private:
  bool open_ = false;
  std::intptr_t handle_ = -1;  // a file descriptor, or a Windows HANDLE
  uint64_t size_ = 0, position_ = 0;
};

}  // namespace kesmo
