#include "host/BatchLaunch.h"

#include <unistd.h>

#include <fstream>
#include <string_view>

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

// The program line as cmd expands it before it runs it: %1 to %9 are the batch
// file's arguments as cmd received them (quoted when empty or holding a blank),
// %* all of them, %~dp0 (in any case) the batch file's folder, %% a percent sign. False, with
// the construct in bad, for any other '%' (an environment variable, say).
bool ExpandLine(const std::string& line, const std::vector<std::string>& arguments,
                const std::string& folder, std::string& out, std::string& bad) {
  std::vector<std::string> received;
  for (const std::string& a : arguments)
    received.push_back(a.empty() || a.find_first_of(" \t") != std::string::npos ? '"' + a + '"'
                                                                                : a);
  out.clear();
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '%') {
      out += line[i];
      continue;
    }
    const std::string_view next = std::string_view(line).substr(i + 1);
    if (next.starts_with("%")) {
      out += '%';
      i += 1;
    } else if (next.size() >= 4 && next[0] == '~' && (next[1] | 0x20) == 'd' &&
               (next[2] | 0x20) == 'p' && next[3] == '0') {
      // cmd takes the modifiers in any case: %~dp0, %~DP0, %~Dp0.
      out += folder + "/";
      i += 4;
    } else if (!next.empty() && next[0] >= '1' && next[0] <= '9') {
      const auto k = static_cast<std::size_t>(next[0] - '1');
      if (k < received.size()) out += received[k];
      i += 1;
    } else if (next.starts_with("*")) {
      for (std::size_t k = 0; k < received.size(); ++k) out += (k ? " " : "") + received[k];
      i += 1;
    } else {
      const std::size_t close = next.find('%');
      bad = "%" + std::string(next.substr(0, close < 12 ? close + 1 : 12));
      return false;
    }
  }
  return true;
}

// The words of a command line as a Windows program's runtime splits them: blanks
// separate words, a pair of double quotes keeps blanks within one and is dropped.
std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

}  // namespace

bool ResolveBatchLaunch(const fs::path& batchFile, const BatchFile& batch, const fs::path& hostDir,
                        const std::vector<std::string>& arguments, BatchLaunch& launch,
                        std::string& error) {
  launch = BatchLaunch{};
  const std::pair<int, std::u16string>* programLine = nullptr;
  for (const auto& command : batch.commands)
    if (!IsEcho(command.second)) programLine = &command;
  if (programLine == nullptr) {
    error = "the batch file starts no program (no line after its REM lines)";
    return false;
  }
  const std::string where = " (line " + std::to_string(programLine->first) + " of the batch file)";
  const fs::path folder = batchFile.parent_path();
  const std::string line = Utf16ToUtf8(programLine->second);
  std::string expanded, bad;
  if (!ExpandLine(line, arguments, folder.string(), expanded, bad)) {
    error = "the program line uses " + bad + ", which kesmo-host does not play" + where;
    return false;
  }
  std::vector<std::string> words = SplitWords(expanded);
  std::string name = words.empty() ? std::string() : words.front();
  for (char& c : name) c = c == '\\' ? '/' : c;
  if (name.empty()) {
    error = "the program line names no program file: " + line + where;
    return false;
  }
  fs::path program = (folder / name).lexically_normal();
  launch.workDir = batch.inBatchFolder ? folder : hostDir;
  std::error_code ec;
  if (fs::is_regular_file(program, ec) && IsWindowsProgram(program)) {
    // From the batch file's own folder cmd takes its name, as the host's cmd does;
    // from another folder its whole path on Wine's drive Z:. The arguments go to
    // the batch file, which cmd expands itself.
    std::string windowsPath = "Z:" + batchFile.string();
    for (char& c : windowsPath) c = c == '/' ? '\\' : c;
    const bool here = launch.workDir == folder;
    launch.argv = {"wine", "cmd", "/c", here ? batchFile.filename().string() : windowsPath};
    launch.argv.insert(launch.argv.end(), arguments.begin(), arguments.end());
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
  launch.argv.insert(launch.argv.end(), words.begin() + 1, words.end());
  launch.program = program;
  return true;
}
