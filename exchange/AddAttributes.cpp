// Attribute setters for the add operations: they set the attribute state that
// the next added entities take. They send nothing and leave the send flags alone,
// but the writer compares with the same state: a setter after lines were sent
// since S_Init is noted as a fault of the call order (A_Attr excepted, whose
// bits the writer never compares).
#include <cstdint>
#include <string>

#include <kesmo/exchange/JwwGaibu.h>
#include "exchange/AttributeRules.h"

using namespace kesmo::attribute_rules;

void TJGdata::NoteAttributeSet() {
  if (sentSinceInit_ && order_ == kesmo::OrderStatus::Kept)
    order_ = kesmo::OrderStatus::SetAfterSend;
}

void TJGdata::A_LGrp(int32_t lgrp) {
  NoteAttributeSet();
  w_LGrp = lgrp;
}

void TJGdata::A_Lay(int32_t lay) {
  NoteAttributeSet();
  w_Lay = lay;
}

void TJGdata::A_Col(int32_t col, int32_t mode) {
  NoteAttributeSet();
  if (mode == 1) col = GetColorItems(col);
  w_Col = col;
  aCol = GetColorDisp(col);
}

void TJGdata::A_Ltp(int32_t ltp, int32_t mode) {
  NoteAttributeSet();
  if (mode == 1) ltp = GetLtypeItems(ltp);
  w_Ltp = ltp;
}

void TJGdata::A_Wid(int32_t wid) {
  NoteAttributeSet();
  if (wid == -1) wid = CurWid;
  if (!InRange(wid, 0, kMaxWidth)) wid = 0;
  w_Wid = wid;
}

// Sizes and colour are kept for every text type, but only type 0 uses them.
void TJGdata::A_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode) {
  NoteAttributeSet();
  NormaliseTextType(mjs, mw, mh, md, col, mode);
  w_MjsW = mw;
  w_MjsH = mh;
  w_MjsD = md;
  w_MjsC = col;
  w_Mjs = mjs;
  aCol = GetColorDisp(col);
}

void TJGdata::A_Mbs(int32_t mbs) {
  NoteAttributeSet();
  w_Mbs = InRange(mbs, 0, kMaxMbs) ? mbs : 0;
}

void TJGdata::A_Font(const std::u16string& fnt) {
  NoteAttributeSet();
  w_Font = (fnt.empty() || fnt == u"<>") ? CurFont : fnt;
}

void TJGdata::A_PCol(int32_t col, int32_t mode) {
  NoteAttributeSet();
  if (mode == 1) col = GetColorItems(col);
  w_PtCol = col;
  aCol = GetColorDisp(col);
}

void TJGdata::A_SCol(int32_t col) {
  NoteAttributeSet();
  if (!InRange(col, 0, kMaxSolidColour)) col = 0;
  w_SlCol = col;
  aSCol = GetColorDisp(col);
}

void TJGdata::A_SColRGB(int32_t r, int32_t g, int32_t b) {
  NoteAttributeSet();
  w_SlCol = PackSolidRgb(r, g, b);
  aSCol = w_SlCol;
}

// Bit 8 ("z4") is dropped when bit 16 ("z5") is set; bits above 16 are dropped.
void TJGdata::A_Attr(int32_t att) {
  int32_t bits = att & (1 | 2 | 4 | 16);
  if ((att & 8) && !(att & 16)) bits |= 8;
  w_Attr = bits;
}
