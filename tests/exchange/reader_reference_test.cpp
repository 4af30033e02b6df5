// The reader that works on the file's bytes against the straightforward reading
// (the whole file decoded, cut into lines, each line parsed on its own): the
// models are equal field by field, in every encoding, at every block size.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "exchange/ReaderInput.h"
#include "exchange/ReaderRules.h"
#include "tests/common/ModelCompare.h"
#include "tests/common/ReferenceReader.h"
#include "tests/common/U16.h"
#include "util/CodePage.h"

using kesmo::MemorySource;
using kesmo::TempLineReader;
using kesmo::Utf16ToAnsi;
using kesmo::Utf16ToUtf8;

namespace {

// ReadBothWays fills two fresh TJGdata models from the same bytes, one through TempLineReader fed
// by a MemorySource in blocks of the given size, the other through ReadReference, and returns what
// FirstDifference reports. The tests take an empty string as agreement, so a failure prints the
// difference itself. Their input comes from fixture files, hand-picked byte strings and seeded
// generators. RandomLine and RandomText build UTF-16 text that is then encoded four ways, while
// the byte tests string fragments together and so also reach malformed input. The block size goes
// to the fast reader alone, so agreement also means that the size has no effect.
std::string ReadBothWays(std::string_view bytes, std::size_t block) {
  TJGdata fast, reference;
  MemorySource source(bytes);
  TempLineReader::ReadSource(fast, source, block);
  ReadReference(reference, bytes);
  return model_compare::FirstDifference(fast, reference);
}

// Writes the byte order mark and then each code unit in the chosen order: 表 (U+8868) becomes 88 68
// in big endian and 68 88 in little endian. The halves of a surrogate pair are swapped one by one
// and keep their order, so 🙂 (D83D DE42) gives 3D D8 42 DE in little endian.
std::string Utf16(std::u16string_view text, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t c : text) {
    const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
  }
  return out;
}

// A line of the exchange file from pieces that the rules, the tokeniser and the
// decoders treat specially.
std::u16string RandomLine(std::mt19937& rnd) {
  // Neighbouring rules are mixed on purpose, such as lg1 against lgnName and lc3 against lc10. The
  // keys with a quote or an equals sign swallow the rest of the line, so the values added after
  // them become part of token 0.
  static const std::u16string kKeys[] = {u"ci",
                                         u"ch",
                                         u"cs",
                                         u"c2",
                                         u"pt",
                                         u"BL",
                                         u"sl",
                                         u"sc",
                                         u"se",
                                         u"so",
                                         u"sg",
                                         u"msg",
                                         u"pl",
                                         u"#",
                                         u"lg1",
                                         u"lgA",
                                         u"ly2",
                                         u"lgnName",
                                         u"lynレイヤ",
                                         u"lc3",
                                         u"lc10",
                                         u"lt2",
                                         u"lw4",
                                         u"cn0",
                                         u"cn3",
                                         u"cn$ＭＳ",
                                         u"cn\"$ＭＳ 明朝",
                                         u"cc5",
                                         u"z1",
                                         u"z3",
                                         u"pn4",
                                         u"hp1",
                                         u"hp2ln",
                                         u"hp3ch",
                                         u"hhp2ci",
                                         u"hk",
                                         u"hs",
                                         u"hzs",
                                         u"hcw",
                                         u"hcc",
                                         u"hn",
                                         u"hrgb",
                                         u"bz",
                                         u"file=C:\\図面\\a b.jww",
                                         u"12.5",
                                         u"-3"};
  // Numbers at the edge of the syntax, one too large for a signed 64-bit integer, characters whose
  // second CP932 byte is a backslash (表 is 95 5C), a wide blank that does not separate, control
  // characters that are dropped, and an emoji that takes two UTF-16 units.
  static const std::u16string kValues[] = {
      u"0",  u"1",    u"-2.5",  u"1e3",      u"12345678901234567890",
      u".5", u"$1F",  u"0x10",  u"",         u"表",
      u"ソ", u"ア",   u"ｱ",     u"\u3000",   u"1,5",
      u"x",  u"=a b", u"\"q r", u"1\t",      u"\u0001",
      u"=",  u"\"",   u"🙂",  u"A\u0002ソ"};
  std::u16string line;
  // A leading blank opens no token, so the key must still be found as token 0.
  if (rnd() % 8 == 0) line += u' ';
  line += kKeys[rnd() % std::size(kKeys)];
  // Zero to nine values, so that rules see lines with too few values as well as lines with spare
  // ones.
  const int values = static_cast<int>(rnd() % 10);
  for (int k = 0; k < values; ++k) {
    line += rnd() % 6 == 0 ? u"\t" : u" ";
    line += kValues[rnd() % std::size(kValues)];
  }
  // A trailing blank adds an empty token and so raises the count that some rules test.
  if (rnd() % 10 == 0) line += u' ';
  return line;
}

