// The head of a batch file as the host reads it: which lines are directives, what
// they ask for, and which are refused with their line.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "host/BatchDirectives.h"
#include "tests/common/BatchText.h"
#include "util/CodePage.h"

using kesmo::Utf16ToUtf8;
using kesmo::host::BatchFile;
using kesmo::host::BatchGroupScope;
using kesmo::host::BatchPrompt;
using kesmo::host::BatchSelection;
using kesmo::host::ParseBatchFile;

namespace {

// The prompts as "number suffix:text" joined by "|"; continuous points as
// "first..last#", the selection's reference point as "hp".
std::string Prompts(const BatchFile& b) {
  std::string s;
  for (const BatchPrompt& p : b.prompts) {
    s += s.empty() ? "" : "|";
    if (p.reference) s += "hp";
    if (p.from != p.number) s += std::to_string(p.from) + "..";
    s += std::to_string(p.number) + p.suffix + ":" + Utf16ToUtf8(p.text);
  }
  return s;
}

// Reads bytes as the host does for menu item `item`. Where an error is expected
// (`expected` not empty) the file must be refused with one line that holds it;
// otherwise it must be read. True when it was read, for the caller's checks.
bool ReadAsExpected(const std::string& bytes, int item, const char* expected, BatchFile& b) {
  std::string error;
  const bool ok = ParseBatchFile(bytes, b, error, item);
  if (*expected != '\0') {
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find(expected), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    return false;
  }
  EXPECT_TRUE(ok) << error;
  return ok;
}

struct Case {
  const char* name;
  std::string bytes;
  const char* error;  // a part of the one-line error; empty when the file is accepted
  const char* prompts = "";
  bool inBatchFolder = false;
  int menuItem = 0;
};

// A menu of two items: a point for every item, then each item's own points and
// option, the same point number in both branches.
std::string MenuFile(std::initializer_list<const char*> tail = {}) {
  std::string s = CrLfLines({"REM t", "REM #jww", "REM #1 common", "REM #hm line|circle", "REM #:1",
                             "REM #2 line end", "REM #e", "REM #:2", "REM #cd", "REM #2 centre",
                             "REM #c radius", "REM #e"});
  for (const char* line : tail) s += std::string(line) + "\r\n";
  return s;
}

TEST(BatchDirectives, ReadsTheHeadAsTheHostDoes) {
  const Case cases[] = {
      {"one directive a line",
       CrLfLines(
           {"REM title", "REM #jww", "REM #cd", "REM #1 start", "REM #2 end", "REM #e", "prog"}),
       "", "1:start|2:end", true},
      {"lower-case rem", CrLfLines({"rem title", "rem #jww", "rem #cd", "rem #1 start", "rem #e"}),
       "", "1:start", true},
      {"# at the tenth byte counts", CrLfLines({"REM t", "REM #jww", "REM      #cd", "REM #e"}), "",
       "", true},
      {"# beyond the tenth byte is a comment",
       CrLfLines({"REM t", "REM #jww", "REM       #cd", "REM #e"}), "", "", false},
      {"suffix forms",
       CrLfLines({"REM t", "REM #jww", "REM #1- a", "REM #2ln b", "REM #3ci c", "REM #4ch d",
                  "REM #5e", "REM #e"}),
       "", "1-:a|2ln:b|3ci:c|4ch:d|5:e"},
      {"#e ends the directives; a later # beyond byte 10 is a comment",
       CrLfLines({"REM t", "REM #jww", "REM #1 a", "REM #e", "REM see note # 2", "prog"}), "",
       "1:a"},
      {"# within 10 bytes after #e", CrLfLines({"REM t", "REM #jww", "REM #e", "REM #2 late"}),
       "line 4: a '#' within the first 10 bytes after #e"},
      {"no #jww", CrLfLines({"REM t", "REM #cd", "REM #1 a", "REM #e"}), "no #jww directive"},
      {"#jww on the title line does not count", CrLfLines({"REM #jww", "REM #e"}),
       "no #jww directive"},
      {"older #jw", CrLfLines({"REM t", "REM #jw", "REM #e"}), "line 2: #jw (the older form"},
      {"unknown directive", CrLfLines({"REM t", "REM #jww", "REM #xyz 1", "REM #e"}),
       "line 3: unknown directive #xyz 1"},
      {"menu item 1", MenuFile({"prog %1"}), "", "1:common|2:line end", false, 1},
      {"consecutive branches share the block after them",
       CrLfLines({"REM t", "REM #jww", "REM #hm a|b", "REM #:1", "REM #:2", "REM #e"}), "", "",
       false, 2},
      {"layer states", CrLfLines({"REM t", "REM #jww", "REM #h1", "REM #gn", "REM #e"}), ""},
      {"continuous points", CrLfLines({"REM t", "REM #jww", "REM #2# a", "REM #e"}), "", "1..2#:a"},
      {"point 0", CrLfLines({"REM t", "REM #jww", "REM #0 a", "REM #e"}), "", "0:a"},
      {"menu item 2", MenuFile({"prog %1 %2"}), "", "1:common|2:centre", true, 2},
      {"no item chosen: the common directives only", MenuFile(), "", "1:common"},
      {"#e closing the last branch ends the directives", MenuFile({"REM #e", "REM #3 late"}),
       "line 14: a '#' within the first 10 bytes after #e", "", false, 1},
      {"a directive after the branches", MenuFile({"REM #3 late"}),
       "line 13: #3 after the menu's branches", "", false, 1},
      {"an unknown directive in a branch not chosen",
       CrLfLines({"REM t", "REM #jww", "REM #hm a|b", "REM #:2", "REM #xyz", "REM #e"}),
       "line 5: unknown directive #xyz", "", false, 1},
      {"branch before the menu", CrLfLines({"REM t", "REM #jww", "REM #:1", "REM #e"}),
       "line 3: #:1 before any #hm menu"},
      {"branch beyond the items", CrLfLines({"REM t", "REM #jww", "REM #hm a|b", "REM #:3"}),
       "line 4: #:3: the menu on line 3 has items 1 to 2"},
      {"branch not closed", CrLfLines({"REM t", "REM #jww", "REM #hm a|b", "REM #:1", "REM #1 p"}),
       "line 4: #:1 is not closed by #e"},
      {"a second branch for an item",
       CrLfLines({"REM t", "REM #jww", "REM #hm a|b", "REM #:1", "REM #e", "REM #:1", "REM #e"}),
       "line 6: #:1: a second branch for item 1"},
      {"menu without items", CrLfLines({"REM t", "REM #jww", "REM #hm | ", "REM #e"}),
       "line 3: #hm: a menu without items"},
      {"a second menu", CrLfLines({"REM t", "REM #jww", "REM #hm a", "REM #hm b", "REM #e"}),
       "line 4: #hm: a second menu (the first on line 3)"},
      {"continuous points up to 1", CrLfLines({"REM t", "REM #jww", "REM #1# a", "REM #e"}),
       "line 3: #1#: continuous points run up to a number from 2 to 99"},
      {"point 100", CrLfLines({"REM t", "REM #jww", "REM #100 a", "REM #e"}),
       "line 3: #100: the host's"},
      {"a point asked twice", CrLfLines({"REM t", "REM #jww", "REM #1 a", "REM #1 b", "REM #e"}),
       "line 4: #1: point 1 is asked for again (first on line 3)"},
      {"a second #h", CrLfLines({"REM t", "REM #jww", "REM #h1", "REM #h2", "REM #e"}),
       "line 4: #h2: a second #h directive"},
      {"directive on a command line", CrLfLines({"REM t", "REM #jww", "echo #1", "REM #e"}),
       "line 3: the directive #1 stands on a line that is no REM line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchFile b;
    if (!ReadAsExpected(c.bytes, c.menuItem, c.error, b)) continue;
    EXPECT_EQ(Prompts(b), c.prompts);
    EXPECT_EQ(b.inBatchFolder, c.inBatchFolder);
  }
}

// The menu's items (split after decoding: '|' is also the second byte of some
// Shift_JIS characters, as of "ポ") and the option prompts of the chosen branch.
TEST(BatchDirectives, MenuItemsAndOptions) {
  BatchFile b;
  std::string error;
  ASSERT_TRUE(ParseBatchFile(
      Cp932(CrLfLines({"REM t", "REM #jww", "REM #f 読む図形", "REM #hm ポイント | 円|", "REM #:2",
                       "REM #c 半径", "REM #e", "prog %*"})),
      b, error, 2))
      << error;
  ASSERT_TRUE(b.menu.has_value());
  EXPECT_EQ(b.menu->line, 4);
  ASSERT_EQ(b.menu->items.size(), 2u);
  EXPECT_EQ(Utf16ToUtf8(b.menu->items[0]), "ポイント");
  EXPECT_EQ(Utf16ToUtf8(b.menu->items[1]), "円");
  ASSERT_EQ(b.options.size(), 2u);
  EXPECT_EQ(b.options[0].kind, 'f');
  EXPECT_EQ(Utf16ToUtf8(b.options[0].text), "読む図形");
  EXPECT_EQ(b.options[1].kind, 'c');
  EXPECT_EQ(b.options[1].line, 6);
}

// A batch file of the largest size read, all menu branches after many command
// lines: each branch is checked on its own without copying what came before, so
// the file is read in one pass (the test's timeout catches a quadratic reading).
TEST(BatchDirectives, AMenuOfManyBranchesIsReadInOnePass) {
  constexpr int kItems = 30000;
  std::string bytes = CrLfLines({"REM t", "REM #jww", "REM #1 p"});
  for (int i = 0; i < kItems; ++i) bytes += "echo " + std::to_string(i) + "\r\n";
  bytes += "REM #hm ";
  for (int i = 0; i < kItems; ++i) bytes += "i|";
  bytes += "\r\n";
  for (int i = 1; i <= kItems; ++i) bytes += "REM #:" + std::to_string(i) + "\r\nREM #e\r\n";
  ASSERT_LT(bytes.size(), std::size_t{1} << 20);
  BatchFile b;
  std::string error;
  ASSERT_TRUE(ParseBatchFile(bytes, b, error, kItems)) << error;
  EXPECT_EQ(b.menu->items.size(), std::size_t{kItems});
  EXPECT_EQ(b.commands.size(), std::size_t{kItems});
}

TEST(BatchDirectives, TitleSelectionAndProgramLines) {
  BatchFile b;
  std::string error;
  // In Shift_JIS, as the host reads a batch file without a byte-order mark.
  ASSERT_TRUE(
      ParseBatchFile(Cp932(CrLfLines({"@REM 題名 title ", "@echo off", "REM #jww", "REM #hf",
                                      "REM #zs", "REM #h2", "REM #hc 範囲を選択", "REM #e",
                                      "REM comment", "", ":label", "\"%~dp0prog.exe\""})),
                     b, error))
      << error;
  EXPECT_EQ(Utf16ToUtf8(b.title), "題名 title");
  EXPECT_TRUE(b.drawingPath);
  EXPECT_TRUE(b.sheetSize);
  EXPECT_EQ(b.selection, BatchSelection::InsideCrossing);
  EXPECT_EQ(Utf16ToUtf8(b.selectionMessage), "範囲を選択");
  ASSERT_EQ(b.commands.size(), 2u);
  EXPECT_EQ(b.commands[0].first, 2);
  EXPECT_EQ(Utf16ToUtf8(b.commands[0].second), "@echo off");
  EXPECT_EQ(b.commands[1].first, 12);
  EXPECT_EQ(Utf16ToUtf8(b.commands[1].second), "\"%~dp0prog.exe\"");
}

// The exchange file follows the batch file's encoding as the host reads it:
// UTF-8 only with a byte-order mark, Shift_JIS otherwise, even when the bytes
// would also decode as UTF-8 (half-width katakana: DA B2 D4 B0 is "ﾚｲﾔｰ" in
// Shift_JIS and two valid UTF-8 characters). The prompts read the same either way.
TEST(BatchDirectives, EncodingFollowsTheBatchFile) {
  const std::string text = CrLfLines({"REM 水平寸法", "REM #jww", "REM #1 始点を指示", "REM #e"});
  const std::string katakana =
      CrLfLines({"REM ﾚｲﾔｰ", "REM #jww", "REM #1 ﾏｲﾅｽ", "REM #e"});  // as UTF-8
  const struct {
    std::string bytes;
    bool utf8;
    const char* title;  // as read, in UTF-8; nullptr: not checked
    const char* prompt;
  } cases[] = {{Cp932(text), false, "水平寸法", "始点を指示"},
               {"\xEF\xBB\xBF" + text, true, "水平寸法", "始点を指示"},
               {Cp932(katakana), false, "ﾚｲﾔｰ", "ﾏｲﾅｽ"},
               {"\xEF\xBB\xBF" + katakana, true, "ﾚｲﾔｰ", "ﾏｲﾅｽ"},
               {text, false, nullptr, nullptr},  // UTF-8 without the mark: read as Shift_JIS
               {CrLfLines({"REM t", "REM #jww", "REM #1 start", "REM #e"}), false, "t", "start"}};
  ASSERT_EQ(Cp932(katakana).substr(4, 4), "\xDA\xB2\xD4\xB0");
  for (const auto& c : cases) {
    BatchFile b;
    std::string error;
    ASSERT_TRUE(ParseBatchFile(c.bytes, b, error)) << error;
    EXPECT_EQ(b.utf8, c.utf8) << c.bytes;
    ASSERT_EQ(b.prompts.size(), 1u);
    if (c.title != nullptr) {
      EXPECT_EQ(Utf16ToUtf8(b.title), c.title);
      EXPECT_EQ(Utf16ToUtf8(b.prompts[0].text), c.prompt);
    }
  }
}

}  // namespace

namespace {

// The directives of a file that switch records on, in the table's order.
std::string Switches(const BatchFile& b) {
  std::string s;
  const auto add = [&](bool on, const char* name) {
    if (on) s += (s.empty() ? "" : " ") + std::string(name);
  };
  add(b.groupScope == BatchGroupScope::CurrentGroup, "g0");
  add(b.groupScope == BatchGroupScope::AllGroups, "g1");
  add(b.sheetSize, "zs");
  add(b.layerTable, "gn");
  add(b.entityBits, "zz");
  add(b.lineWidths, "zw");
  add(b.textBase, "zc");
  add(b.shadow, "zk");
  add(b.paperUnits, "bz");
  add(b.keep.blocks, "ht-blocks");
  add(b.keep.curves, "ht-curves");
  add(b.keep.dimensions, "ht-dimensions");
  add(b.keep.solids, "ht-solids");
  return s;
}

// A batch file of the title, #jww, the lines given and #e, in CP932.
std::string Head(std::initializer_list<const char*> lines) {
  std::string s = "REM t\r\nREM #jww\r\n";
  for (const char* l : lines) s += std::string(l) + "\r\n";
  return Cp932(s + "REM #e\r\nprog\r\n");
}

TEST(BatchDirectives, EveryDirectiveOfTheHostsTable) {
  const struct {
    const char* name;
    std::string bytes;
    const char* error;  // empty when accepted
    const char* switches = "";
    const char* prompts = "";
  } cases[] = {
      {"every switch",
       Head({"REM #h2", "REM #g1", "REM #zs", "REM #gn", "REM #zz", "REM #zw", "REM #zc",
             "REM #zk"}),
       "", "g1 zs gn zz zw zc zk"},
      {"#g0 after #h", Head({"REM #h1", "REM #g0"}), "", "g0"},
      {"kept kinds, one digit and two", Head({"REM #h1", "REM #ht1", "REM #ht20", "REM #ht3"}), "",
       "ht-blocks ht-curves ht-dimensions"},
      {"#ht40", Head({"REM #h4", "REM #ht40"}), "", "ht-solids"},
      {"#0 with its text straight after it", Head({"REM #0text"}), "", "", "0:text"},
      {"#hp: point 0, the selection's reference point", Head({"REM #h1", "REM #hp 基準点"}), "", "",
       "hp0:基準点"},
      {"#hp with its text straight after it", Head({"REM #h1", "REM #hp基準点"}), "", "",
       "hp0:基準点"},
      {"continuous points go on from the points before",
       Head({"REM #1 a", "REM #10# b", "REM #99# c"}), "", "", "1:a|2..10#:b|11..99#:c"},
      {"#g1 without #h", Head({"REM #g1"}), "line 3: #g1 without a #h selection before it"},
      {"a second #g", Head({"REM #h1", "REM #g0", "REM #g1"}), "line 5: #g1: a second #g0 or #g1"},
      {"#ht5", Head({"REM #ht5"}), "line 3: unknown directive #ht5"},
      {"#ht12", Head({"REM #ht12"}), "line 3: unknown directive #ht12"},
      {"#hr", Head({"REM #hr"}), "line 3: #hr (run the command again) is not played by kesmo-host"},
      {"#bz: data in paper units", Head({"REM #h1", "REM #bz"}), "", "bz"},
      {"#h/", Head({"REM #h/ NEXT.BAT"}),
       "line 3: #h/ (run another batch file after) is not played by kesmo-host"},
      {"#h/ with the file straight after it", Head({"REM #h/NEXT.BAT"}),
       "line 3: #h/NEXT.BAT (run another batch file after) is not played by kesmo-host"},
      {"#0 and #hp", Head({"REM #h1", "REM #hp", "REM #0 a"}),
       "line 5: #0: point 0 is asked for again (first on line 4)"},
      {"continuous points that the points before pass", Head({"REM #5 a", "REM #3# b"}),
       "line 4: #3#: the points before it already reach 5"},
      {"a point within continuous points", Head({"REM #10# a", "REM #5 b"}),
       "line 4: #5: point 5 is asked for again (first on line 3)"},
      {"#zq", Head({"REM #zq"}), "line 3: unknown directive #zq"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BatchFile b;
    if (!ReadAsExpected(c.bytes, 0, c.error, b)) continue;
    EXPECT_EQ(Switches(b), c.switches);
    EXPECT_EQ(Prompts(b), c.prompts);
  }
}

// A title written straight after #hm runs to the first '|'; with a blank after
// #hm every text is an item, as before.
TEST(BatchDirectives, MenuTitle) {
  const struct {
    const char* line;
    const char* title;
    const char* items;
  } cases[] = {{"REM #hm【Title】 |Item one|Item two|", "【Title】", "Item one|Item two"},
               {"REM #hm題|一", "題", "一"},
               {"REM #hm line|circle", "", "line|circle"},
               {"REM #hm|a|b", "", "a|b"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    BatchFile b;
    std::string error;
    ASSERT_TRUE(ParseBatchFile(Head({c.line}), b, error)) << error;
    ASSERT_TRUE(b.menu.has_value());
    EXPECT_EQ(Utf16ToUtf8(b.menu->title), c.title);
    std::string items;
    for (const auto& item : b.menu->items) items += (items.empty() ? "" : "|") + Utf16ToUtf8(item);
    EXPECT_EQ(items, c.items);
  }
  BatchFile b;
  std::string error;
  EXPECT_FALSE(ParseBatchFile(Head({"REM #hmTitle only|"}), b, error));
  EXPECT_NE(error.find("#hm: a menu without items"), std::string::npos) << error;
}

// Consecutive #:N lines share the block after them; a block ends at its own #e or
// at the next #:M.
TEST(BatchDirectives, BranchesShareTheBlockAfterThem) {
  const std::string shared = Head({"REM #hm a|b|c", "REM #:1", "REM #:2", "REM #1 shared",
                                   "REM #c text", "REM #e", "REM #:3", "REM #1 own", "REM #e"});
  const std::string chained = Head({"REM #hm a|b|c", "REM #:1", "REM #1 one", "REM #:2", "REM #:3",
                                    "REM #1 two or three", "REM #e"});
  const struct {
    const std::string* bytes;
    int item;
    const char* prompts;
    std::size_t options;
  } cases[] = {{&shared, 1, "1:shared", 1},        {&shared, 2, "1:shared", 1},
               {&shared, 3, "1:own", 0},           {&chained, 1, "1:one", 0},
               {&chained, 2, "1:two or three", 0}, {&chained, 3, "1:two or three", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + " of " + (c.bytes == &shared ? "shared" : "chained"));
    BatchFile b;
    std::string error;
    // The file's own #e is the directives' end after the last block's #e.
    ASSERT_TRUE(ParseBatchFile(*c.bytes, b, error, c.item)) << error;
    EXPECT_EQ(Prompts(b), c.prompts);
    EXPECT_EQ(b.options.size(), c.options);
  }
}

// Where cmd reads a batch file otherwise than line by line as the host does: lone
// CRs are refused, a "::" line carries no directive, nothing after "exit" or
// "goto :eof" runs, and #jww counts only where it applies.
TEST(BatchDirectives, FollowsCmdsLineRules) {
  const struct {
    const char* name;
    std::string bytes;
    int item;
    const char* error;         // empty when accepted
    const char* program = "";  // the last command line
  } cases[] = {
      {"CR-only line ends", "REM t\rREM #jww\rREM #e\rprog\r", 0, "line 1: a CR without LF"},
      {"a lone CR among CR LF", "REM t\r\nREM #jww\r\nREM #1 a\rREM #2 b\r\nREM #e\r\n", 0,
       "line 3: a CR without LF"},
      {"LF line ends", "REM t\nREM #jww\nREM #e\nprog\n", 0, "", "prog"},
      {"goto :eof", CrLfLines({"REM t", "REM #jww", "REM #e", "one", "goto :eof", ":sub", "two"}),
       0, "", "one"},
      {"@GOTO:EOF", CrLfLines({"REM t", "REM #jww", "REM #e", "one", "@GOTO:EOF", "two"}), 0, "",
       "one"},
      {"exit /b 0", CrLfLines({"REM t", "REM #jww", "REM #e", "one", "exit /b 0", "two"}), 0, "",
       "one"},
      {"Exit", CrLfLines({"REM t", "REM #jww", "REM #e", "one", "Exit", "two"}), 0, "", "one"},
      {"goto a label named eof",
       CrLfLines({"REM t", "REM #jww", "REM #e", "one", "goto eof", "two"}), 0, "", "two"},
      {"a program named exited", CrLfLines({"REM t", "REM #jww", "REM #e", "exited"}), 0, "",
       "exited"},
      {":: carries no directive", CrLfLines({"REM t", "REM #jww", "::#1 p", "REM #e"}), 0,
       "line 3: the directive #1 p stands on a line that is no REM line"},
      {":: comment", CrLfLines({"REM t", "REM #jww", ":: note", "REM #e", "prog"}), 0, "", "prog"},
      {"#jww only in a branch not chosen",
       CrLfLines({"REM t", "REM #hm a|b", "REM #:2", "REM #jww", "REM #e"}), 1,
       "line 4: #jww stands only in a menu branch that was not chosen"},
      {"#jww in the chosen branch",
       CrLfLines({"REM t", "REM #hm a|b", "REM #:2", "REM #jww", "REM #e", "prog"}), 2, "", "prog"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BatchFile b;
    if (!ReadAsExpected(c.bytes, c.item, c.error, b)) continue;
    ASSERT_FALSE(b.commands.empty());
    EXPECT_EQ(Utf16ToUtf8(b.commands.back().second), c.program);
  }
}

}  // namespace
