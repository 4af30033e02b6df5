#include "host/BatchDirectives.h"

#include <algorithm>
#include <optional>

#include "util/CodePage.h"
#include "util/TextFile.h"

using kesmo::AnsiToUtf16;
using kesmo::ForEachLine;
using kesmo::Utf16ToUtf8;
using kesmo::Utf8ToUtf16;

namespace {

// The host looks for a directive's '#' only this far into a line.
constexpr std::size_t kDirectiveReach = 10;

bool Blank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  return s;
}

std::string_view Trim(std::string_view s) {
  s = TrimLeft(s);
  while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsUtf8Text(std::string_view bytes) {
  bool wide = false;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    const std::size_t n = c < 0x80           ? 0
                          : (c >> 5) == 0x06 ? 1
                          : (c >> 4) == 0x0E ? 2
                          : (c >> 3) == 0x1E ? 3
                                             : 4;  // no lead byte
    if (n == 4 || i + n >= bytes.size()) return false;
    for (std::size_t k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    wide = wide || n > 0;
    i += n + 1;
  }
  return wide;
}

// The rest of a comment line after "REM" (any case, an '@' before it allowed) or
// "::"; nothing for a line that is no comment.
std::optional<std::string_view> CommentBody(std::string_view line) {
  std::string_view s = TrimLeft(line);
  if (s.starts_with("::")) return s.substr(2);
  if (!s.empty() && s.front() == '@') s.remove_prefix(1);
  if (s.size() < 3) return std::nullopt;
  const bool rem =
      std::equal(s.begin(), s.begin() + 3, "REM", [](char a, char b) { return (a & ~0x20) == b; });
  if (!rem || (s.size() > 3 && !Blank(s[3]))) return std::nullopt;
  return s.substr(3);
}

class Parser {
 public:
  Parser(BatchFile& batch, std::string& error) : b_(batch), error_(error) {}

  bool Run(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
      bytes.remove_prefix(3);
      b_.utf8 = true;
    } else {
      b_.utf8 = IsUtf8Text(bytes);
    }
    ForEachLine(bytes, [&](std::string_view line) {
      if (error_.empty()) Line(++lineNo_, line);
    });
    if (!error_.empty()) return false;
    if (!jww_)
      return Fail("no #jww directive: the host lists only batch files that have it (or #jw)");
    return true;
  }

 private:
  std::u16string Text(std::string_view bytes) const {
    return b_.utf8 ? Utf8ToUtf16(bytes) : AnsiToUtf16(bytes);
  }
  std::string Shown(std::string_view bytes) const { return Utf16ToUtf8(Text(bytes)); }

  bool Fail(const std::string& message) {
    error_ = message;
    return false;
  }
  bool FailAt(const std::string& message) {
    return Fail("line " + std::to_string(lineNo_) + ": " + message);
  }

  void Line(int n, std::string_view line) {
    const std::optional<std::string_view> comment = CommentBody(line);
    if (n == 1) {
      b_.title = Text(Trim(comment.value_or(line)));
      if (!comment && !Trim(line).empty()) b_.commands.push_back({n, Text(Trim(line))});
      return;
    }
    const std::size_t hash = line.substr(0, kDirectiveReach).find('#');
    if (hash != std::string_view::npos) {
      if (ended_) {
        FailAt(
            "a '#' within the first 10 bytes after #e, which the host would read as a directive");
      } else if (!comment) {
        FailAt("the directive " + Shown(Trim(line.substr(hash))) +
               " stands on a line that is no REM line");
      } else {
        Directive(Trim(line.substr(hash + 1)));
      }
      return;
    }
    if (!comment && !Trim(line).empty()) b_.commands.push_back({n, Text(Trim(line))});
  }

  void Directive(std::string_view d) {
    const std::size_t cut = std::min(d.find_first_of(" \t"), d.size());
    const std::string_view name = d.substr(0, cut), rest = TrimLeft(d.substr(cut));
    const std::string shown = "#" + Shown(name);
    if (name == "e") {
      ended_ = true;
    } else if (name == "jww") {
      jww_ = true;
    } else if (name == "jw") {
      FailAt("#jw (the older form of the exchange file) is not supported; use #jww");
    } else if (name == "cd") {
      b_.inBatchFolder = true;
    } else if (name == "hf") {
      b_.drawingPath = true;
    } else if (name == "zs") {
      b_.sheetSize = true;
    } else if (name.size() == 2 && name[0] == 'h' && name[1] >= '0' && name[1] <= '4') {
      if (b_.selection != BatchSelection::Absent)
        FailAt(shown + ": a second #h directive");
      else
        b_.selection = static_cast<BatchSelection>(name[1] - '0' + 1);
    } else if (name == "hc") {
      b_.selectionMessage = Text(rest);
    } else if (name == "hm" || name.starts_with(":")) {
      FailAt(shown + " is not supported (menus)");
    } else if (name == "g0" || name == "g1" || name == "gn") {
      FailAt(shown + " is not supported (layer groups and layer states)");
    } else if (name == "c" || name == "f") {
      FailAt(shown + " is not supported (option input)");
    } else if (!name.empty() && name[0] >= '0' && name[0] <= '9') {
      Prompt(d);
    } else {
      FailAt("unknown directive #" + Shown(d));
    }
  }

  // "#N", a suffix, then the prompt (a blank between them is optional).
  void Prompt(std::string_view d) {
    std::size_t i = 0;
    int number = 0;
    while (i < d.size() && i < 3 && d[i] >= '0' && d[i] <= '9')
      number = number * 10 + (d[i++] - '0');
    const std::string shown = "#" + Shown(d.substr(0, i));
    if (number < 1 || number > 99) {
      FailAt(shown + ": the host's points are numbered 1 to 99");
      return;
    }
    std::string suffix;
    for (const char* s : {"-", "ln", "ci", "ch", "#"}) {
      if (d.substr(i).starts_with(s)) {
        suffix = s;
        break;
      }
    }
    if (suffix == "#") {
      FailAt(shown + "# is not supported (continuous points)");
      return;
    }
    for (const BatchPrompt& p : b_.prompts) {
      if (p.number == number) {
        FailAt(shown + ": point " + std::to_string(number) + " is asked for again (first on line " +
               std::to_string(p.line) + ")");
        return;
      }
    }
    b_.prompts.push_back({number, suffix, Text(TrimLeft(d.substr(i + suffix.size()))), lineNo_});
  }

  BatchFile& b_;
  std::string& error_;
  int lineNo_ = 0;
  bool ended_ = false;
  bool jww_ = false;
};

}  // namespace

bool ParseBatchFile(std::string_view bytes, BatchFile& batch, std::string& error) {
  batch = BatchFile{};
  error.clear();
  return Parser(batch, error).Run(bytes);
}
