// The head of a batch file as the host reads it: which lines are directives, what
// they ask for, and which are refused with their line.
#include <gtest/gtest.h>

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
};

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
      {"menu", CrLfLines({"REM t", "REM #jww", "REM #hm 1 a", "REM #e"}),
       "line 3: #hm is not supported"},
      {"menu branch", CrLfLines({"REM t", "REM #jww", "REM #:1", "REM #e"}),
       "line 3: #:1 is not supported"},
      {"option input", CrLfLines({"REM t", "REM #jww", "REM #c text", "REM #e"}),
       "line 3: #c is not supported"},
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
    const bool ok = ParseBatchFile(c.bytes, b, error);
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

TEST(BatchDirectives, TitleSelectionAndProgramLines) {
  BatchFile b;
  std::string error;
  ASSERT_TRUE(ParseBatchFile(
      CrLfLines({"@REM 題名 title ", "@echo off", "REM #jww", "REM #hf", "REM #zs", "REM #h2",
                 "REM #hc 範囲を選択", "REM #e", "REM comment", "", "\"%~dp0prog.exe\""}),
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
  EXPECT_EQ(b.commands[1].first, 11);
  EXPECT_EQ(Utf16ToUtf8(b.commands[1].second), "\"%~dp0prog.exe\"");
}

// The exchange file follows the batch file's encoding: UTF-8 when the batch file
// is UTF-8 (with or without a byte-order mark), Shift_JIS otherwise; the prompts
// read the same either way.
TEST(BatchDirectives, EncodingFollowsTheBatchFile) {
  const std::string text = CrLfLines({"REM 水平寸法", "REM #jww", "REM #1 始点を指示", "REM #e"});
  const struct {
    std::string bytes;
    bool utf8;
  } cases[] = {{Cp932(text), false},
               {text, true},
               {"\xEF\xBB\xBF" + text, true},
               {CrLfLines({"REM t", "REM #jww", "REM #1 start", "REM #e"}), false}};
  for (const auto& c : cases) {
    BatchFile b;
    std::string error;
    ASSERT_TRUE(ParseBatchFile(c.bytes, b, error)) << error;
    EXPECT_EQ(b.utf8, c.utf8);
    ASSERT_EQ(b.prompts.size(), 1u);
    if (c.bytes.find("start") == std::string::npos) {
      EXPECT_EQ(Utf16ToUtf8(b.prompts[0].text), "始点を指示");
      EXPECT_EQ(Utf16ToUtf8(b.title), "水平寸法");
    }
  }
}

}  // namespace
