/*
 * Walks two models in a fixed order and stops at the first mismatch: public fields and arrays come
 * first, then the private state reached through TJGdataTestAccess. Members that need a loop have a
 * helper of their own, and macros local to FirstDifference turn a member's name into both its
 * comparison and the text returned. Numbers are compared with no tolerance, so two readers must
 * arrive at the same value and not merely at a close one.
 */
#pragma once
// Compares two exchange models field by field: every public field, the entity
// arrays up to their counts and their lengths, and the reader's private state.
// Gives the name of the first field that differs, or an empty text.
#include <string>
#include <vector>

#include <kesmo/exchange/JwwGaibu.h>
#include "tests/common/TJGdataTestAccess.h"

namespace model_compare {

template <class T>
bool SameEntities(int32_t countA, const std::vector<T>& a, int32_t countB,
                  const std::vector<T>& b) {
  if (countA != countB || a.size() != b.size()) return false;
  // A negative count, or one beyond the vector, makes the models differ even when both sides agree
  // on it, so a broken count is reported and never used as a loop bound.
  if (countA < 0 || static_cast<std::size_t>(countA) > a.size()) return false;
  // Elements past the count are ignored: with a count of 2 and a length of 8 only the first two
  // are compared, though both lengths must be 8.
  for (std::size_t k = 0; k < static_cast<std::size_t>(countA); ++k) {
    if (!(a[k] == b[k])) return false;
  }
  return true;
}

inline bool SameMojisyu(const TJGdata& a, const TJGdata& b) {
  for (std::size_t k = 0; k < a.Mojisyu.size(); ++k) {
    const TJwwMojisyu &x = a.Mojisyu[k], &y = b.Mojisyu[k];
    if (x.W != y.W || x.H != y.H || x.D != y.D || x.C != y.C) return false;
  }
  return true;
}

// Compares the whole vector, slots beyond IPointN included; the count itself is a separate check
// in FirstDifference.
inline bool SamePoints(const TJGdata& a, const TJGdata& b) {
  if (a.IPoints.size() != b.IPoints.size()) return false;
  for (std::size_t k = 0; k < a.IPoints.size(); ++k) {
    const TJwwIndPoint &x = a.IPoints[k], &y = b.IPoints[k];
    if (x.flg != y.flg || x.x != y.x || x.y != y.y || x.sta != y.sta) return false;
  }
  return true;
}

// Order matters here: the same entries in another order make the lists differ.
inline bool SameEntityList(const TJGdata& a, const TJGdata& b) {
  if (a.EntN != b.EntN || a.EntNo.size() != b.EntNo.size()) return false;
  if (a.EntN < 0 || static_cast<std::size_t>(a.EntN) > a.EntNo.size()) return false;
  for (std::size_t k = 0; k < static_cast<std::size_t>(a.EntN); ++k) {
    if (a.EntNo[k].yn != b.EntNo[k].yn || a.EntNo[k].no != b.EntNo[k].no) return false;
  }
  return true;
}

// The parameters are not const because the accessors of TJGdataTestAccess take a plain reference;
// nothing is written to either model.
inline std::string FirstDifference(TJGdata& a, TJGdata& b) {
  using A = kesmo::TJGdataTestAccess;
// The return leaves FirstDifference itself, so the order of the checks below decides which name is
// given when several fields differ.
#define KESMO_CHECK(name, same) \
  if (!(same)) return name;
#define KESMO_FIELD(f) KESMO_CHECK(#f, a.f == b.f)
#define KESMO_STATE(f) KESMO_CHECK("w_" #f, A::f(a) == A::f(b))
// Pastes N to the name to find the count: EntLine compares EntLineN and EntLine of both models.
#define KESMO_ARRAY(f) KESMO_CHECK(#f, SameEntities(a.f##N, a.f, b.f##N, b.f))
  KESMO_FIELD(MojiCode)
  KESMO_FIELD(Jikukaku)
  KESMO_FIELD(ZumenFile)
  KESMO_FIELD(LGrpScale)
  KESMO_FIELD(ZumenXsize)
  KESMO_FIELD(ZumenYsize)
  KESMO_CHECK("Mojisyu", SameMojisyu(a, b))
  KESMO_FIELD(RGB)
  KESMO_FIELD(Zusun)
  KESMO_FIELD(AreaX1)
  KESMO_FIELD(AreaY1)
  KESMO_FIELD(AreaX2)
  KESMO_FIELD(AreaY2)
  KESMO_FIELD(CurLGrp)
  KESMO_FIELD(CurLay)
  KESMO_FIELD(CurCol)
  KESMO_FIELD(CurLtp)
  KESMO_FIELD(CurWid)
  KESMO_FIELD(CurMjs)
  KESMO_FIELD(CurMjsW)
  KESMO_FIELD(CurMjsH)
  KESMO_FIELD(CurMjsD)
  KESMO_FIELD(CurMjsC)
  KESMO_FIELD(CurFont)
  KESMO_CHECK("IPoints", SamePoints(a, b))
  KESMO_FIELD(IPointN)
  KESMO_FIELD(WidF)
  KESMO_FIELD(LGrpStat)
  KESMO_FIELD(LGrpName)
  KESMO_FIELD(LayStat)
  KESMO_FIELD(LayName)
  KESMO_CHECK("EntNo", SameEntityList(a, b))
  KESMO_ARRAY(EntLine)
  KESMO_FIELD(EntSunLine)
  KESMO_ARRAY(EntCirc)
  KESMO_ARRAY(EntArc)
  KESMO_ARRAY(EntText)
  KESMO_ARRAY(EntPnt)
  KESMO_ARRAY(EntMark)
  KESMO_ARRAY(EntDim)
  KESMO_ARRAY(EntBlk)
  KESMO_ARRAY(EntSld2)
  KESMO_ARRAY(EntSld3)
  KESMO_ARRAY(EntSld4)
  KESMO_ARRAY(EntSldC)
  KESMO_ARRAY(EntSldE)
  KESMO_ARRAY(EntSldO)
  KESMO_ARRAY(EntSldG)
  KESMO_FIELD(t_MemN)
  KESMO_FIELD(t_PLineN)
  KESMO_STATE(FlgLGrp)
  KESMO_STATE(FlgLay)
  KESMO_STATE(FlgCol)
  KESMO_STATE(FlgLtp)
  KESMO_STATE(FlgWid)
  KESMO_STATE(FlgMjs)
  KESMO_STATE(IPNo)
  KESMO_STATE(LGrp)
  KESMO_STATE(Lay)
  KESMO_STATE(Col)
  KESMO_STATE(Ltp)
  KESMO_STATE(Wid)
  KESMO_STATE(Mjs)
  KESMO_STATE(MjsW)
  KESMO_STATE(MjsH)
  KESMO_STATE(MjsD)
  KESMO_STATE(MjsC)
  KESMO_STATE(Mbs)
  KESMO_STATE(Font)
  KESMO_STATE(Attr)
  KESMO_STATE(CrvNo)
  KESMO_STATE(CrvFl)
  KESMO_STATE(DimFl)
  KESMO_STATE(PtCol)
  KESMO_STATE(SlCol)
#undef KESMO_ARRAY
#undef KESMO_STATE
#undef KESMO_FIELD
#undef KESMO_CHECK
  return {};
}

}  // namespace model_compare
