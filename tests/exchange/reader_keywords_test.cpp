// The reader's keyword tables against the kinds table they are made from.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/EntityStore.h"
#include "exchange/ReaderKeywords.h"

using kesmo::ClassifyRecord;
using kesmo::ClassifyTextKind;
using kesmo::EntityKind;
using kesmo::kEntityKinds;
using kesmo::RecordKind;
using kesmo::TextKindOf;

namespace {

// The first tokens to try: every keyword of the table, and tokens near them that
// are none (prefixes, longer words, other case, bytes beyond ASCII).
std::vector<std::u16string> FirstTokens() {
  std::vector<std::u16string> tokens = {u"",    u"c",   u"s",       u"1",       u"-5.5",  u"lc10",
                                        u"msg", u"#",   u"pl",      u"B",       u"bl",    u"Bl",
                                        u"bL",  u"BLx", u"c\u00e9", u"\u00e9s", u"\u3042"};
  for (const kesmo::EntityKindInfo& k : kEntityKinds) {
    for (const std::u16string_view keyword : k.form.keywords) {
      const std::u16string word(keyword);
      tokens.push_back(word);
      tokens.push_back(word.substr(0, 1));
      tokens.push_back(word + u"x");
      tokens.push_back(word + word);
      tokens.push_back(u" " + word);
      for (std::size_t i = 0; i < word.size(); ++i) {
        std::u16string other = word;
        other[i] = static_cast<char16_t>(other[i] ^ 0x20);  // the other case
        tokens.push_back(other);
        other[i] = static_cast<char16_t>(word[i] + 0x80);  // the same low bits beyond ASCII
        tokens.push_back(other);
      }
    }
  }
  return tokens;
}

// The bytes of a token as the byte reader sees it: ASCII as it is, anything
// else as one byte of the same low bits with the high bit set.
std::string Bytes(std::u16string_view token) {
  std::string bytes;
  for (const char16_t c : token) bytes += static_cast<char>(c < 0x80 ? c : (c & 0x7F) | 0x80);
  return bytes;
}

}  // namespace

// For every keyword and near miss, value counts 0 to 10 and both dimension
// states: the tables give the kinds table's answer, on text and on bytes.
TEST(ReaderKeywords, ClassifyAgreesWithTheKindsTable) {
  int compared = 0;
  for (const std::u16string& token : FirstTokens()) {
    const std::u16string_view text = token;
    const std::string bytes = Bytes(token);
    const std::u16string widened(bytes.begin(), bytes.end());
    for (int values = 0; values <= 10; ++values) {
      for (const bool open : {false, true}) {
        const std::optional<EntityKind> expected = RecordKind(text, values, open);
        EXPECT_EQ(ClassifyRecord(text, values, open), expected)
            << "token of " << token.size() << " characters, " << values << " values, open " << open;
        EXPECT_EQ(ClassifyRecord(std::string_view(bytes), values, open),
                  RecordKind(std::u16string_view(widened), values, open))
            << bytes << ", " << values << " values, open " << open;
        ++compared;
      }
    }
    EXPECT_EQ(ClassifyTextKind(text), TextKindOf(text));
    EXPECT_EQ(ClassifyTextKind(std::string_view(bytes)), TextKindOf(std::string_view(bytes)));
  }
  EXPECT_GT(compared, 1000);
}

// A few answers spelled out, so that a table and its copy cannot both be wrong.
TEST(ReaderKeywords, KnownRecords) {
  using enum EntityKind;
  using std::string_view;
  EXPECT_EQ(ClassifyRecord(string_view("ci"), 3, false), Circle);
  EXPECT_EQ(ClassifyRecord(string_view("ci"), 9, false), Arc);
  EXPECT_EQ(ClassifyRecord(string_view("ci"), 4, false), std::nullopt);
  EXPECT_EQ(ClassifyRecord(string_view("cs"), 5, true), Dimension);
  EXPECT_EQ(ClassifyRecord(string_view("cs"), 5, false), Text);
  EXPECT_EQ(ClassifyRecord(string_view("sl"), 6, false), Solid3);
  EXPECT_EQ(ClassifyRecord(string_view("sl"), 12, false), Solid4);
  EXPECT_EQ(ClassifyRecord(string_view("pt"), 3, false), Line);
  EXPECT_EQ(ClassifyRecord(string_view("-1.5"), 3, true), Line);
  EXPECT_EQ(ClassifyRecord(string_view("-1.5"), 4, false), std::nullopt);
  EXPECT_EQ(ClassifyTextKind(string_view("c2")), 9);
  EXPECT_EQ(ClassifyTextKind(string_view("ci")), -1);
}