std::u16string RandomText(std::mt19937& rnd, int lines) {
  // CR LF stands twice to make it half of all line ends. The index below is taken modulo 4, the
  // size of this table, so the two must change together.
  static const std::u16string kEnds[] = {u"\r\n", u"\r\n", u"\n", u"\r"};
  std::u16string text;
  for (int k = 0; k < lines; ++k) text += RandomLine(rnd) + kEnds[rnd() % 4];
  return text;
}

}  // namespace

TEST(ReaderReference, FixturesReadAlike) {
  for (const char* name : {"reader_utf8.txt", "reader_cp932.txt", "reader_utf16le.txt",
                           "reader_utf16be.txt", "reader_all_records.txt"}) {
    // Binary mode keeps CR LF and every other byte as stored; text mode could alter them on
    // Windows before either reader saw them.
    std::ifstream in(std::string(KESMO_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    // A block of one byte cuts every multi-byte character and every CR LF pair, and three bytes
    // fall out of step with two-byte units.
    for (std::size_t block : {1, 3, 16, 1 << 20}) {
      EXPECT_EQ(ReadBothWays(bytes, block), "") << name << " block " << block;
    }
  }
}

// The fifth line is the subtle one: 83 66 is a single character in CP932, so the line does not
// begin with "file=" although its second byte is an ASCII f.
TEST(ReaderReference, DoubleByteCharactersNextToSeparators) {
  // In CP932 the second byte of ソ (83 5C) is a backslash and that of ア (83 41)
  // a letter; a lead byte can stand before a blank, a quote, a control byte or a
  // line end; a dropped control byte inside a token must not join two halves.
  const std::string lines[] = {
      "BL 1 2 \x83\x5C\x83\x41\r\n",
      "ch 0 0 1 0 \"\x83\x5C\"\x83\r\n",
      "lgn\x83 \x82\xA0\x01\x83\x41\r\n",
      "BL 1 2 \x83\x01\x41\x83\r\x41\n",
      "file=\x83\x66ile=x\n",
      "cn$\x83\x22\x41\n",
      "\x83\x30 1 2 3\n",
      "hp1\x83 1 2\n",
  };
  std::string file;
  for (const std::string& line : lines) {
    // Each line is read alone in one large block first, so a failure here points at the line and
    // not at a block boundary.
    EXPECT_EQ(ReadBothWays(line, 1 << 20), "") << line;
    file += line;
  }
  // Joined, the lines share one model and get cut inside characters: the first 83 5C lies at
  // offsets 7 and 8, which blocks of two bytes separate.
  EXPECT_EQ(ReadBothWays(file, 2), "");
  // The same bytes behind a UTF-8 mark are malformed UTF-8 and read alike too.
  EXPECT_EQ(ReadBothWays("\xEF\xBB\xBF" + file, 5), "");
}

TEST(ReaderReference, RandomFilesReadAlikeInEveryEncoding) {
  // The fixed seed makes a reported round repeatable; a change in the number or order of draws
  // changes all later rounds.
  std::mt19937 rnd(20261216);
  for (int round = 0; round < 300; ++round) {
    const std::u16string text = RandomText(rnd, 1 + static_cast<int>(rnd() % 40));
    const std::size_t block = 1 + rnd() % 64;
    // The four files need not give the same model as each other, since 🙂 has no code in a code
    // page such as CP932. Each file is compared only with the reference reading of its own bytes.
    const std::string files[] = {"\xEF\xBB\xBF" + Utf16ToUtf8(text), Utf16ToAnsi(text),
                                 Utf16(text, false), Utf16(text, true)};
    for (const std::string& bytes : files) {
      // ASSERT stops at the first failing round, because the message carries a whole text of up to
      // 40 lines.
      ASSERT_EQ(ReadBothWays(bytes, block), "") << "round " << round << "\n" << u8s(text);
    }
  }
}

TEST(ReaderReference, RandomBytesReadAlike) {
  std::mt19937 rnd(7);
  // Lead bytes, possible second bytes and an unfinished three-byte UTF-8 sequence (E3 81) are
  // separate pieces, so chance joins them into valid or broken characters. The zero byte needs the
  // count constructor, as a literal would end at it.
  static const std::string kAlphabet[] = {" ",
                                          "\t",
                                          "\"",
                                          "=",
                                          "\r",
                                          "\n",
                                          "\r\n",
                                          "\x01",
                                          "0",
                                          "1",
                                          ".",
                                          "-",
                                          "e",
                                          "c",
                                          "h",
                                          "s",
                                          "l",
                                          "p",
                                          "t",
                                          "\x83",
                                          "\x5C",
                                          "\x41",
                                          "\xE3\x81",
                                          "\x82",
                                          "\xA0",
                                          "\xEF\xBB\xBF",
                                          std::string(1, '\0')};
  for (int round = 0; round < 2000; ++round) {
    std::string bytes;
    // A third of the rounds start with the UTF-8 mark; the others start with one only if the
    // alphabet happens to supply it.
    if (round % 3 == 0) bytes = "\xEF\xBB\xBF";
    const int n = static_cast<int>(rnd() % 80);
    for (int k = 0; k < n; ++k) bytes += kAlphabet[rnd() % std::size(kAlphabet)];
    ASSERT_EQ(ReadBothWays(bytes, 1 + rnd() % 9), "") << "round " << round;
  }
}

TEST(ReaderReference, LongTokensNextToEveryByteThatEndsThem) {
  // Runs of kept bytes are passed over eight at a time: tokens long enough for
  // that, ended by each byte that ends a token or is next to one in value ('!'
  // and '#' are kept), and bytes from 0x80 and 0xFA up, which carry.
  std::mt19937 rnd(15);
  // Pieces of differing length, such as the seven digits and the ten characters of "-1234.5678",
  // move the ending byte through all positions of a group of eight. 1F lies just below the blank,
  // and '<' and '>' on either side of '='.
  static const std::string kAlphabet[] = {
      " ",        "\t",      "\"", "=",   "\r\n", "\n",        "\x01", "\x1F",
      "!",        "#",       "<",  ">",   "\x7F", "\x80",      "\xFA", "\xFF",
      "\x83\x5C", "0123456", "x",  "ci ", "1.5",  "-1234.5678"};
  for (int round = 0; round < 2000; ++round) {
    std::string bytes;
    if (round % 2 == 0) bytes = "\xEF\xBB\xBF";
    const int n = static_cast<int>(rnd() % 60);
    for (int k = 0; k < n; ++k) bytes += kAlphabet[rnd() % std::size(kAlphabet)];
    // Blocks of up to 70 bytes leave room for several groups of eight, which the one to nine bytes
    // of the test before hardly do.
    ASSERT_EQ(ReadBothWays(bytes, 1 + rnd() % 70), "") << "round " << round;
  }
}
