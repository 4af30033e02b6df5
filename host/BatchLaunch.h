#pragma once
// How kesmo-host starts the program of a batch file. The host runs the batch file
// through cmd; here its program line (the last line that cmd would run, expanded
// as cmd expands %1 to %9, %* and %~dp0) names one program, quoted or not,
// relative to the batch file's folder, and its arguments:
// - a Windows program (it starts with "MZ") runs as the host runs it, the batch
//   file through "wine cmd /c";
// - any other executable file runs directly, without cmd, with the words after it;
// - a name ending in ".exe" that names no file runs the executable of the same
//   name without ".exe" beside it, so that a Windows batch file starts the Linux
//   build of its command.
// The current folder is the batch file's folder under #cd, otherwise the host's.
#include <filesystem>
#include <string>
#include <vector>

#include "host/BatchDirectives.h"

struct BatchLaunch {
  std::vector<std::string> argv;
  std::filesystem::path program;  // the command's executable
  std::filesystem::path workDir;
  bool underWine = false;
};

// arguments are the batch file's own (%1...): the menu item chosen, the options
// typed in. False with a one-line reason when the batch file names no program
// that can run.
bool ResolveBatchLaunch(const std::filesystem::path& batchFile, const BatchFile& batch,
                        const std::filesystem::path& hostDir,
                        const std::vector<std::string>& arguments, BatchLaunch& launch,
                        std::string& error);
