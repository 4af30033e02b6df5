// The tokeniser on bytes: the 64-byte vector cut of a line's plain part against
// the byte-by-byte cut, on the same buffers, and the keyword's equals sign.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/ReaderByteTokens.h"

using kesmo::ByteLineTokens;

namespace {

struct Cut {
  std::size_t length;
  std::vector<std::string> tokens;
  bool operator==(const Cut&) const = default;
};

// Also checks that the keyword's equals sign is told without a search where
// none can be.
Cut CutWith(ByteLineTokens::Path path, std::string_view text) {
  ByteLineTokens t(true, path);
  Cut cut{t.Split(text), {}};
  for (int k = 0; k < t.Count(); ++k) cut.tokens.emplace_back(t.Bytes(k));
  EXPECT_EQ(t.KeywordHasEquals(), t.Keyword().find('=') != std::string_view::npos) << t.Keyword();
  return cut;
}

// Both paths cut every line of the buffer alike, each Split given the rest of
// the buffer as ReadBytes gives it.
void ExpectSameCuts(std::string_view buffer, const std::string& what) {
  std::size_t i = 0;
  while (true) {
    const Cut vector = CutWith(ByteLineTokens::Path::Vector, buffer.substr(i));
    const Cut scalar = CutWith(ByteLineTokens::Path::Scalar, buffer.substr(i));
    ASSERT_EQ(vector, scalar) << what << ", line at " << i;
    i += scalar.length;
    if (i >= buffer.size()) break;
    ++i;  // the CR or LF; a CR LF is two line ends here, which is no matter
  }
}

const char kLine[] = "ci -5050.8935 15159.2973 394.573 -47165.2523 33576.5104 6723 2";

}  // namespace

// One byte of each kind that ends the plain part or separates, at every offset
// of two 64-byte windows, in a line of tokens and in a line without blanks.
TEST(ReaderByteTokens, VectorAndScalarAgreeAtEveryOffset) {
  const std::string kinds[] = {
      " ",    "\t", "\r", "\n",   "\r\n", std::string(1, '\0'), "\"",    "=",   "\x01",
      "\x1F", "!",  "#",  "\x7F", "\x80", "\xE3\x81\x82",       "  \t ", "\t\t"};
  const std::string lines[] = {std::string(kLine) + kLine + kLine, std::string(150, '7'),
                               std::string(150, ' ')};
  for (const std::string& line : lines) {
    for (const std::string& kind : kinds) {
      for (std::size_t at = 0; at <= 128; ++at) {
        std::string buffer = line;
        buffer.insert(at, kind);
        buffer += "\r\npt 1 2\n";
        for (const std::size_t tail : {std::size_t{0}, std::size_t{63}, std::size_t{64}}) {
          ExpectSameCuts(buffer + std::string(tail, 'x'),
                         "byte " + std::to_string(kind[0]) + " at " + std::to_string(at));
        }
      }
    }
  }
}

// Lines whose last token is quoted, as text records are: the quoted part runs
// to the line's end through '!', '"' and '=', a quote inside a token or a
// control byte after it leaves the line to the copying cut, and the line may
// end within the window or past it.
TEST(ReaderByteTokens, VectorAndScalarAgreeOnQuotedLines) {
  const std::string lines[] = {"ch 1 2 1 0 \"a!b\"c=d",
                               "\"",
                               "\"abc",
                               "  \"abc def",
                               "\"=x",
                               "x\"abc",
                               "ch 1 2 \"a\tb",
                               "ch 1 2 \"a\x01b",
                               "ch 1 2 \"\xE5\xA3\x81 \xE5\x8E\x9A",
                               "cs 1 2 3 4 \"" + std::string(70, 'q'),
                               "pt 1 2 "};
  for (const std::string& line : lines) {
    for (const char* end : {"\n", "\r\n", "\r", ""}) {
      const std::string buffer = line + end + "pt 3 4\n" + std::string(64, 'x');
      ExpectSameCuts(buffer, line);
    }
  }
}

// Buffers of every length up to 200 that end without a line end, so the last
// window of each is short, and lines of more tokens than are kept.
TEST(ReaderByteTokens, VectorAndScalarAgreeOnShortEndsAndManyTokens) {
  std::string all;
  while (all.size() < 200) all += kLine;
  for (std::size_t n = 0; n <= 200; ++n) ExpectSameCuts(all.substr(0, n), std::to_string(n));
  for (const int tokens : {399, 400, 401, 450}) {
    std::string many;
    for (int k = 0; k < tokens; ++k) many += "1 ";
    ExpectSameCuts(many + "\n" + kLine, std::to_string(tokens) + " tokens");
    ExpectSameCuts(many + "\"a b\n", std::to_string(tokens) + " tokens and a quote");
  }
}

// Random buffers of the bytes that matter, in runs, so that tokens, blank runs
// and stops fall anywhere in and across the windows.
TEST(ReaderByteTokens, VectorAndScalarAgreeOnRandomBuffers) {
  std::mt19937 rnd(30);
  const std::string pieces[] = {" ",
                                "\t",
                                "  ",
                                "\r",
                                "\n",
                                "\r\n",
                                std::string(1, '\0'),
                                "\"",
                                "=",
                                "\x02",
                                "-1.5",
                                "ci",
                                "12345678",
                                "\xE3\x81\x82",
                                "\x81@",
                                "abcdefghijklmnopqrstuvwxyz"};
  std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
  // Mostly kept pieces and blanks, so that lines are long enough to fill windows.
  std::uniform_int_distribution<int> plain(0, 9);
  for (int round = 0; round < 3000; ++round) {
    std::string buffer;
    const std::size_t size = std::uniform_int_distribution<std::size_t>(0, 400)(rnd);
    while (buffer.size() < size) {
      const std::size_t p = piece(rnd);
      if (p < 7 && p != 0 && p != 1 && plain(rnd) != 0) continue;
      buffer += pieces[p];
    }
    ExpectSameCuts(buffer, "round " + std::to_string(round));
    if (HasFatalFailure()) return;
  }
}
