#pragma once
// How kesmo-host starts a command through its batch file. The host runs the
// batch file through cmd; kesmo-host does so under Wine for a batch file for
// Windows, and plays a plain one on Linux:
// - a plain batch file is echo lines and one program line (the last line that
//   cmd would run) naming a Linux program: an executable file that is no Windows
//   program, quoted or not, relative to the batch file's folder or after %~dp0,
//   or, for a name ending in ".exe" that names no file, the executable of the same
//   name without ".exe" beside it (so that a Windows batch file starts the Linux
//   build of its command). It runs directly, without cmd, with the words after it,
//   %1 to %9, %* and %~dp0 expanded as cmd expands them;
// - any other batch file is one for Windows and runs whole under "wine cmd /c"
//   with the host's arguments: one that runs cmd's own commands (goto, set, if,
//   for, call, exit, ...) or uses cmd's operators (& | < > ^), one that starts a
//   Windows program (a file that starts with "MZ"), and one whose program names no
//   file beside it (cmd looks for it on its path: python, cscript.exe, ...).
//   A name with another extension that names no file ("run.sh") is an error.
// The current folder is the batch file's folder under #cd, otherwise the host's;
// so is the folder of the exchange file.
#include <filesystem>
#include <string>
#include <vector>

#include "host/BatchDirectives.h"
#include "host/CommandLaunch.h"

namespace kesmo::host {

// arguments are the batch file's own (%1...): the menu item chosen, the options
// typed in. False with a one-line reason when the batch file names no program
// that can run, or cannot be given to cmd.
bool ResolveBatchLaunch(const std::filesystem::path& batchFile, const BatchFile& batch,
                        const std::filesystem::path& hostDir,
                        const std::vector<std::string>& arguments, CommandLaunch& launch,
                        std::string& error);

}  // namespace kesmo::host
