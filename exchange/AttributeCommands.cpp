// Attribute commands. Each one normalises its value and sends its line only when
// the host is not known to be in that state already (its force flag is set or
// the value differs from the one last sent); then it remembers the value.
#include <cstdint>
#include <string>

#include <kesmo/exchange/JwwGaibu.h>
#include <kesmo/util/MyFunc.h>
#include "exchange/AttributeRules.h"
#include "exchange/CommandLine.h"

namespace command_line = kesmo::command_line;

using namespace kesmo::attribute_rules;

namespace {

// Upper-case hexadecimal of the value taken as unsigned 32 bits, no leading zeros.
std::u16string HexStr(int32_t value) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  auto v = static_cast<uint32_t>(value);
  char16_t buf[8];
  int n = 0;
  do {
    buf[n++] = kDigits[v & 0xF];
    v >>= 4;
  } while (v != 0);
  std::u16string s;
  s.reserve(static_cast<std::size_t>(n));
  while (n > 0) s += buf[--n];
  return s;
}

}  // namespace

void TJGdata::S_LGrp(int32_t lgrp) {
  if (!w_FlgLGrp && lgrp == w_LGrp) return;
  command_line::Builder(u"lg").Glue(HexStr(lgrp)).SendTo(*this);
  w_LGrp = lgrp;
  w_FlgLGrp = false;
  // A new layer group may select any layer in the host: name the layer again.
  w_FlgLay = true;
}

void TJGdata::S_Lay(int32_t lay) {
  if (!w_FlgLay && lay == w_Lay) return;
  command_line::Builder(u"ly").Glue(HexStr(lay)).SendTo(*this);
  w_Lay = lay;
  w_FlgLay = false;
}

void TJGdata::S_Col(int32_t col, int32_t mode) {
  if (mode == 1) col = GetColorItems(col);
  if (!w_FlgCol && col == w_Col) return;
  command_line::Builder(u"lc").Glue(IntStr(col)).SendTo(*this);
  w_Col = col;
  w_FlgCol = false;
  w_FlgSCol = false;
}

void TJGdata::S_Ltp(int32_t ltp, int32_t mode) {
  if (mode == 1) ltp = GetLtypeItems(ltp);
  if (!w_FlgLtp && ltp == w_Ltp) return;
  command_line::Builder(u"lt").Glue(IntStr(ltp)).SendTo(*this);
  w_Ltp = ltp;
  w_FlgLtp = false;
}

void TJGdata::S_Wid(int32_t wid) {
  // Widths are sent only to a host that told its own width.
  if (!WidF) return;
  if (wid == -1) wid = CurWid;
  if (!InRange(wid, 0, kMaxWidth)) wid = 0;
  if (!w_FlgWid && wid == w_Wid) return;
  command_line::Builder(u"lw").Glue(IntStr(wid)).SendTo(*this);
  w_Wid = wid;
  w_FlgWid = false;
}

void TJGdata::S_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode) {
  NormaliseTextType(mjs, mw, mh, md, col, mode);
  const bool freeSizeChanged =
      mjs == 0 && (mw != w_MjsW || mh != w_MjsH || md != w_MjsD || col != w_MjsC);
  if (!w_FlgMjs && mjs == w_Mjs && !freeSizeChanged) return;
  if (mjs == 0) {
    command_line::Builder(u"cn0").Num({mw, mh, md, static_cast<double>(col)}).SendTo(*this);
    w_MjsW = mw;
    w_MjsH = mh;
    w_MjsD = md;
    w_MjsC = col;
  } else {
    command_line::Builder(u"cn").Glue(IntStr(mjs)).SendTo(*this);
  }
  w_Mjs = mjs;
  w_FlgMjs = false;
}

void TJGdata::S_Mbs(int32_t mbs) {
  if (!InRange(mbs, 0, kMaxMbs)) mbs = 0;
  if (!w_FlgMbs && mbs == w_Mbs) return;
  command_line::Builder(u"cc").Glue(IntStr(mbs)).SendTo(*this);
  w_Mbs = mbs;
  w_FlgMbs = false;
}

void TJGdata::S_Font(const std::u16string& fnt) {
  const std::u16string& font = (fnt.empty() || fnt == u"<>") ? CurFont : fnt;
  if (!w_FlgFont && font == w_Font) return;
  // The quote makes "$" and the whole name, blanks included, one token when read.
  command_line::Builder(u"cn\"$").Glue(font).SendTo(*this);
  w_Font = font;
  w_FlgFont = false;
}

void TJGdata::S_PCol(int32_t col, int32_t mode) {
  if (mode == 1) col = GetColorItems(col);
  if (!w_FlgPCol && col == w_PtCol) return;
  command_line::Builder(u"pn").Glue(IntStr(col)).SendTo(*this);
  w_PtCol = col;
  w_FlgPCol = false;
}

void TJGdata::S_SCol(int32_t col) {
  if (!InRange(col, 0, kMaxSolidColour)) col = 0;
  // The solid colour travels on the line-colour command for colour 10, so both
  // the line colour and the solid colour must already be in force to skip it.
  const bool inForce = !w_FlgCol && w_Col == kSolidLineColour && !w_FlgSCol && col == w_SlCol;
  if (inForce) return;
  command_line::Builder(u"lc10").Int(col).SendTo(*this);
  w_SlCol = col;
  w_FlgSCol = false;
  w_Col = kSolidLineColour;
  w_FlgCol = false;
}

void TJGdata::S_SColRGB(int32_t r, int32_t g, int32_t b) { S_SCol(PackSolidRgb(r, g, b)); }

void TJGdata::S_Attr(int32_t att) {
  if (att & 1) SendMem(u"z1");
  if (att & 2) SendMem(u"z2");
  if (att & 4) SendMem(u"z3");
  if ((att & 8) && !(att & 16)) SendMem(u"z4");
  if (att & 16) SendMem(u"z5");
}

void TJGdata::S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5) {
  S_Attr((at1 ? 1 : 0) | (at2 ? 2 : 0) | (at3 ? 4 : 0) | (at4 ? 8 : 0) | (at5 ? 16 : 0));
}

void TJGdata::S_Attr(int32_t at1, int32_t at2, int32_t at3, int32_t at4, int32_t at5) {
  S_Attr(at1 != 0, at2 != 0, at3 != 0, at4 != 0, at5 != 0);
}
