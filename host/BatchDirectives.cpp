#include "host/BatchDirectives.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "util/CodePage.h"
#include "util/TextFile.h"

namespace kesmo::host {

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

bool SameLetters(std::string_view s, std::string_view upper) {
  return s.size() == upper.size() &&
         std::equal(s.begin(), s.end(), upper.begin(),
                    [](char a, char b) { return (a >= 'a' && a <= 'z' ? a - 32 : a) == b; });
}

// The rest of a comment line after "REM" (any case, an '@' before it allowed) or
// "::"; nothing for a line that is no comment. Only a REM line carries directives.
std::optional<std::string_view> CommentBody(std::string_view line, bool& rem) {
  std::string_view s = TrimLeft(line);
  rem = false;
  if (s.starts_with("::")) return s.substr(2);
  if (!s.empty() && s.front() == '@') s.remove_prefix(1);
  if (s.size() < 3 || !SameLetters(s.substr(0, 3), "REM") || (s.size() > 3 && !Blank(s[3])))
    return std::nullopt;
  rem = true;
  return s.substr(3);
}

// "exit" (with its arguments) or "goto :eof": cmd runs no line after it.
bool EndsTheRun(std::string_view line) {
  line = Trim(line);
  if (!line.empty() && line.front() == '@') line = TrimLeft(line.substr(1));
  const auto word = [&](std::string_view w) {
    return line.size() >= w.size() && SameLetters(line.substr(0, w.size()), w) &&
           (line.size() == w.size() || Blank(line[w.size()]) || line[w.size()] == '/' ||
            line[w.size()] == ':');
  };
  if (word("EXIT")) return true;
  if (!word("GOTO")) return false;
  const std::string_view target = Trim(line.substr(4));
  return target.size() >= 4 && SameLetters(target.substr(0, 4), ":EOF") &&
         (target.size() == 4 || Blank(target[4]));
}

// The 1-based line of the first CR that no LF follows, 0 when there is none.
int LoneCarriageReturn(std::string_view bytes) {
  int line = 1;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') ++line;
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) return line;
  }
  return 0;
}

class Parser {
 public:
  Parser(BatchFile& batch, std::string& error, int menuItem)
      : b_(batch), error_(error), choice_(menuItem) {}

  bool Run(std::string_view bytes) {
    // UTF-8 only with its byte-order mark, as the host reads a batch file; without
    // it the file is Shift_JIS, even when its bytes would also decode as UTF-8.
    b_.utf8 = bytes.starts_with("\xEF\xBB\xBF");
    if (b_.utf8) bytes.remove_prefix(3);
    // cmd ends a line only at LF: a line that a lone CR would split is read
    // differently by cmd and by the host, so it is refused.
    if (const int cr = LoneCarriageReturn(bytes); cr != 0)
      return Fail("line " + std::to_string(cr) +
                  ": a CR without LF ends it; cmd ends lines only at LF and would read it "
                  "together with the next line (use CR LF or LF)");
    ForEachLine(bytes, [&](std::string_view line) {
      if (error_.empty()) Line(++lineNo_, line);
    });
    if (!error_.empty()) return false;
    if (branch_ != 0)
      return Fail("line " + std::to_string(branchLine_) + ": #:" + std::to_string(branch_) +
                  " is not closed by #e");
    if (!jww_)
      return Fail(jwwElsewhere_ != 0
                      ? "line " + std::to_string(jwwElsewhere_) +
                            ": #jww stands only in a menu branch that was not chosen"
                      : "no #jww directive: the host lists only batch files that have it (or #jw)");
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
    bool rem = false;
    const std::optional<std::string_view> comment = CommentBody(line, rem);
    if (n == 1) {
      b_.title = Text(Trim(comment.value_or(line)));
      AddCommand(n, line, comment.has_value());
      return;
    }
    const std::size_t hash = line.substr(0, kDirectiveReach).find('#');
    if (hash != std::string_view::npos) {
      if (ended_) {
        FailAt(
            "a '#' within the first 10 bytes after #e, which the host would read as a directive");
      } else if (!rem) {
        FailAt("the directive " + Shown(Trim(line.substr(hash))) +
               " stands on a line that is no REM line (only REM lines carry directives)");
      } else {
        Directive(Trim(line.substr(hash + 1)));
      }
      return;
    }
    AddCommand(n, line, comment.has_value());
  }

  // A line that cmd runs: not empty, no comment and no label (":name"). After
  // "exit" or "goto :eof" cmd runs none.
  void AddCommand(int n, std::string_view line, bool comment) {
    line = Trim(line);
    if (stopped_ || comment || line.empty() || line.front() == ':') return;
    if (EndsTheRun(line))
      stopped_ = true;
    else
      b_.commands.push_back({n, Text(line)});
  }

