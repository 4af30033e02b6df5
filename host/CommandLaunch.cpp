/*
 * Turns a command's path, or the default beside the running program, into a launch description
 * whose folders all derive from the resolved file.
 */
#include "host/CommandLaunch.h"

#include <unistd.h>

#include <kesmo/exchange/JwwGaibu.h>
#include <kesmo/util/Platform.h>
#include "util/CodePage.h"

namespace kesmo::host {

namespace fs = std::filesystem;

bool ResolveCommandLaunch(const std::string& command, CommandLaunch& launch, std::string& error) {
  // Clears what an earlier call left, so that a failure returns an empty launch.
  launch = CommandLaunch{};
  const std::string given =
      command.empty() ? kesmo::Utf16ToUtf8(kesmo::FolderOf(kesmo::ExecutablePath())) + "kesmo"
                      : command;
  std::error_code ec;
  const fs::path program = fs::canonical(given, ec);
  // The file type is tested as well because a folder can also pass X_OK.
  if (ec || !fs::is_regular_file(program, ec) || access(program.c_str(), X_OK) != 0) {
    error = "no command at " + given;
    return false;
  }
  launch.argv = {program.string()};
  launch.program = program;
  launch.commandDir = program.parent_path();
  launch.exchange = launch.commandDir / kesmo::kTempFileName;
  return true;
}

}  // namespace kesmo::host
