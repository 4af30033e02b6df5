#include "host/BatchLaunch.h"

#include <unistd.h>

#include <fstream>

#include "util/CodePage.h"

using kesmo::Utf16ToUtf8;

namespace fs = std::filesystem;

namespace {

// An "echo" command (as "@echo off") prints or switches the echo; it starts nothing.
bool IsEcho(std::u16string_view line) {
  if (!line.empty() && line.front() == u'@') line.remove_prefix(1);
  if (line.size() < 4) return false;
  for (std::size_t i = 0; i < 4; ++i)
    if ((line[i] | 0x20) != u"echo"[i]) return false;
  return line.size() == 4 || line[4] == u' ' || line[4] == u'\t' || line[4] == u'.';
}

bool IsWindowsProgram(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  char magic[2] = {};
  return in.read(magic, 2) && magic[0] == 'M' && magic[1] == 'Z';
}

bool IsExecutable(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec) && access(path.c_str(), X_OK) == 0;
}

bool EndsInExe(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  for (char& c : tail) c = static_cast<char>(c | 0x20);
  return tail == ".exe";
}

}  // namespace

bool ResolveBatchLaunch(const fs::path& batchFile, const BatchFile& batch, const fs::path& hostDir,
                        BatchLaunch& launch, std::string& error) {
  launch = BatchLaunch{};
  const std::pair<int, std::u16string>* programLine = nullptr;
  for (const auto& command : batch.commands)
    if (!IsEcho(command.second)) programLine = &command;
  if (programLine == nullptr) {
    error = "the batch file starts no program (no line after its REM lines)";
    return false;
  }
  const std::string where = " (line " + std::to_string(programLine->first) + " of the batch file)";
  std::string line = Utf16ToUtf8(programLine->second), name, rest;
  if (line.front() == '"') {
    const std::size_t close = line.find('"', 1);
    name = line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    rest = close == std::string::npos ? "" : line.substr(close + 1);
  } else {
    const std::size_t blank = line.find_first_of(" \t");
    name = line.substr(0, blank);
    rest = blank == std::string::npos ? "" : line.substr(blank);
  }
  if (rest.find_first_not_of(" \t") != std::string::npos) {
    error = "the program line passes arguments, which kesmo-host does not play" + where;
    return false;
  }
  if (name.starts_with("%~dp0")) name.erase(0, 5);
  for (char& c : name) c = c == '\\' ? '/' : c;
  const fs::path folder = batchFile.parent_path();
  if (name.empty() || name.find('%') != std::string::npos) {
    error = "the program line names no program file: " + line + where;
    return false;
  }
  fs::path program = (folder / name).lexically_normal();
  launch.workDir = batch.inBatchFolder ? folder : hostDir;
  std::error_code ec;
  if (fs::is_regular_file(program, ec) && IsWindowsProgram(program)) {
    // From the batch file's own folder cmd takes its name, as the host's cmd does;
    // from another folder its whole path on Wine's drive Z:.
    std::string windowsPath = "Z:" + batchFile.string();
    for (char& c : windowsPath) c = c == '/' ? '\\' : c;
    const bool here = launch.workDir == folder;
    launch.argv = {"wine", "cmd", "/c", here ? batchFile.filename().string() : windowsPath};
    launch.program = program;
    launch.underWine = true;
    return true;
  }
  if (!fs::exists(program, ec) && EndsInExe(name)) program.replace_extension();
  if (!IsExecutable(program)) {
    error = "no program at " + program.string() + where;
    return false;
  }
  launch.argv = {program.string()};
  launch.program = program;
  return true;
}
