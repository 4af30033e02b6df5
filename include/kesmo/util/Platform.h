#pragma once
// Where the running executable lives; the command works in that folder.
// A command finds its folder and its exchange file through
// kesmo::GetCommandPaths (<kesmo/exchange/JwwGaibu.h>), which is built on these.
#include <string>

namespace kesmo {

// Full path of the running executable.
std::u16string ExecutablePath();
// The folder part of a full path, with its trailing separator.
std::u16string FolderOf(const std::u16string& path);

}  // namespace kesmo
