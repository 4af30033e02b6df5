// The direct reading of plain decimals gives exactly what the general reading
// gives, bit for bit, and the same on bytes as on UTF-16.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include <kesmo/util/MyFunc.h>
#include "tests/common/U16.h"
#include "util/NumberParse.h"

namespace number_parse = kesmo::number_parse;

namespace {

uint64_t Bits(double x) { return std::bit_cast<uint64_t>(x); }

void ExpectSame(const std::u16string& s) {
  const std::u16string_view text = s;
  EXPECT_EQ(Bits(number_parse::ParseFloat(text)), Bits(number_parse::ParseFloatGeneral(text)))
      << u8s(s);
  EXPECT_EQ(Bits(StrToFloatSafe(s)), Bits(number_parse::ParseFloatGeneral(text))) << u8s(s);
  // The same text as bytes: ASCII as it is, anything else as a byte of UTF-8.
  const std::string bytes = u8s(s);
  EXPECT_EQ(Bits(number_parse::ParseFloat(std::string_view(bytes))),
            Bits(number_parse::ParseFloat(text)))
      << bytes;
  EXPECT_EQ(number_parse::ParseInt(std::string_view(bytes)), StrToIntSafe(s)) << bytes;
}

}  // namespace

TEST(NumberParse, DirectAndGeneralAgree) {
  for (const char16_t* s : {u"",
                            u"0",
                            u"-0",
                            u"+0",
                            u"-",
                            u"+",
                            u".",
                            u"-.",
                            u"5.",
                            u".5",
                            u"-.5",
                            u"12.5",
                            u"-2.5",
                            u"1e3",
                            u"2.5e-1",
                            u"1,5",
                            u" 7",
                            u"7 ",
                            u"0x10",
                            u"$1F",
                            u"x1",
                            u"1.2.3",
                            u"--1",
                            u"+-1",
                            u"123456789",
                            u"1234567890",
                            u"2147483647",
                            u"2147483648",
                            u"-2147483648",
                            u"9007199254740992",
                            u"9007199254740993",
                            u"1234567890123456789",
                            u"12345678901234567890",
                            u"0.1",
                            u"0.3",
                            u"3.14159265358979",
                            u"0.0000000000000000000001",
                            u"0.00000000000000000000001",
                            u"-47165.2523",
                            u"1234567.1",
                            u"12345678.1",
                            u".12345678",
                            u"1234567.12345678",
                            u"1234567.123456789",
                            u"0000000.00000000",
                            u"9999999.99999999",
                            u"1234567.",
                            u"123:567.1234",
                            u"1234/67.1234",
                            u"12345.12:4",
                            u"12345.12/4",
                            u"1234567.1e5",
                            u"1e400",
                            u"１",
                            u"1\u3000",
                            u"1\u00e9"}) {
    ExpectSame(s);
  }
}

TEST(NumberParse, DirectAndGeneralAgreeOnRandomDecimals) {
  std::mt19937_64 rnd(12345);
  for (int k = 0; k < 20000; ++k) {
    std::u16string s;
    if (rnd() % 3 == 0) s += rnd() % 2 ? u'-' : u'+';
    const int digits = 1 + static_cast<int>(rnd() % 24);
    const int point = static_cast<int>(rnd() % (digits + 2)) - 1;  // -1: none
    for (int d = 0; d < digits; ++d) {
      if (d == point) s += u'.';
      s += static_cast<char16_t>(u'0' + rnd() % 10);
    }
    ExpectSame(s);
  }
}

// Eight to sixteen bytes around a point are read eight bytes at a time: every
// place of such a text, given a byte next to '0' and '9' or one that carries,
// still reads as the general reading does.
TEST(NumberParse, DirectAndGeneralAgreeWhenOneCharacterIsWrong) {
  std::mt19937_64 rnd(54321);
  const std::u16string odd = u"/:.-+e E\u00ff\u3000x";
  for (int k = 0; k < 20000; ++k) {
    std::u16string s;
    if (rnd() % 3 == 0) s += rnd() % 2 ? u'-' : u'+';
    const int digits = 7 + static_cast<int>(rnd() % 10);
    const int point = static_cast<int>(rnd() % (digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point) s += u'.';
      s += static_cast<char16_t>(u'0' + rnd() % 10);
    }
    if (rnd() % 4 != 0) s[rnd() % s.size()] = odd[rnd() % odd.size()];
    ExpectSame(s);
  }
}

