#include "host/BatchDirectives.h"

#include <algorithm>
#include <charconv>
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
  Parser(BatchFile& batch, std::string& error, int menuItem)
      : b_(batch), error_(error), choice_(menuItem) {}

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
    if (branch_ != 0)
      return Fail("line " + std::to_string(branchLine_) + ": #:" + std::to_string(branch_) +
                  " is not closed by #e");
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
      if (!comment && IsCommand(line)) b_.commands.push_back({n, Text(Trim(line))});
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
    if (!comment && IsCommand(line)) b_.commands.push_back({n, Text(Trim(line))});
  }

  // A line that cmd runs: not empty and no label (":name").
  static bool IsCommand(std::string_view line) {
    line = Trim(line);
    return !line.empty() && line.front() != ':';
  }

  // Where a directive goes: the file's own directives and those of the chosen
  // menu branch are kept; another branch's are read into a copy that is dropped,
  // so that they are checked all the same.
  BatchFile& Target() { return branch_ == 0 || branch_ == choice_ ? b_ : other_; }

  void Directive(std::string_view d) {
    const std::size_t cut = std::min(d.find_first_of(" \t"), d.size());
    const std::string_view name = d.substr(0, cut), rest = TrimLeft(d.substr(cut));
    const std::string shown = "#" + Shown(name);
    BatchFile& t = Target();
    if (afterBranches_ && branch_ == 0 && name != "e" && !name.starts_with(":")) {
      FailAt(shown + " after the menu's branches: only another #: branch or #e may follow them");
    } else if (name == "e") {
      if (branch_ != 0)
        branch_ = 0;
      else
        ended_ = b_.ended = true;
    } else if (name == "jww") {
      jww_ = true;
    } else if (name == "jw") {
      FailAt("#jw (the older form of the exchange file) is not supported; use #jww");
    } else if (name == "cd") {
      t.inBatchFolder = true;
    } else if (name == "hf") {
      t.drawingPath = true;
    } else if (name == "zs") {
      t.sheetSize = true;
    } else if (name.size() == 2 && name[0] == 'h' && name[1] >= '0' && name[1] <= '4') {
      if (t.selection != BatchSelection::Absent)
        FailAt(shown + ": a second #h directive");
      else
        t.selection = static_cast<BatchSelection>(name[1] - '0' + 1);
    } else if (name == "hc") {
      t.selectionMessage = Text(rest);
    } else if (name == "hm") {
      Menu(rest);
    } else if (name.starts_with(":")) {
      Branch(name.substr(1));
    } else if (name == "g0" || name == "g1" || name == "gn") {
      FailAt(shown + " is not supported (layer groups and layer states)");
    } else if (name == "c" || name == "f") {
      t.options.push_back({name[0], Text(rest), lineNo_});
    } else if (!name.empty() && name[0] >= '0' && name[0] <= '9') {
      Prompt(d);
    } else {
      FailAt("unknown directive #" + Shown(d));
    }
  }

  // "#hm item|item|...": the items, blanks around each trimmed, empty ones dropped.
  // Split after decoding, since '|' can be the second byte of a Shift_JIS character.
  void Menu(std::string_view rest) {
    if (b_.menu || branch_ != 0) {
      FailAt(b_.menu
                 ? "#hm: a second menu (the first on line " + std::to_string(b_.menu->line) + ")"
                 : "#hm within a menu branch");
      return;
    }
    BatchMenu menu{{}, lineNo_};
    const std::u16string text = Text(rest);
    for (std::size_t from = 0; from <= text.size();) {
      std::size_t bar = text.find(u'|', from);
      if (bar == std::u16string::npos) bar = text.size();
      std::u16string item = text.substr(from, bar - from);
      while (!item.empty() && (item.back() == u' ' || item.back() == u'\t')) item.pop_back();
      while (!item.empty() && (item.front() == u' ' || item.front() == u'\t')) item.erase(0, 1);
      if (!item.empty()) menu.items.push_back(std::move(item));
      from = bar + 1;
    }
    if (menu.items.empty())
      FailAt("#hm: a menu without items (they are separated by '|')");
    else
      b_.menu = std::move(menu);
    if (b_.menu) branchSeen_.assign(b_.menu->items.size() + 1, false);
  }

  // "#:N" opens the directives of menu item N, up to its own "#e".
  void Branch(std::string_view number) {
    int n = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
    const std::string shown = "#:" + Shown(number);
    if (!b_.menu) {
      FailAt(shown + " before any #hm menu");
    } else if (ec != std::errc() || end != number.data() + number.size() || n < 1 ||
               n > static_cast<int>(b_.menu->items.size())) {
      FailAt(shown + ": the menu on line " + std::to_string(b_.menu->line) + " has items 1 to " +
             std::to_string(b_.menu->items.size()));
    } else if (branch_ != 0) {
      FailAt(shown + " opens a branch before #e closed #:" + std::to_string(branch_));
    } else if (branchSeen_[static_cast<std::size_t>(n)]) {
      FailAt(shown + ": a second branch for item " + std::to_string(n));
    } else {
      if (!afterBranches_) {
        common_.prompts = b_.prompts;
        common_.selection = b_.selection;
      }
      branchSeen_[static_cast<std::size_t>(n)] = true;
      branch_ = n;
      branchLine_ = lineNo_;
      afterBranches_ = true;
      if (n != choice_) other_ = common_;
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
    BatchFile& t = Target();
    for (const BatchPrompt& p : t.prompts) {
      if (p.number == number) {
        FailAt(shown + ": point " + std::to_string(number) + " is asked for again (first on line " +
               std::to_string(p.line) + ")");
        return;
      }
    }
    t.prompts.push_back({number, suffix, Text(TrimLeft(d.substr(i + suffix.size()))), lineNo_});
  }

  BatchFile& b_;
  // The prompts and the selection before the first branch: what a branch's own
  // directives are checked against.
  BatchFile common_;
  BatchFile other_;  // those and a branch's that was not chosen
  std::string& error_;
  int choice_ = 0;
  int lineNo_ = 0;
  int branch_ = 0;  // the menu branch open, 0 for none
  int branchLine_ = 0;
  std::vector<bool> branchSeen_;  // by item number
  bool afterBranches_ = false;
  bool ended_ = false;
  bool jww_ = false;
};

}  // namespace

bool ParseBatchFile(std::string_view bytes, BatchFile& batch, std::string& error, int menuItem) {
  batch = BatchFile{};
  error.clear();
  return Parser(batch, error, menuItem).Run(bytes);
}
