// Where a command works: its executable's folder and the exchange file in it.
#include <string>

#include <kesmo/exchange/JwwGaibu.h>
#include <kesmo/util/Platform.h>

namespace kesmo {

CommandPaths CommandPathsOf(const std::u16string& executablePath) {
  CommandPaths paths;
  paths.exeDir = FolderOf(executablePath);
  if (!paths.exeDir.empty()) paths.tempFile = paths.exeDir + kTempFileName;
  return paths;
}

CommandPaths GetCommandPaths() { return CommandPathsOf(ExecutablePath()); }

}  // namespace kesmo
