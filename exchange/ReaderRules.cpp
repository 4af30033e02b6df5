// The exchange file's non-entity lines: drawing file, environment, layer tables,
// attribute lines, grouping lines, indicated points and the point link.
#include "exchange/ReaderRules.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include <kesmo/util/MyFunc.h>

namespace kesmo {

namespace {

// Token 0 from index i on; empty when it is shorter.
std::u16string_view From(std::u16string_view s, std::size_t i) {
  return i < s.size() ? s.substr(i) : std::u16string_view();
}

// Value of the hexadecimal digit at i; 0 for any other character or none.
int32_t HexDigit(std::u16string_view s, std::size_t i) {
  const int d = i < s.size() ? HexDigitValue(s[i]) : -1;
  return d < 0 ? 0 : d;
}

// A name line: token 0 after its keyword, then every further token after one blank.
template <class Tokens>
std::u16string JoinedName(const Tokens& t, std::size_t keywordLength) {
  std::u16string name(From(t.Key(), keywordLength));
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
  if (lgrp < 0 || lgrp > 15 || lay < 0 || lay > 15) return -1;
  return static_cast<int64_t>(lgrp) * 16 + lay;
}

}  // namespace

template <class Tokens>
bool TempLineReader::ReadEnvironment(TJGdata& g, const Tokens& t) {
  const std::u16string_view key = t.Key();
  const int n = t.Count();
  if (key.find(u"file=") != std::u16string_view::npos) {
    g.ZumenFile = From(key, 5);
  } else if (key == u"hk" && n >= 2) {
    g.Jikukaku = t.Num(1);
  } else if (key == u"hs" && n >= 17) {
    for (int k = 0; k < 16; ++k) g.LGrpScale[static_cast<std::size_t>(k)] = t.Num(k + 1);
  } else if (key == u"hzs" && n >= 3) {
    g.ZumenXsize = t.Num(1);
    g.ZumenYsize = t.Num(2);
  } else if (key == u"hcw" && n >= 11) {
    for (int k = 1; k <= 10; ++k) g.Mojisyu[static_cast<std::size_t>(k)].W = t.Num(k);
  } else if (key == u"hch" && n >= 11) {
    for (int k = 1; k <= 10; ++k) g.Mojisyu[static_cast<std::size_t>(k)].H = t.Num(k);
  } else if (key == u"hcd" && n >= 11) {
    for (int k = 1; k <= 10; ++k) g.Mojisyu[static_cast<std::size_t>(k)].D = t.Num(k);
  } else if (key == u"hcc" && n >= 11) {
    for (int k = 1; k <= 10; ++k) g.Mojisyu[static_cast<std::size_t>(k)].C = t.Int(k);
  } else if (key == u"bz") {
    g.Zusun = true;
  } else if (key == u"hn" && n >= 5) {
    g.AreaX1 = t.Num(1);
    g.AreaY1 = t.Num(2);
    g.AreaX2 = t.Num(3);
    g.AreaY2 = t.Num(4);
  } else if (key == u"hrgb" && n >= 9) {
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
  const std::u16string_view key = t.Key();
  const int n = t.Count();
  if (key.starts_with(u"lgn")) {
    if (auto* name = TableEntry(g.LGrpName, g.w_LGrp)) *name = JoinedName(t, 3);
  } else if (key.starts_with(u"lyn")) {
    if (auto* name = TableEntry(g.LayName, LayerIndex(g.w_LGrp, g.w_Lay))) *name = JoinedName(t, 3);
  } else if (key.starts_with(u"lg")) {
    ReadLayerGroup(g, t);
  } else if (key.starts_with(u"ly")) {
    ReadLayer(g, t);
  } else if (key.starts_with(u"lc")) {
    const int32_t c = StrToIntSafe(From(key, 2));
    if (g.w_FlgCol) {
      g.CurCol = c;
      g.w_FlgCol = false;
    }
    g.w_Col = c;
    if (c == 10 && n >= 2) g.w_SlCol = t.Int(1);
    g.w_CrvFl = false;
  } else if (key.starts_with(u"lt")) {
    const int32_t l = StrToIntSafe(From(key, 2));
    if (g.w_FlgLtp) {
      g.CurLtp = l;
      g.w_FlgLtp = false;
    }
    g.w_Ltp = l;
    g.w_CrvFl = false;
  } else if (key.starts_with(u"lw")) {
    const int32_t w = StrToIntSafe(From(key, 2));
    if (g.w_FlgWid) {
      g.CurWid = w;
      g.w_FlgWid = false;
    }
    g.w_Wid = w;
    g.WidF = true;
    g.w_CrvFl = false;
  } else if (key.starts_with(u"cn$")) {
    const std::u16string_view font = From(key, 3);
    if (g.CurFont.empty()) g.CurFont = font;
    g.w_Font = font;
    g.w_CrvFl = false;
  } else if (key.starts_with(u"cn")) {
    ReadTextType(g, t);
  } else if (key.starts_with(u"cc")) {
    const int32_t d = StrToIntSafe(key.substr(2, 1));
    g.w_Mbs = (d >= 0 && d <= 8) ? d : 0;
    g.w_CrvFl = false;
  } else if (key.size() == 2 && key[0] == u'z' && key[1] >= u'1' && key[1] <= u'5') {
    g.w_Attr |= 1 << (key[1] - u'1');
  } else if (key.starts_with(u"pn")) {
    g.w_PtCol = StrToIntSafe(From(key, 2));
    g.w_CrvFl = false;
  } else if (key == u"pl") {
    ++g.w_CrvNo;
    g.w_CrvFl = true;
    g.w_DimFl = false;
  } else if (key == u"msg") {
    g.w_DimFl = true;
    g.w_CrvFl = false;
  } else if (key == u"#") {
    g.w_CrvFl = false;
    g.w_DimFl = false;
  } else if (key.starts_with(u"hp") && n >= 3) {
    ReadIndicatedPoint(g, key, t);
  } else if (key.starts_with(u"hhp")) {
    ReadPointLink(g, key);
  } else {
    return false;
  }
  return true;
}

template <class Tokens>
void TempLineReader::ReadLayerGroup(TJGdata& g, const Tokens& t) {
  const int32_t lgrp = HexDigit(t.Key(), 2);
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

template <class Tokens>
void TempLineReader::ReadLayer(TJGdata& g, const Tokens& t) {
  const int32_t lay = HexDigit(t.Key(), 2);
  if (g.w_FlgLay) {
    g.CurLay = lay;
    g.w_FlgLay = false;
  }
  g.w_Lay = lay;
  if (t.Count() >= 2) {
    if (auto* stat = TableEntry(g.LayStat, LayerIndex(g.w_LGrp, lay))) *stat = t.Int(1);
  }
  g.w_CrvFl = false;
}

template <class Tokens>
void TempLineReader::ReadTextType(TJGdata& g, const Tokens& t) {
  const int32_t m = StrToIntSafe(From(t.Key(), 2));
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

template <class Tokens>
void TempLineReader::ReadIndicatedPoint(TJGdata& g, std::u16string_view key, const Tokens& t) {
  // "hp", the point number, then an optional suffix telling what the point lies on.
  std::u16string_view number = From(key, 2);
  int32_t sta = 0;
  static constexpr std::u16string_view kSuffixes[] = {u"-", u"ln", u"ci", u"ch"};
  for (int32_t s = 0; s < 4; ++s) {
    const std::size_t k = key.find(kSuffixes[s]);
    if (k == std::u16string_view::npos) continue;
    number = k > 2 ? key.substr(2, k - 2) : std::u16string_view();
    sta = s + 1;
  }
  const int32_t no = StrToIntSafe(number);
  if (no < 1 || no > 99) return;
  auto* point = TableEntry(g.IPoints, no);
  if (point == nullptr) return;
  *point = TJwwIndPoint{true, t.Num(1), t.Num(2), sta};
  ++g.IPointN;
}

void TempLineReader::ReadPointLink(TJGdata& g, std::u16string_view key) {
  // "hhp", the point number, then an optional "ln", "ci" or "ch" that is cut off.
  std::size_t length = key.size();
  static constexpr std::u16string_view kSuffixes[] = {u"ln", u"ci", u"ch"};
  for (const auto suffix : kSuffixes) {
    const std::size_t k = key.find(suffix);
    if (k != std::u16string_view::npos && k >= 3) length = k - 3;
  }
  g.w_IPNo = StrToIntSafe(From(key, 3).substr(0, length));
}

#define KESMO_INSTANTIATE(Tokens)                                         \
  template bool TempLineReader::ReadEnvironment(TJGdata&, const Tokens&); \
  template bool TempLineReader::ReadState(TJGdata&, const Tokens&);
KESMO_FOR_EACH_TOKENS(KESMO_INSTANTIATE)
#undef KESMO_INSTANTIATE

}  // namespace kesmo
