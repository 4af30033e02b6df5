// Atomic replacement of a file on Windows: temporary file in the same folder,
// flushed to disk, then moved over the target with MoveFileExW.
#include <windows.h>

#include <cwchar>
#include <string>
#include <string_view>

#include "util/TextFile.h"

namespace {

const wchar_t* Wide(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }

bool WriteAll(HANDLE file, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
    DWORD written = 0;
    if (!WriteFile(file, p, chunk, &written, nullptr) || written == 0) return false;
    p += written;
    left -= written;
  }
  return true;
}

// Creates a new, empty temporary file beside the target; name receives its path.
HANDLE CreateTemporaryBeside(const std::u16string& target, std::u16string& name) {
  const unsigned long pid = GetCurrentProcessId();
  for (unsigned long attempt = 0; attempt < 100; ++attempt) {
    wchar_t suffix[40];
    std::swprintf(suffix, 40, L".tmp-%lx-%lx", pid, GetTickCount() + attempt);
    name = target + reinterpret_cast<const char16_t*>(suffix);
    HANDLE h = CreateFileW(Wide(name), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) return h;
    const DWORD err = GetLastError();
    if (err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS) break;
  }
  return INVALID_HANDLE_VALUE;
}

}  // namespace

bool ReplaceFileAtomically(std::u16string_view path, std::string_view bytes) {
  if (path.empty()) return false;
  const std::u16string target(path);
  std::u16string tmp;
  HANDLE h = CreateTemporaryBeside(target, tmp);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool ok = WriteAll(h, bytes) && FlushFileBuffers(h);
  ok = CloseHandle(h) && ok;
  if (ok) ok = MoveFileExW(Wide(tmp), Wide(target), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  if (!ok) DeleteFileW(Wide(tmp));
  return ok;
}