  // Where a directive goes: the file's own directives and those of the chosen
  // menu branch are kept; another branch's are read into a copy that is dropped,
  // so that they are checked all the same.
  BatchFile& Target() { return branch_ == 0 || chosenOpen_ ? b_ : other_; }

  void Directive(std::string_view d) {
    const std::size_t cut = std::min(d.find_first_of(" \t"), d.size());
    const std::string_view name = d.substr(0, cut), rest = TrimLeft(d.substr(cut));
    const std::string shown = "#" + Shown(name);
    BatchFile& t = Target();
    if (!name.starts_with(":") && name != "e") blockUsed_ = true;
    if (afterBranches_ && branch_ == 0 && name != "e" && !name.starts_with(":")) {
      FailAt(shown + " after the menu's branches: only another #: branch or #e may follow them");
    } else if (name == "e") {
      if (branch_ != 0)
        branch_ = 0;
      else
        ended_ = b_.ended = true;
    } else if (name == "jww") {
      if (&t == &b_)
        jww_ = true;
      else if (jwwElsewhere_ == 0)
        jwwElsewhere_ = lineNo_;
    } else if (name == "jw") {
      FailAt("#jw (the older form of the exchange file) is not supported; use #jww");
    } else if (name == "cd") {
      t.inBatchFolder = true;
    } else if (name == "hf") {
      t.drawingPath = true;
    } else if (bool BatchFile::*flag = FlagOf(name); flag != nullptr) {
      t.*flag = true;
    } else if (name.size() == 2 && name[0] == 'h' && name[1] >= '0' && name[1] <= '4') {
      if (t.selection != BatchSelection::Absent)
        FailAt(shown + ": a second #h directive");
      else
        t.selection = static_cast<BatchSelection>(name[1] - '0' + 1);
    } else if (name == "g0" || name == "g1") {
      GroupScope(name, t);
    } else if (name.starts_with("ht")) {
      Keep(name.substr(2), t);
    } else if (name == "hp" ||
               (name.starts_with("hp") && static_cast<unsigned char>(name[2]) >= 0x80)) {
      AddPrompt(t, {0, "", Text(Trim(d.substr(2))), lineNo_, 0, true}, "#hp");
    } else if (name == "hr" || name.starts_with("h/")) {
      // Repeating and chaining are not played.
      FailAt(shown +
             (name == "hr" ? " (run the command again)" : " (run another batch file after)") +
             " is not played by kesmo-host");
    } else if (name == "hc") {
      t.selectionMessage = Text(rest);
    } else if (name.starts_with("hm")) {
      Menu(d.substr(2), name.size() > 2);
    } else if (name.starts_with(":")) {
      Branch(name.substr(1));
    } else if (name == "c" || name == "f") {
      t.options.push_back({name[0], Text(rest), lineNo_});
    } else if (!name.empty() && name[0] >= '0' && name[0] <= '9') {
      Prompt(d);
    } else {
      FailAt("unknown directive #" + Shown(d));
    }
  }

  // The flag of a directive that only switches on records of the exchange file.
  static bool BatchFile::*FlagOf(std::string_view name) {
    for (const BatchRecordDirective& d : kRecordDirectives)
      if (name == d.name) return d.flag;
    return nullptr;
  }

  // "#g0" / "#g1" qualify the "#h" selection before them.
  void GroupScope(std::string_view name, BatchFile& t) {
    if (t.selection == BatchSelection::Absent)
      FailAt("#" + std::string(name) + " without a #h selection before it");
    else if (t.groupScope != BatchGroupScope::Unset)
      FailAt("#" + std::string(name) + ": a second #g0 or #g1");
    else
      t.groupScope = name == "g0" ? BatchGroupScope::CurrentGroup : BatchGroupScope::AllGroups;
  }

  // "#ht1".."#ht4" and "#ht10".."#ht40": blocks, curves, dimensions, solids.
  void Keep(std::string_view number, BatchFile& t) {
    bool BatchKeep::*const kinds[] = {&BatchKeep::blocks, &BatchKeep::curves,
                                      &BatchKeep::dimensions, &BatchKeep::solids};
    const bool ok = !number.empty() && number[0] >= '1' && number[0] <= '4' &&
                    (number.size() == 1 || number.substr(1) == "0");
    if (!ok) {
      FailAt("unknown directive #ht" + Shown(number) +
             " (the kinds kept are #ht1 to #ht4 or #ht10 to #ht40)");
      return;
    }
    t.keep.*kinds[number[0] - '1'] = true;
  }

