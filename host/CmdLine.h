#pragma once
// Text on cmd's command line, as the host hands a batch file its arguments. cmd
// splits arguments at blanks, tabs, ',', ';' and '='; a text in double quotes is
// one argument, and the batch file sees it with its quotes (%1 is "a b"). One
// rule on both of kesmo-host's paths, so that %1..%9 are the same under Wine's
// cmd and on Linux: an argument that is empty or holds one of these characters
// is quoted.
#include <string>
#include <string_view>
#include <vector>

namespace kesmo::host {

// The argument as cmd receives it: text, or "text" when cmd would split it.
std::string CmdArgument(std::string_view text);

// The line that runs a batch file under Wine's "cmd /c": the batch file, given by
// its Linux name or its absolute Linux path (Wine's drive Z:), always quoted so
// that cmd reads '&', '^', '(' and blanks in it as part of the name, then the
// arguments as CmdArgument gives them. False, with a one-line reason, when the
// name or path cannot be given to cmd safely: a '"' (it cannot be quoted), a '%'
// (cmd reads it as a variable, quoted or not), a character that no Windows file
// name holds (< > | ? * : \), or a control character.
bool CmdBatchLine(std::string_view batch, const std::vector<std::string>& arguments,
                  std::string& line, std::string& error);

}  // namespace kesmo::host
