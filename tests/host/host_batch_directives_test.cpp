// The head of a batch file as the host reads it: which lines are directives, what
// they ask for, and which are refused with their line.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "host/BatchDirectives.h"
#include "tests/common/BatchText.h"
#include "util/CodePage.h"

using kesmo::Utf16ToUtf8;

namespace {

// The prompts as "number suffix:text" joined by "|".
std::string Prompts(const BatchFile& b) {
  std::string s;
  for (const BatchPrompt& p : b.prompts)
    s += (s.empty() ? "" : "|") + std::to_string(p.number) + p.suffix + ":" + Utf16ToUtf8(p.text);
  return s;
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
      {"branch within a branch",
       CrLfLines({"REM t", "REM #jww", "REM #hm a|b", "REM #:1", "REM #:2", "REM #e"}),
       "line 5: #:2 opens a branch before #e closed #:1"},
      {"a second branch for an item",
       CrLfLines({"REM t", "REM #jww", "REM #hm a|b", "REM #:1", "REM #e", "REM #:1", "REM #e"}),
       "line 6: #:1: a second branch for item 1"},
      {"menu without items", CrLfLines({"REM t", "REM #jww", "REM #hm | ", "REM #e"}),
       "line 3: #hm: a menu without items"},
      {"a second menu", CrLfLines({"REM t", "REM #jww", "REM #hm a", "REM #hm b", "REM #e"}),
       "line 4: #hm: a second menu (the first on line 3)"},
      {"layer states", CrLfLines({"REM t", "REM #jww", "REM #h1", "REM #gn", "REM #e"}),
       "line 4: #gn is not supported"},
      {"continuous points", CrLfLines({"REM t", "REM #jww", "REM #1# a", "REM #e"}),
       "line 3: #1# is not supported"},
      {"point 0", CrLfLines({"REM t", "REM #jww", "REM #0 a", "REM #e"}), "line 3: #0: the host's"},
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
    std::string error;
    const bool ok = ParseBatchFile(c.bytes, b, error, c.menuItem);
    if (*c.error != '\0') {
      EXPECT_FALSE(ok);
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
      EXPECT_EQ(error.find('\n'), std::string::npos) << error;
      continue;
    }
    ASSERT_TRUE(ok) << error;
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
