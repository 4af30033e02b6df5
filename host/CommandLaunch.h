#pragma once
// How kesmo-host starts a command and where it hands the drawing over: one
// description for both ways of starting one, the command's own executable
// (--command) and the batch file through which the host starts it (--bat, see
// BatchLaunch.h).
#include <filesystem>
#include <string>
#include <vector>

namespace kesmo::host {

struct CommandLaunch {
  std::vector<std::string> argv;     // what is started: a path, or a name looked up in PATH
  std::vector<std::string> env;      // "NAME=value", added to the host's environment
  std::filesystem::path program;     // the program file; empty when cmd looks it up by name
  std::filesystem::path commandDir;  // the command's folder, where Quelt.dat goes
  std::filesystem::path exchange;    // JWC_TEMP.TXT: handed over, then read back
  std::filesystem::path workDir;     // the current folder; empty: the host's own
  // Through a batch file: JWC_TEMP.TXT is written in the host's own forms, the
  // host waits for every process that the batch file started, and a file that
  // still starts with "hq" afterwards was not executed.
  bool throughBatch = false;
  // The whole batch file runs under "wine cmd /c": Wine is made ready first, and
  // cmd's exit code (that of its last line) tells nothing; the file tells.
  bool underWine = false;
  std::string forWindows;  // under Wine: what makes the batch file one for Windows
};

// The launch of the command's executable (empty: kesmo beside kesmo-host), with
// every link resolved: the command works in its executable's folder, so the
// exchange file goes there. False with a one-line reason when there is no
// executable file at that path.
bool ResolveCommandLaunch(const std::string& command, CommandLaunch& launch, std::string& error);

}  // namespace kesmo::host
