// TJGdata: construction, initial values, the entity list and the colour and
// line-type lookups.
#include <array>

#include <kesmo/exchange/JwwGaibu.h>
#include <kesmo/util/MyFunc.h>
#include "exchange/EntityStore.h"

using kesmo::ForEachKind;
using kesmo::GrowByStorageRule;
using kesmo::kDefaultSheetHeight;
using kesmo::kDefaultSheetWidth;

TJGdata::TJGdata() { DataInit(); }

TJGdata::~TJGdata() { DataFree(); }

namespace {
// `count` empty names; names already there are emptied in place, which is much
// cheaper than assigning every one anew when a model is read again and again.
void ClearNames(std::vector<std::u16string>& names, std::size_t count) {
  // Resizing first also rebuilds the list after DataFree has emptied it, so the loop leaves
  // exactly `count` empty names in either case.
  names.resize(count);
  for (std::u16string& name : names) name.clear();
}
}  // namespace

// Makes the model reusable for another read, also after DataFree: the fixed-size tables get their
// full length back here, so code may index them without checking.
void TJGdata::DataInit() {
  S_Init();  // the flags and the remembered attributes start as the writer's reset
  w_IPNo = 0;
  w_Attr = 0;
  w_CrvNo = 0;
  w_CrvFl = false;
  w_DimFl = false;

  MojiCode = false;
  Jikukaku = 0.0;
  ZumenFile.clear();
  LGrpScale.fill(1.0);
  ZumenXsize = kDefaultSheetWidth;
  ZumenYsize = kDefaultSheetHeight;
  Mojisyu[0] = TJwwMojisyu{};
  for (std::size_t i = 1; i < Mojisyu.size(); ++i) Mojisyu[i] = TJwwMojisyu{3.0, 3.0, 0.0, 2};
  Zusun = false;
  AreaX1 = AreaY1 = AreaX2 = AreaY2 = 0.0;
  CurLGrp = 0;
  CurLay = 0;
  CurCol = 1;
  CurLtp = 1;
  CurWid = 0;
  CurMjs = 1;
  CurMjsW = 2.0;
  CurMjsH = 2.0;
  CurMjsD = 0.0;
  CurMjsC = 1;
  CurFont.clear();

  LGrpStat.assign(16, 0);
  ClearNames(LGrpName, 16);
  LayStat.assign(256, 0);
  ClearNames(LayName, 256);
  IPoints.assign(100, TJwwIndPoint{});
  IPointN = 0;
  WidF = false;

  EntSunLine = TJwwEntLine{};
  EntSunLine.att.Col = 1;
  EntSunLine.att.Ltp = 1;
  // With the other coordinates zero, the default line runs from (0,0) to (1,0), so it has a length
  // and a direction.
  EntSunLine.x2 = 1.0;

  // Count and array must be reset together: GrowByStorageRule resizes to 1000 when the count
  // becomes 1, and only an array emptied before gets fresh default entries from that. clear()
  // keeps the memory for the next read.
  EntN = 0;
  EntNo.clear();
  ForEachKind([this](auto store) {
    store.Count(*this) = 0;
    store.Array(*this).clear();
  });
  t_MemN = 0;
  t_Mem.clear();
  t_PLineN = 0;
  t_PLine.clear();
  aCol = 0;
  aSCol = 0;
  readSinceInit_ = false;
  sentSinceInit_ = false;
  order_ = kesmo::OrderStatus::Kept;
}

namespace {
template <class T>
void Release(std::vector<T>& v) {
  // clear() would keep the capacity; swapping with an empty temporary gives the memory back.
  std::vector<T>().swap(v);
}
}  // namespace

// Frees the arrays but leaves the counts as they were, so no index below a count may be read until
// DataInit has run. Adding still works: with EntN at 1500, the next SetEntNo makes it 1501 and
// resizes EntNo to 2000 entries, the first 1500 of them blank.
void TJGdata::DataFree() {
  Release(LGrpStat);
  Release(LGrpName);
  Release(LayStat);
  Release(LayName);
  Release(IPoints);
  Release(EntNo);
  ForEachKind([this](auto store) { Release(store.Array(*this)); });
  Release(t_Mem);
  Release(t_PLine);
}

// Appends at index EntN - 1. EntNo is longer than its used part (1000 entries after the first
// call), so loops must stop at EntN, not at size().
void TJGdata::SetEntNo(int32_t a_yn, int32_t a_no) {
  TJwwEntNo& e = GrowByStorageRule(EntNo, EntN);
  e.yn = a_yn;
  e.no = a_no;
}

void TJGdata::CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2) { a1 = a2; }

// Turns a list position into a colour number: 1..9 stay, 10 becomes 101 and 25 becomes 116. Zero
// or less means the current colour. There is no upper limit, and GetColorDisp answers 0 for
// results above 116.
int32_t TJGdata::GetColorItems(int32_t col) {
  if (col <= 0) return CurCol;
  if (col <= 9) return col;
  return col + 91;
}

// Positions map in three runs: 1..9 stay, 10..18 become 11..19, and from 19 on they become 31, 32
// and so on. Zero or less means the current line type.
int32_t TJGdata::GetLtypeItems(int32_t ltp) {
  if (ltp <= 0) return CurLtp;
  if (ltp <= 9) return ltp;
  if (ltp <= 18) return ltp + 1;
  return ltp + 12;
}

int32_t TJGdata::GetColorDisp(int32_t col) {
  struct Rgb {
    int32_t r, g, b;
  };
  // Colours 1..9, then 101..116.
  static constexpr std::array<Rgb, 9> kBasic{{{0, 192, 192},
                                              {0, 0, 0},
                                              {0, 192, 0},
                                              {192, 192, 0},
                                              {192, 0, 192},
                                              {0, 0, 255},
                                              {0, 128, 128},
                                              {255, 0, 128},
                                              {255, 128, 255}}};
  static constexpr std::array<Rgb, 16> kExtended{{{0, 0, 0},
                                                  {255, 0, 0},
                                                  {0, 255, 0},
                                                  {0, 0, 255},
                                                  {255, 255, 0},
                                                  {255, 0, 255},
                                                  {0, 255, 255},
                                                  {0, 0, 0},
                                                  {192, 0, 128},
                                                  {192, 128, 64},
                                                  {255, 128, 0},
                                                  {128, 192, 128},
                                                  {0, 128, 255},
                                                  {128, 64, 255},
                                                  {192, 192, 192},
                                                  {128, 128, 128}}};
  // The two ranges do not overlap, so at most one table is chosen; c stays null for a number in
  // neither.
  const Rgb* c = nullptr;
  if (col >= 1 && col <= 9) c = &kBasic[static_cast<std::size_t>(col - 1)];
  if (col >= 101 && col <= 116) c = &kExtended[static_cast<std::size_t>(col - 101)];
  if (c == nullptr) return 0;
  return MakeRGB(c->r, c->g, c->b);
}

void TJGdata::NormaliseTextType(int32_t& mjs, double& mw, double& mh, double& md, int32_t& col,
                                int32_t mode) {
  // Done before the early return, so that a list colour is mapped for valid types too.
  if (mode == 1) col = GetColorItems(col);
  if (mjs >= 0 && mjs <= 10) return;
  mjs = CurMjs;
  // For a current type of 1..10 the caller's sizes and colour stay. For 0 all four are replaced,
  // including the colour just mapped, and CurMjsC is taken unmapped.
  if (mjs == 0) {
    mw = CurMjsW;
    mh = CurMjsH;
    md = CurMjsD;
    col = CurMjsC;
  }
}
