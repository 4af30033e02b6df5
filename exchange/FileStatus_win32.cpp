// Whether a volume is read-only, on Windows.
#include <windows.h>

#include "exchange/FileStatus.h"

namespace kesmo {

bool OnReadOnlyFileSystem(const std::filesystem::path& path) {
  wchar_t volume[MAX_PATH + 1] = {};
  DWORD flags = 0;
  return GetVolumePathNameW(path.c_str(), volume, MAX_PATH + 1) &&
         GetVolumeInformationW(volume, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0) &&
         (flags & FILE_READ_ONLY_VOLUME) != 0;
}

}  // namespace kesmo
