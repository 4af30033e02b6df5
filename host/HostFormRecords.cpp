/*
 * Composes the layer table and the shadow record as UTF-16 lines, which the caller encodes. The
 * table covers sixteen groups of sixteen layers, each group's line standing before those of its
 * layers. States and names are read through At and NameAt, so lists that are short or empty still
 * give a full table.
 */
#include "host/HostFormRecords.h"

#include <algorithm>

#include <kesmo/exchange/EntityKinds.h>
#include <kesmo/exchange/JwwGaibu.h>
#include <kesmo/util/MyFunc.h>

namespace kesmo::host {

using kesmo::EntityKind;
using kesmo::KindOfCode;

namespace {

constexpr int kEditable = 2, kWrite = 3;

// The mask keeps the index within the sixteen digits.
std::u16string HexDigit(int v) { return std::u16string(1, u"0123456789ABCDEF"[v & 15]); }

std::u16string State(int32_t v) {
  // State 3 becomes 03 and 12 stays 12; a value outside two digits is written as a plain number.
  if (v < 0 || v > 99) return IntStr(v);
  return std::u16string{static_cast<char16_t>(u'0' + v / 10), static_cast<char16_t>(u'0' + v % 10)};
}

// The reader joins a name's words with single blanks and drops double quotes
// outside a quoted text: such a name is quoted, which makes it one token as it is.
std::u16string NameLine(const char16_t* keyword, const std::u16string& name) {
  // One blank between words needs no quote; a tab, a double quote or two blanks in a row do.
  const bool quoted = name.find_first_of(u"\"\t") != std::u16string::npos ||
                      name.find(u"  ") != std::u16string::npos;
  return keyword + (quoted ? u"\"" + name : name);
}

int32_t At(const std::vector<int32_t>& v, std::size_t i) { return i < v.size() ? v[i] : 0; }

const std::u16string& NameAt(const std::vector<std::u16string>& v, std::size_t i) {
  // Static because a reference to it is returned and must outlive the call.
  static const std::u16string kNone;
  return i < v.size() ? v[i] : kNone;
}

}  // namespace

std::u16string ShadowRecord() { return u"hzk 35 0 8 16"; }

void AppendLayerTable(const TJGdata& d, std::vector<std::u16string>& lines) {
  // One state other than 0 anywhere makes the drawing's states count as given, and then its zeros
  // are written as 00.
  const bool given =
      std::any_of(d.LGrpStat.begin(), d.LGrpStat.end(), [](int32_t s) { return s != 0; }) ||
      std::any_of(d.LayStat.begin(), d.LayStat.end(), [](int32_t s) { return s != 0; });
  for (int g = 0; g < 16; ++g) {
    const auto gi = static_cast<std::size_t>(g);
    const int32_t groupState = given ? At(d.LGrpStat, gi) : g == d.CurLGrp ? kWrite : kEditable;
    lines.push_back(u"lg" + HexDigit(g) + u" " + State(groupState));
    if (!NameAt(d.LGrpName, gi).empty()) lines.push_back(NameLine(u"lgn", NameAt(d.LGrpName, gi)));
    for (int l = 0; l < 16; ++l) {
      // Layers lie group after group: layer 3 of group 2 is at 2 * 16 + 3 = 35.
      const auto li = gi * 16 + static_cast<std::size_t>(l);
      const int32_t state = given                             ? At(d.LayStat, li)
                            : g == d.CurLGrp && l == d.CurLay ? kWrite
                                                              : kEditable;
      lines.push_back(u"ly" + HexDigit(l) + u" " + State(state));
      if (!NameAt(d.LayName, li).empty()) lines.push_back(NameLine(u"lyn", NameAt(d.LayName, li)));
    }
  }
}

}  // namespace kesmo::host