  // "#hm item|item|...": the items, blanks around each trimmed, empty ones dropped.
  // A text straight after "#hm", with no blank, is the menu's title, up to the
  // first '|'. Split after decoding, since '|' can be the second byte of a
  // Shift_JIS character.
  void Menu(std::string_view rest, bool titled) {
    if (b_.menu || branch_ != 0) {
      FailAt(b_.menu
                 ? "#hm: a second menu (the first on line " + std::to_string(b_.menu->line) + ")"
                 : "#hm within a menu branch");
      return;
    }
    BatchMenu menu{{}, {}, lineNo_};
    const std::u16string text = Text(rest);
    for (std::size_t from = 0; from <= text.size();) {
      std::size_t bar = text.find(u'|', from);
      if (bar == std::u16string::npos) bar = text.size();
      std::u16string item = text.substr(from, bar - from);
      while (!item.empty() && (item.back() == u' ' || item.back() == u'\t')) item.pop_back();
      while (!item.empty() && (item.front() == u' ' || item.front() == u'\t')) item.erase(0, 1);
      if (from == 0 && titled)
        menu.title = std::move(item);
      else if (!item.empty())
        menu.items.push_back(std::move(item));
      from = bar + 1;
    }
    if (menu.items.empty())
      FailAt("#hm: a menu without items (they are separated by '|')");
    else
      b_.menu = std::move(menu);
    if (b_.menu) branchSeen_.assign(b_.menu->items.size() + 1, false);
  }

  // "#:N" opens the directives of menu item N. Consecutive "#:N" lines share the
  // block that follows them; a block ends at its own "#e" or at the next "#:M".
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
    } else if (branchSeen_[static_cast<std::size_t>(n)]) {
      FailAt(shown + ": a second branch for item " + std::to_string(n));
    } else {
      if (!afterBranches_) {
        common_.prompts = b_.prompts;
        common_.selection = b_.selection;
        common_.groupScope = b_.groupScope;
      }
      branchSeen_[static_cast<std::size_t>(n)] = true;
      afterBranches_ = true;
      if (branch_ != 0 && !blockUsed_) {
        // Shared with the items just before.
        if (n == choice_) chosenOpen_ = true;
        return;
      }
      branch_ = n;
      branchLine_ = lineNo_;
      blockUsed_ = false;
      chosenOpen_ = n == choice_;
      if (!chosenOpen_) other_ = common_;
    }
  }

  // "#N", a suffix, then the prompt (a blank between them is optional). "#N#"
  // continues from the number after the highest one asked before.
  void Prompt(std::string_view d) {
    std::size_t i = 0;
    int number = 0;
    while (i < d.size() && i < 3 && d[i] >= '0' && d[i] <= '9')
      number = number * 10 + (d[i++] - '0');
    const std::string shown = "#" + Shown(d.substr(0, i));
    if (number > 99) {
      FailAt(shown + ": the host's points are numbered 0 to 99");
      return;
    }
    std::string suffix;
    for (const char* s : {"-", "ln", "ci", "ch", "#"}) {
      if (d.substr(i).starts_with(s)) {
        suffix = s;
        break;
      }
    }
    BatchFile& t = Target();
    int from = number;
    if (suffix == "#") {
      if (number < 2) {
        FailAt(shown + "#: continuous points run up to a number from 2 to 99");
        return;
      }
      from = 1;
      for (const BatchPrompt& p : t.prompts) from = std::max(from, p.number + 1);
      if (from > number) {
        FailAt(shown + "#: the points before it already reach " + std::to_string(from - 1));
        return;
      }
    }
    AddPrompt(t, {number, suffix, Text(TrimLeft(d.substr(i + suffix.size()))), lineNo_, from},
              shown + suffix);
  }

  void AddPrompt(BatchFile& t, BatchPrompt prompt, const std::string& shown) {
    for (const BatchPrompt& p : t.prompts) {
      if (p.from <= prompt.number && prompt.from <= p.number) {
        FailAt(shown + ": point " + std::to_string(std::max(p.from, prompt.from)) +
               " is asked for again (first on line " + std::to_string(p.line) + ")");
        return;
      }
    }
    t.prompts.push_back(std::move(prompt));
  }

  BatchFile& b_;
  // The prompts and the selection before the first branch: what a branch's own
  // directives are checked against.
  BatchFile common_;
  BatchFile other_;  // those and a branch's that was not chosen
  std::string& error_;
  int choice_ = 0;
  int lineNo_ = 0;
  int branch_ = 0;  // the first item of the menu block open, 0 for none
  int branchLine_ = 0;
  bool chosenOpen_ = false;       // the block open is the chosen item's
  bool blockUsed_ = false;        // a directive stood in the block open
  std::vector<bool> branchSeen_;  // by item number
  bool afterBranches_ = false;
  bool ended_ = false;
  bool stopped_ = false;  // an "exit" or "goto :eof" line was read
  bool jww_ = false;
  int jwwElsewhere_ = 0;  // the line of a #jww in a branch not chosen
};

}  // namespace

bool ParseBatchFile(std::string_view bytes, BatchFile& batch, std::string& error, int menuItem) {
  batch = BatchFile{};
  error.clear();
  return Parser(batch, error, menuItem).Run(bytes);
}

}  // namespace kesmo::host