namespace {

// A random number text over every form the grammar takes and near misses:
// signs, points in every place, exponents, extreme values, long mantissas and
// bytes that make it no number; short texts are frequent.
std::string RandomNumberText(std::mt19937_64& rnd) {
  static const char* const kExtremes[] = {"1.7976931348623157e308",
                                          "1.7976931348623159e308",
                                          "4.9e-324",
                                          "2.4e-324",
                                          "2.5e-324",
                                          "2.2250738585072014e-308",
                                          "1e309",
                                          "1e-400",
                                          "9007199254740993",
                                          "9007199254740992.5",
                                          "18446744073709551616",
                                          "0.000000000000000000000001",
                                          "123456789012345678901234567890"};
  static const std::string kOdd = "/:.-+eE x\x80\xff\t,0";
  std::string s;
  const uint64_t sign = rnd() % 8;
  if (sign < 2) s += sign == 0 ? "-" : "+";
  if (sign == 2 && rnd() % 8 == 0) s += rnd() % 2 ? "--" : "+-";
  if (rnd() % 64 == 0) return s + kExtremes[rnd() % std::size(kExtremes)];
  // Short mantissas mostly, long ones often enough.
  const int digits = static_cast<int>(rnd() % 4 == 0 ? rnd() % 26 : rnd() % 8);
  const int point = static_cast<int>(rnd() % static_cast<uint64_t>(digits + 3)) - 1;  // -1 none
  for (int d = 0; d <= digits; ++d) {
    if (d == point) s += '.';
    if (d < digits) s += static_cast<char>('0' + rnd() % 10);
  }
  if (rnd() % 6 == 0) {
    s += rnd() % 2 ? 'e' : 'E';
    if (rnd() % 2) s += rnd() % 2 ? '-' : '+';
    const int e = static_cast<int>(rnd() % 4);
    for (int d = 0; d < e; ++d) s += static_cast<char>('0' + rnd() % 10);
  }
  if (!s.empty() && rnd() % 6 == 0) s[rnd() % s.size()] = kOdd[rnd() % kOdd.size()];
  return s;
}

// How many random texts the test below reads: KESMO_NUMBER_TEXTS, or two
// million (about a second; 20000000 for a full run).
long NumberTexts() {
  const char* n = std::getenv("KESMO_NUMBER_TEXTS");
  return n != nullptr ? std::atol(n) : 2000000;
}

}  // namespace

// The reader's conversion of bytes gives the general reading bit for bit on
// random texts of every form, numbers or not.
TEST(NumberParse, DirectAndGeneralAgreeOnRandomTextsOfEveryForm) {
  std::mt19937_64 rnd(30);
  const long count = NumberTexts();
  for (long k = 0; k < count; ++k) {
    const std::string text = RandomNumberText(rnd);
    // A heap block of exactly the text's bytes, so that a read past its end
    // shows under the address sanitizer.
    const auto bytes = std::make_unique<char[]>(text.size());
    std::copy(text.begin(), text.end(), bytes.get());
    const std::string_view s(bytes.get(), text.size());
    const double direct = number_parse::ParseFloat(s), general = number_parse::ParseFloatGeneral(s);
    if (Bits(direct) != Bits(general)) {
      ADD_FAILURE() << "\"" << text << "\": " << direct << " not " << general;
      return;
    }
  }
}

// The forms that targets without SSE2 use give what the vector forms give: the
// marks of bytes that are no digits, over bytes near the digits and every
// byte value, and the value of whole.fraction for every split of up to 15
// digits.
TEST(NumberParse, PortableAndVectorFormsAgree) {
  namespace detail = number_parse::detail;
  std::mt19937_64 rnd(31);
  for (int k = 0; k < 200000; ++k) {
    uint64_t words[2] = {0, 0};
    for (uint64_t& word : words) {
      for (int j = 0; j < 8; ++j) {
        const uint64_t byte = rnd() % 2 ? '0' + rnd() % 10 : (rnd() % 4 ? '.' + rnd() % 14 : rnd());
        word |= (byte & 0xFF) << (8 * j);
      }
    }
    ASSERT_EQ(detail::NonDigitMarks(words[0], words[1]),
              detail::NonDigitMarksPortable(words[0], words[1]))
        << std::hex << words[0] << " " << words[1];
    // Digit values: the whole part's in the top bytes of its word, the
    // fraction's in the top `after` bytes of its own.
    const std::size_t whole = 1 + rnd() % 8,
                      after = rnd() % (1 + std::min<std::size_t>(8, 15 - whole));
    uint64_t wholeDigits = 0, fractionDigits = 0;
    for (std::size_t j = 8 - whole; j < 8; ++j) wholeDigits |= (rnd() % 10) << (8 * j);
    for (std::size_t j = 8 - after; j < 8; ++j) fractionDigits |= (rnd() % 10) << (8 * j);
    const bool negative = rnd() % 2 != 0;
    ASSERT_EQ(Bits(detail::PointedValue(wholeDigits, fractionDigits, after, negative)),
              Bits(detail::PointedValuePortable(wholeDigits, fractionDigits, after, negative)))
        << std::hex << wholeDigits << " " << fractionDigits << " " << after << " " << negative;
  }
}
