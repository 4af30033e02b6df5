/*
 * Builds cmd's command line in two steps: a batch path holding a character that quoting cannot
 * carry is refused, then the path is put in cmd's form and the arguments are appended, quoted
 * where needed.
 */
#include "host/CmdLine.h"

namespace kesmo::host {

std::string CmdArgument(std::string_view text) {
  if (!text.empty() && text.find_first_of(" \t,;=") == std::string_view::npos)
    return std::string(text);
  return '"' + std::string(text) + '"';
}

bool CmdBatchLine(std::string_view batch, const std::vector<std::string>& arguments,
                  std::string& line, std::string& error) {
  for (const char c : batch) {
    // Unsigned, so that the bytes of a UTF-8 name, negative in a signed char, do not pass for
    // control characters.
    const auto u = static_cast<unsigned char>(c);
    const bool control = u < 0x20 || u == 0x7F;
    if (!control && std::string_view("\"%<>|?*:\\").find(c) == std::string_view::npos) continue;
    const std::string shown = control ? "a control character" : std::string("a '") + c + "'";
    error = "the batch file's path holds " + shown + ", which cmd " +
            (control    ? "would read as the end of its line"
             : c == '%' ? "reads as a variable even within quotes"
             : c == '"' ? "cannot take within quotes"
                        : "takes in no file name") +
            "; kesmo-host does not give it to cmd";
    return false;
  }
  // The drive is added after the check above, which would refuse its colon. "/tmp/a b.bat" becomes
  // "Z:\tmp\a b.bat"; a relative name gets no drive.
  std::string windows = batch.starts_with('/') ? "Z:" + std::string(batch) : std::string(batch);
  for (char& c : windows) c = c == '/' ? '\\' : c;
  line = '"' + windows + '"';
  for (const std::string& a : arguments) line += ' ' + CmdArgument(a);
  return true;
}

}  // namespace kesmo::host
