// The exchange file's non-entity lines: drawing file, environment, layer tables,
// attribute lines, grouping lines, indicated points and the point link.
#include "exchange/ReaderRules.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "util/NumberParse.h"

namespace kesmo {

namespace {

// The keyword's characters: its bytes when they are all ASCII (each byte then
// is one character), its decoded text otherwise. The rules below compare it
// with ASCII words only.
template <class Char>
bool IsAscii(std::basic_string_view<Char> s) {
  // The cast to unsigned matters where char is signed: a byte such as 0x82 would be negative there
  // and pass as below 0x80. An empty token counts as ASCII.
  return std::all_of(s.begin(), s.end(),
                     [](Char c) { return static_cast<std::make_unsigned_t<Char>>(c) < 0x80; });
}

template <class Char>
bool StartsWith(std::basic_string_view<Char> s, std::string_view ascii) {
  if (s.size() < ascii.size()) return false;
  for (std::size_t i = 0; i < ascii.size(); ++i) {
    if (s[i] != static_cast<Char>(ascii[i])) return false;
  }
  return true;
}

template <class Char>
bool Is(std::basic_string_view<Char> s, std::string_view ascii) {
  return s.size() == ascii.size() && StartsWith(s, ascii);
}

template <class Char>
std::size_t Find(std::basic_string_view<Char> s, std::string_view ascii) {
  // The sum is compared with s.size() because the unsigned difference of the two sizes would wrap
  // round when s is the shorter one.
  for (std::size_t i = 0; i + ascii.size() <= s.size(); ++i) {
    if (StartsWith(s.substr(i), ascii)) return i;
  }
  return std::basic_string_view<Char>::npos;
}

// Turns each Char into one UTF-16 unit without decoding, which is right for bytes only while they
// are ASCII. ReadEnvironment and ReadState see to that by passing on the decoded text otherwise.
template <class Char>
std::u16string Widen(std::basic_string_view<Char> s) {
  return std::u16string(s.begin(), s.end());
}

// Token 0 from index i on; empty when it is shorter.
template <class Char>
std::basic_string_view<Char> From(std::basic_string_view<Char> s, std::size_t i) {
  return i < s.size() ? s.substr(i) : std::basic_string_view<Char>();
}

// Value of the hexadecimal digit at i; 0 for any other character or none.
template <class Char>
int32_t HexDigit(std::basic_string_view<Char> s, std::size_t i) {
  const int d = i < s.size() ? number_parse::HexDigitValue(s[i]) : -1;
  return d < 0 ? 0 : d;
}

template <class Char>
int32_t IntOf(std::basic_string_view<Char> s) {
  return number_parse::ParseInt(s);
}

// A name line: token 0 after its keyword, then every further token after one blank.
template <class Tokens, class Char>
std::u16string JoinedName(const Tokens& t, std::basic_string_view<Char> key,
                          std::size_t keywordLength) {
  // Tokens "lgnA" and "B" give "A B". A bare "lgn" gives an empty name, which then replaces the
  // one in the table.
  std::u16string name = Widen(From(key, keywordLength));
  for (int k = 1; k < t.Count(); ++k) {
    name += u' ';
    name += t.Text(k);
  }
  return name;
}

// Entry i of a layer table, or nullptr when i lies outside it (a layer group set
// out of range by the add operations).
template <class T>
T* TableEntry(std::vector<T>& table, int64_t i) {
  if (i < 0 || i >= static_cast<int64_t>(table.size())) return nullptr;
  return &table[static_cast<std::size_t>(i)];
}

// Index of a layer in the layer tables; -1 when the layer group or the layer is
// out of range, which would otherwise name another group's layer or none.
int64_t LayerIndex(int32_t lgrp, int32_t lay) {
  // Both bounds are needed before the sum: group 1 with layer 16 would give 32, which is layer 0
  // of group 2.
  if (lgrp < 0 || lgrp > 15 || lay < 0 || lay > 15) return -1;
  return static_cast<int64_t>(lgrp) * 16 + lay;
}

}  // namespace

template <class Tokens>
bool TempLineReader::ReadEnvironment(TJGdata& g, const Tokens& t) {
  // A name can be joined to its keyword in the same token, so a token with other than ASCII bytes
  // is matched on its decoded text; otherwise the name cut from it would be single bytes instead
  // of characters.
  const auto keyword = t.Keyword();
  return IsAscii(keyword) ? ReadEnvironmentKey(g, keyword, t) : ReadEnvironmentKey(g, t.Key(), t);
}

template <class Tokens, class Char>
bool TempLineReader::ReadEnvironmentKey(TJGdata& g, std::basic_string_view<Char> key,
                                        const Tokens& t) {
  // The count includes the keyword itself, so n >= 2 asks for one value and n >= 17 for sixteen. A
  // line with too few values takes no branch and returns false with g unchanged.
  const int n = t.Count();
  if (Find(key, "file=") != key.npos) {
    g.ZumenFile = Widen(From(key, 5));
  } else if (Is(key, "hk") && n >= 2) {
    g.Jikukaku = t.Num(1);
  } else if (Is(key, "hs") && n >= 17) {
    for (int k = 0; k < 16; ++k) g.LGrpScale[static_cast<std::size_t>(k)] = t.Num(k + 1);
  } else if (Is(key, "hzs") && n >= 3) {
    g.ZumenXsize = t.Num(1);
    g.ZumenYsize = t.Num(2);
  } else if (Is(key, "hcw") && n >= 11) {
    // Value k goes to entry k, so entry 0 keeps what it had. The hcw, hch, hcd and hcc lines each
    // fill one field of the same ten entries.
    for (int k = 1; k <= 10; ++k) g.Mojisyu[static_cast<std::size_t>(k)].W = t.Num(k);
  } else if (Is(key, "hch") && n >= 11) {
    for (int k = 1; k <= 10; ++k) g.Mojisyu[static_cast<std::size_t>(k)].H = t.Num(k);
  } else if (Is(key, "hcd") && n >= 11) {
    for (int k = 1; k <= 10; ++k) g.Mojisyu[static_cast<std::size_t>(k)].D = t.Num(k);
  } else if (Is(key, "hcc") && n >= 11) {
    for (int k = 1; k <= 10; ++k) g.Mojisyu[static_cast<std::size_t>(k)].C = t.Int(k);
  } else if (Is(key, "bz")) {
    g.Zusun = true;
  } else if (Is(key, "hn") && n >= 5) {
    g.AreaX1 = t.Num(1);
    g.AreaY1 = t.Num(2);
    g.AreaX2 = t.Num(3);
    g.AreaY2 = t.Num(4);
  } else if (Is(key, "hrgb") && n >= 9) {
    // Values beyond the table's last entry are dropped.
    const int last = std::min(n - 1, static_cast<int>(g.RGB.size()) - 1);
    for (int k = 1; k <= last; ++k) g.RGB[static_cast<std::size_t>(k)] = t.Int(k);
  } else {
    return false;
  }
  return true;
}

template <class Tokens>
bool TempLineReader::ReadState(TJGdata& g, const Tokens& t) {
  const auto keyword = t.Keyword();
  return IsAscii(keyword) ? ReadStateKey(g, keyword, t) : ReadStateKey(g, t.Key(), t);
}

// Most branches change the attributes in force (the w_ fields), which later entities take over, so
// the order of the lines in the file matters. Longer prefixes must be tested before the shorter
// ones they contain: after "lg", an "lgn" line would be read as a layer group whose digit 'n'
// counts as 0. The same holds for "lyn" before "ly" and "cn$" before "cn".
template <class Tokens, class Char>
bool TempLineReader::ReadStateKey(TJGdata& g, std::basic_string_view<Char> key, const Tokens& t) {
  const int n = t.Count();
  if (StartsWith(key, "lgn")) {
    // The name belongs to the group in force, so it lands on the group that the last "lg" line
    // selected.
    if (auto* name = TableEntry(g.LGrpName, g.w_LGrp)) *name = JoinedName(t, key, 3);
  } else if (StartsWith(key, "lyn")) {
    if (auto* name = TableEntry(g.LayName, LayerIndex(g.w_LGrp, g.w_Lay)))
      *name = JoinedName(t, key, 3);
  } else if (StartsWith(key, "lg")) {
    ReadLayerGroup(g, key, t);
  } else if (StartsWith(key, "ly")) {
    ReadLayer(g, key, t);
  } else if (StartsWith(key, "lc")) {
    const int32_t c = IntOf(From(key, 2));
    // While w_FlgCol is set, the line also gives the current colour CurCol; clearing the flag
    // leaves later "lc" lines to change only w_Col. Line type, width, text type, layer group and
    // layer follow the same scheme with their own flags.
    if (g.w_FlgCol) {
      g.CurCol = c;
      g.w_FlgCol = false;
    }
    g.w_Col = c;
    // Colour 10 without a value keeps the earlier w_SlCol.
    if (c == 10 && n >= 2) g.w_SlCol = t.Int(1);
    g.w_CrvFl = false;
  } else if (StartsWith(key, "lt")) {
    const int32_t l = IntOf(From(key, 2));
    if (g.w_FlgLtp) {
      g.CurLtp = l;
      g.w_FlgLtp = false;
    }
    g.w_Ltp = l;
    g.w_CrvFl = false;
  } else if (StartsWith(key, "lw")) {
    const int32_t w = IntOf(From(key, 2));
    if (g.w_FlgWid) {
      g.CurWid = w;
      g.w_FlgWid = false;
    }
    g.w_Wid = w;
    g.WidF = true;
    g.w_CrvFl = false;
  } else if (StartsWith(key, "cn$")) {
    const std::u16string font = Widen(From(key, 3));
    // No flag is used here: CurFont takes the first font name that is not empty, and later ones
    // change only w_Font.
    if (g.CurFont.empty()) g.CurFont = font;
    g.w_Font = font;
    g.w_CrvFl = false;
  } else if (StartsWith(key, "cn")) {
    ReadTextType(g, key, t);
  } else if (StartsWith(key, "cc")) {
    // Just one character is read, so "cc12" gives 1, and a 9 falls back to 0. The prefix test
    // ensures at least two characters, so substr(2, 1) cannot throw; for a bare "cc" it is empty.
    const int32_t d = IntOf(key.substr(2, 1));
    g.w_Mbs = (d >= 0 && d <= 8) ? d : 0;
    g.w_CrvFl = false;
  } else if (key.size() == 2 && key[0] == Char('z') && key[1] >= Char('1') && key[1] <= Char('5')) {
    // Bits are added to those already set: "z1" sets 1 and "z3" sets 4, so both together give 5.
    g.w_Attr |= 1 << (key[1] - Char('1'));
  } else if (StartsWith(key, "pn")) {
    g.w_PtCol = IntOf(From(key, 2));
    g.w_CrvFl = false;
  } else if (Is(key, "pl")) {
    // Each "pl" line takes a new number, which keeps two curves apart even when one follows the
    // other directly. Curve and dimension grouping exclude each other, so each start switches the
    // other off.
    ++g.w_CrvNo;
    g.w_CrvFl = true;
    g.w_DimFl = false;
  } else if (Is(key, "msg")) {
    g.w_DimFl = true;
    g.w_CrvFl = false;
  } else if (Is(key, "#")) {
    g.w_CrvFl = false;
    g.w_DimFl = false;
  } else if (StartsWith(key, "hp") && n >= 3) {
    ReadIndicatedPoint(g, key, t);
  } else if (StartsWith(key, "hhp")) {
    ReadPointLink(g, key);
  } else {
    return false;
  }
  return true;
}

template <class Tokens, class Char>
void TempLineReader::ReadLayerGroup(TJGdata& g, std::basic_string_view<Char> key, const Tokens& t) {
  // One hexadecimal digit is read, so the group is 0 to 15: "lga" gives 10, and a missing digit
  // gives 0.
  const int32_t lgrp = HexDigit(key, 2);
  if (g.w_FlgLGrp) {
    g.CurLGrp = lgrp;
    g.w_FlgLGrp = false;
  }
  g.w_LGrp = lgrp;
  if (t.Count() >= 2) {
    if (auto* stat = TableEntry(g.LGrpStat, lgrp)) *stat = t.Int(1);
  }
  g.w_CrvFl = false;
}

template <class Tokens, class Char>
void TempLineReader::ReadLayer(TJGdata& g, std::basic_string_view<Char> key, const Tokens& t) {
  const int32_t lay = HexDigit(key, 2);
  if (g.w_FlgLay) {
    g.CurLay = lay;
    g.w_FlgLay = false;
  }
  g.w_Lay = lay;
  if (t.Count() >= 2) {
    // The layer's state is stored under the group in force, so the "lg" line has to come before
    // its "ly" lines.
    if (auto* stat = TableEntry(g.LayStat, LayerIndex(g.w_LGrp, lay))) *stat = t.Int(1);
  }
  g.w_CrvFl = false;
}

template <class Tokens, class Char>
void TempLineReader::ReadTextType(TJGdata& g, std::basic_string_view<Char> key, const Tokens& t) {
  const int32_t m = IntOf(From(key, 2));
  // Type 0 carries its own width, height, spacing and colour as four values after the keyword. For
  // other types, or with fewer values, the sizes set earlier stay as they are.
  const bool sizes = m == 0 && t.Count() >= 5;
  if (g.w_FlgMjs) {
    g.CurMjs = m;
    if (sizes) {
      g.CurMjsW = t.Num(1);
      g.CurMjsH = t.Num(2);
      g.CurMjsD = t.Num(3);
      g.CurMjsC = t.Int(4);
    }
    g.w_FlgMjs = false;
  }
  g.w_Mjs = m;
  if (sizes) {
    g.w_MjsW = t.Num(1);
    g.w_MjsH = t.Num(2);
    g.w_MjsD = t.Num(3);
    g.w_MjsC = t.Int(4);
  }
  g.w_CrvFl = false;
}

template <class Tokens, class Char>
void TempLineReader::ReadIndicatedPoint(TJGdata& g, std::basic_string_view<Char> key,
                                        const Tokens& t) {
  // "hp", the point number, then an optional suffix telling what the point lies on.
  std::basic_string_view<Char> number = From(key, 2);
  int32_t sta = 0;
  static constexpr std::string_view kSuffixes[] = {"-", "ln", "ci", "ch"};
  // The loop does not stop at a match, so the last suffix in the list that occurs decides. For
  // "hp12ln", "ln" is found at 4, which gives the number "12" and sta 2; without a suffix sta
  // stays 0.
  for (int32_t s = 0; s < 4; ++s) {
    const std::size_t k = Find(key, kSuffixes[s]);
    if (k == key.npos) continue;
    number = k > 2 ? key.substr(2, k - 2) : std::basic_string_view<Char>();
    sta = s + 1;
  }
  const int32_t no = IntOf(number);
  // Numbers outside 1 to 99 are dropped without a trace, though the line still counts as taken and
  // is not tried against later rules.
  if (no < 1 || no > 99) return;
  auto* point = TableEntry(g.IPoints, no);
  if (point == nullptr) return;
  *point = TJwwIndPoint{true, t.Num(1), t.Num(2), sta};
  ++g.IPointN;
}

template <class Char>
void TempLineReader::ReadPointLink(TJGdata& g, std::basic_string_view<Char> key) {
  // "hhp", the point number, then an optional "ln", "ci" or "ch" that is cut off.
  std::size_t length = key.size();
  static constexpr std::string_view kSuffixes[] = {"ln", "ci", "ch"};
  for (const auto suffix : kSuffixes) {
    const std::size_t k = Find(key, suffix);
    // The length counts from after "hhp": in "hhp12ci" the suffix is at 5, which leaves 2
    // characters, "12". Without a suffix the length stays that of the whole key, which substr cuts
    // to what there is.
    if (k != key.npos && k >= 3) length = k - 3;
  }
  g.w_IPNo = IntOf(From(key, 3).substr(0, length));
}

// The two templates are defined in this source file, so they must be instantiated here for each
// kind of tokens, or callers elsewhere would not link. The private helpers are instantiated along
// with them.
#define KESMO_INSTANTIATE(Tokens)                                         \
  template bool TempLineReader::ReadEnvironment(TJGdata&, const Tokens&); \
  template bool TempLineReader::ReadState(TJGdata&, const Tokens&);
KESMO_FOR_EACH_TOKENS(KESMO_INSTANTIATE)
#undef KESMO_INSTANTIATE

}  // namespace kesmo
