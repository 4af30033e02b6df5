#include "host/BatchLaunch.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>

#include <kesmo/exchange/JwwGaibu.h>
#include "host/CmdLine.h"
#include "util/CodePage.h"

namespace kesmo::host {

using kesmo::kTempFileName;
using kesmo::Utf16ToUtf8;

namespace fs = std::filesystem;

namespace {

// The environment variable that holds cmd's line for the batch file. Wine passes
// a program's arguments with its own quoting, which cmd does not read; the line
// reaches cmd whole as "cmd /s /c %NAME%", which cmd expands before it parses it.
constexpr char kLineVariable[] = "KESMO_HOST_BATCH_LINE";

// An "echo" command (as "@echo off") prints or switches the echo; it starts nothing.
bool IsEcho(std::u16string_view line) {
  if (!line.empty() && line.front() == u'@') line.remove_prefix(1);
  if (line.size() < 4) return false;
  for (std::size_t i = 0; i < 4; ++i)
    if ((line[i] | 0x20) != u"echo"[i]) return false;
  return line.size() == 4 || line[4] == u' ' || line[4] == u'\t' || line[4] == u'.';
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c; }

// The command word of a line, in lower case: the letters after '@' and blanks, when
// a character that ends a cmd command follows them.
std::string CommandWord(std::string_view line) {
  std::size_t i = line.find_first_not_of(" \t@");
  std::string word;
  for (; i < line.size() && ((line[i] | 0x20) >= 'a' && (line[i] | 0x20) <= 'z'); ++i)
    word += Lower(line[i]);
  const bool ends = i >= line.size() ||
                    std::string_view(" \t.:/\\(;,=+\"").find(line[i]) != std::string_view::npos;
  return ends ? word : std::string();
}

// cmd's own commands: no Linux program line starts with one.
bool IsCmdCommand(std::string_view word) {
  static constexpr std::array<std::string_view, 41> kCommands = {
      "assoc", "break", "call",  "cd",       "chdir", "cls",  "color",    "copy",  "date",
      "del",   "dir",   "echo",  "endlocal", "erase", "exit", "for",      "ftype", "goto",
      "if",    "md",    "mkdir", "mklink",   "move",  "path", "pause",    "popd",  "prompt",
      "pushd", "rd",    "ren",   "rename",   "rmdir", "set",  "setlocal", "shift", "start",
      "time",  "title", "type",  "ver",      "vol"};
  return std::find(kCommands.begin(), kCommands.end(), word) != kCommands.end();
}

// The first of cmd's operators outside double quotes (a pipe, a redirection, a
// second command, the escape character); 0 for none.
char CmdOperator(std::string_view line) {
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') quoted = !quoted;
    if (!quoted && std::string_view("&|<>^").find(c) != std::string_view::npos) return c;
  }
  return 0;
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
  for (char& c : tail) c = Lower(c);
  return tail == ".exe";
}

// A name that cmd looks for as a program on its path: one without an extension,
// or with one of those that cmd runs (its PATHEXT).
bool CmdRunsName(const fs::path& name) {
  std::string extension = name.extension().string();
  for (char& c : extension) c = Lower(c);
  static constexpr std::array<std::string_view, 12> kExtensions = {
      "", ".com", ".exe", ".bat", ".cmd", ".vbs", ".vbe", ".js", ".jse", ".wsf", ".wsh", ".msc"};
  return std::find(kExtensions.begin(), kExtensions.end(), extension) != kExtensions.end();
}

// The program line as cmd expands it before it runs it: %1 to %9 are the batch
// file's arguments as cmd received them (CmdArgument), %* all of them, %~dp0 (in
// any case) the batch file's folder, %% a percent sign. Any other '%' (an
// environment variable, say) is kept as it is, and the first one is returned in bad.
std::string ExpandLine(const std::string& line, const std::vector<std::string>& arguments,
                       const std::string& folder, std::string& bad) {
  std::vector<std::string> received;
  for (const std::string& a : arguments) received.push_back(CmdArgument(a));
  std::string out;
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
      if (bad.empty()) bad = "%" + std::string(next.substr(0, close < 12 ? close + 1 : 12));
      out += '%';
    }
  }
  return out;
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

