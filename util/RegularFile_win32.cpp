// Non-blocking reading of a regular file on Windows: only a disk file is read
// (a named pipe, a console or a device such as NUL is not).
#include <windows.h>

#include <algorithm>
#include <string>

#include "util/RegularFile.h"

namespace kesmo {

RegularFile::RegularFile(std::u16string_view path) {
  if (path.empty() || path.find(u'\0') != std::u16string_view::npos) return;
  const std::u16string name(path);
  HANDLE h = CreateFileW(reinterpret_cast<const wchar_t*>(name.c_str()), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  LARGE_INTEGER size{};
  if (GetFileType(h) != FILE_TYPE_DISK || !GetFileSizeEx(h, &size) || size.QuadPart < 0) {
    CloseHandle(h);
    return;
  }
  handle_ = reinterpret_cast<std::intptr_t>(h);
  size_ = static_cast<uint64_t>(size.QuadPart);
  open_ = true;
}

RegularFile::~RegularFile() {
  if (open_) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

std::ptrdiff_t RegularFile::Read(char* data, std::size_t n) {
  if (!open_) return -1;
  const auto want =
      static_cast<DWORD>(std::min<uint64_t>({n, size_ - position_, uint64_t{1} << 30}));
  if (want == 0) return 0;
  DWORD got = 0;
  if (!ReadFile(reinterpret_cast<HANDLE>(handle_), data, want, &got, nullptr)) return -1;
  position_ += got;
  return static_cast<std::ptrdiff_t>(got);
}

}  // namespace kesmo
