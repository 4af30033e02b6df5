// Where the running executable lives, on Windows.
#include <windows.h>

#include <string>

#include <kesmo/util/Platform.h>

namespace kesmo {

std::u16string ExecutablePath() {
  // GetModuleFileNameW cuts the path when the buffer is too small; grow until it fits.
  std::u16string buf(MAX_PATH, u'\0');
  for (;;) {
    const DWORD size = static_cast<DWORD>(buf.size());
    const DWORD n = GetModuleFileNameW(nullptr, reinterpret_cast<wchar_t*>(buf.data()), size);
    if (n == 0) return {};
    if (n < size) {
      buf.resize(n);
      return buf;
    }
    if (buf.size() >= 32768) return {};  // longer than any Windows path
    buf.resize(buf.size() * 2);
  }
}

}  // namespace kesmo