using CommandLine = std::pair<int, std::u16string>;

std::string LineNo(const CommandLine& line) { return "line " + std::to_string(line.first); }

// What only cmd can run among the batch file's lines other than the program
// line's program: cmd's own commands, its operators, another program; empty when
// there is none.
std::string CmdLines(const BatchFile& batch, const CommandLine* programLine) {
  for (const CommandLine& command : batch.commands) {
    const std::string text = Utf16ToUtf8(command.second);
    const std::string word = CommandWord(text);
    if (IsCmdCommand(word) && word != "echo") return LineNo(command) + " runs cmd's " + word;
    if (const char op = CmdOperator(text))
      return LineNo(command) + " uses cmd's '" + std::string(1, op) + "'";
  }
  for (const CommandLine& command : batch.commands)
    if (&command != programLine && !IsEcho(command.second))
      return LineNo(command) + " starts a program before the last one";
  return {};
}

}  // namespace

bool ResolveBatchLaunch(const fs::path& batchFile, const BatchFile& batch, const fs::path& hostDir,
                        const std::vector<std::string>& arguments, CommandLaunch& launch,
                        std::string& error) {
  launch = CommandLaunch{};
  const fs::path folder = batchFile.parent_path();
  launch.workDir = batch.inBatchFolder ? folder : hostDir;
  launch.exchange = launch.workDir / kTempFileName;
  launch.commandDir = folder;
  launch.throughBatch = true;
  const CommandLine* programLine = nullptr;
  for (const CommandLine& command : batch.commands)
    if (!IsEcho(command.second)) programLine = &command;
  std::string forWindows = CmdLines(batch, programLine);
  if (programLine == nullptr && forWindows.empty()) {
    error = "the batch file starts no program (no line after its REM lines)";
    return false;
  }
  if (programLine != nullptr && forWindows.empty()) {
    const std::string where = " (" + LineNo(*programLine) + " of the batch file)";
    const std::string line = Utf16ToUtf8(programLine->second);
    std::string bad;
    const std::vector<std::string> words =
        SplitWords(ExpandLine(line, arguments, folder.string(), bad));
    std::string name = words.empty() ? std::string() : words.front();
    for (char& c : name) c = c == '\\' ? '/' : c;
    if (name.empty()) {
      error = "the program line names no program file: " + line + where;
      return false;
    }
    fs::path program = (folder / name).lexically_normal();
    std::error_code ec;
    const bool exists = fs::exists(program, ec);
    if (!exists && EndsInExe(name) && IsExecutable(fs::path(program).replace_extension()))
      program.replace_extension();
    if (fs::is_regular_file(program, ec) && IsWindowsProgram(program)) {
      forWindows = LineNo(*programLine) + " starts the Windows program " + name;
      launch.program = program;
      launch.commandDir = program.parent_path();
    } else if (IsExecutable(program)) {
      if (!bad.empty()) {
        error = "the program line uses " + bad + ", which kesmo-host does not play" + where;
        return false;
      }
      launch.argv = {program.string()};
      launch.argv.insert(launch.argv.end(), words.begin() + 1, words.end());
      launch.program = program;
      launch.commandDir = program.parent_path();
      return true;
    } else if (!bad.empty()) {
      forWindows = LineNo(*programLine) + " uses " + bad + ", which cmd expands";
    } else if (!exists && CmdRunsName(name)) {
      forWindows = LineNo(*programLine) + " starts " + name + ", which cmd looks for on its path";
    } else {
      error = "no program at " + program.string() + where;
      return false;
    }
  }
  // From the batch file's own folder cmd is given its name, as the host's cmd
  // is; from another folder its whole path on Wine's drive Z:. The arguments go
  // to the batch file, which cmd expands itself.
  std::string line;
  const bool here = launch.workDir == folder;
  if (!CmdBatchLine(here ? batchFile.filename().string() : batchFile.string(), arguments, line,
                    error))
    return false;
  launch.env = {std::string(kLineVariable) + "=" + line};
  launch.argv = {"wine", "cmd", "/s", "/c", "%" + std::string(kLineVariable) + "%"};
  launch.underWine = true;
  launch.forWindows = forWindows;
  return true;
}

}  // namespace kesmo::host
