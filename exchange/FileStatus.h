#pragma once
// Internal to the exchange library: not for use outside exchange/.
// Why a write of the exchange file failed, told from the file system after
// the failed write.
#include <filesystem>
#include <string>

#include <kesmo/exchange/JwwGaibu.h>

namespace kesmo {

// The reason that a write of path, which has failed, most likely had. Failed
// when the file system shows none of the others.
WriteStatus WhyNotWritten(const std::u16string& path);

// Whether the file system that holds path (an existing file or folder) is
// mounted read-only. Platform-specific (FileStatus_posix.cpp, _win32.cpp).
bool OnReadOnlyFileSystem(const std::filesystem::path& path);

}  // namespace kesmo
