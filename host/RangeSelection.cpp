/*
 * Picks the entities that a batch selection covers and returns their positions in the drawing's
 * entity list, in rising order. SelectEntities puts each entry through the tests on kind, kept
 * kinds and layer group, and then through Selector, which reduces a record to outline points and
 * tests them against the range. Range and points are compared in paper units, each divided by its
 * own layer group's scale, so that entities of differently scaled groups can be held against one
 * range.
 */
#include "host/RangeSelection.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>

#include <kesmo/exchange/EntityKinds.h>
#include <kesmo/exchange/JwwGaibu.h>
#include <kesmo/util/MyFunc.h>
#include "host/EntityRecord.h"
#include "host/PaperUnits.h"

namespace kesmo::host {

using kesmo::EntityKind;
using kesmo::KindCode;

namespace {

constexpr double kDegToRad = std::numbers::pi / 180;

struct Pt {
  double x = 0, y = 0;
};

// The points of an elliptic arc that bound it: its ends and, within its sweep,
// the points farthest out along x and y. Radius r along the tilt ka, flatness he
// across it, from start through sweep degrees counter-clockwise; the whole curve
// when full.
void ArcExtent(std::vector<Pt>& out, double cx, double cy, double r, double start, double sweep,
               double he, double ka, bool full) {
  const double ck = std::cos(ka * kDegToRad), sk = std::sin(ka * kDegToRad);
  const auto at = [&](double degrees) {
    // The point is first taken in the ellipse's own frame (u along the tilt, v across it), then
    // turned by ka and moved to the centre.
    const double t = degrees * kDegToRad, u = r * std::cos(t), v = r * he * std::sin(t);
    out.push_back({cx + u * ck - v * sk, cy + u * sk + v * ck});
  };
  if (!full) {
    at(start);
    at(start + sweep);
  }
  // The parameters where the derivative of x, and of y, along the tilted ellipse is zero; the
  // opposite extreme lies 180 degrees on. With no tilt, tx is 0 and ty is 90.
  const double tx = std::atan2(-he * sk, ck) / kDegToRad, ty = std::atan2(he * ck, sk) / kDegToRad;
  for (const double t : {tx, tx + 180, ty, ty + 180}) {
    // Degrees from start forward to t. fmod keeps the sign, so a negative rest is lifted by a
    // turn: start 350 and t 0 give -350, then 10, which lies within a sweep of 10 or more.
    double into = std::fmod(t - start, 360.0);
    if (into < 0) into += 360;
    if (full || into <= sweep) at(t);
  }
}

// An arc or ring solid's arc: da degrees from sa (backwards when negative); a
// whole turn for da 0 or a turn or more.
void SolidArcExtent(std::vector<Pt>& out, double cx, double cy, double r, double he, double ka,
                    double sa, double da) {
  const bool full = da == 0 || std::abs(da) >= 360;
  // A backward arc is passed as the same arc run forward: sa 90 with da -30 becomes start 60 and
  // sweep 30.
  ArcExtent(out, cx, cy, r, da < 0 ? sa + da : sa, std::abs(da), he, ka, full);
}

// Tests single entities against one range. It keeps a reference to the drawing, which must outlive
// it, and needs a range with x1 <= x2 and y1 <= y2, as RangeOf gives. Inside reuses points_ as its
// working list, so one Selector must not be shared between threads.
class Selector {
 public:
  Selector(const TJGdata& d, const SelectionRange& r) : d_(d) {
    // The range is read as drawing units of the current layer group and converted once here.
    const double s = PaperScale(d, d.CurLGrp);
    range_ = {r.x1 / s, r.y1 / s, r.x2 / s, r.y2 / s};
  }

  bool Inside(const TJwwEntNo& e) {
    bool inside = false;
    VisitEntity(d_, e, [&](auto, const auto& record) {
      points_.clear();
      Outline(record);
      // The test for empty is needed because all_of is true for an empty list, which would select
      // a record that gave no points.
      inside = !points_.empty() &&
               std::all_of(points_.begin(), points_.end(), [&](const Pt& p) { return Holds(p); });
    });
    return inside;
  }

  // A line that meets the range: a part of it lies inside or on its edge.
  bool LineMeets(const TJwwEntNo& e) const {
    // Kinds other than lines never meet the range here. The index is checked against both the
    // count and the array's size, because it is used directly below.
    if (e.yn != KindCode(EntityKind::Line) || e.no < 0 || e.no >= d_.EntLineN ||
        static_cast<std::size_t>(e.no) >= d_.EntLine.size())
      return false;
    const TJwwEntLine& l = d_.EntLine[static_cast<std::size_t>(e.no)];
    const double s = PaperScale(d_, l.att.LGrp);
    const Pt a{l.x1 / s, l.y1 / s}, b{l.x2 / s, l.y2 / s};
    // A NaN would fail the comparisons in clip and leave t0 <= t1, so the line would pass as
    // meeting the range.
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
      return false;
    // The segment a + t (b - a), t in [0, 1], clipped by each side in turn.
    double t0 = 0, t1 = 1;
    // p is the movement towards a side over the whole segment and q the room left at a. A negative
    // p enters and raises t0, a positive one leaves and lowers t1, and 0 runs parallel. For x from
    // -5 to 15 and a range of 0 to 10, t0 becomes 0.25 and t1 0.75.
    const auto clip = [&](double p, double q) {
      if (p == 0) return q >= 0;
      const double t = q / p;
      if (p < 0) t0 = std::max(t0, t);
      if (p > 0) t1 = std::min(t1, t);
      return t0 <= t1;
    };
    const double dx = b.x - a.x, dy = b.y - a.y;
    return clip(-dx, a.x - range_.x1) && clip(dx, range_.x2 - a.x) && clip(-dy, a.y - range_.y1) &&
           clip(dy, range_.y2 - a.y);
  }

 private:
  bool Holds(const Pt& p) const {
    // Points on the edge count as inside; a NaN coordinate fails.
    return range_.x1 <= p.x && p.x <= range_.x2 && range_.y1 <= p.y && p.y <= range_.y2;
  }

  // Points given in drawing units of layer group lgrp, added on the sheet.
  void Add(int32_t lgrp, std::initializer_list<Pt> points) {
    const double s = PaperScale(d_, lgrp);
    for (const Pt& p : points) points_.push_back({p.x / s, p.y / s});
  }
  void AddAll(int32_t lgrp, std::vector<Pt> points) {
    const double s = PaperScale(d_, lgrp);
    for (const Pt& p : points) points_.push_back({p.x / s, p.y / s});
  }

  // The corners of a text's box: its start point, then its length along its
  // direction and its height across it, in paper millimetres.
  void AddTextBox(const TJwwEntText& t) {
    // Only the start point is divided by the scale; length and height are added to it unscaled.
    const double s = PaperScale(d_, t.att.LGrp);
    const double norm = std::hypot(t.x2, t.y2);
    // The direction is brought to length 1 so that only its angle matters; a zero vector is taken
    // as pointing along +x.
    const Pt along = norm > 0 ? Pt{t.x2 / norm, t.y2 / norm} : Pt{1, 0};
    const Pt up{-along.y, along.x};
    const double length = TextLengthEstimate(t.st, t.mw, t.md), height = t.mh;
    const Pt o{t.x1 / s, t.y1 / s};
    points_.push_back(o);
    points_.push_back({o.x + along.x * length, o.y + along.y * length});
    points_.push_back({o.x + up.x * height, o.y + up.y * height});
    points_.push_back(
        {o.x + along.x * length + up.x * height, o.y + along.y * length + up.y * height});
  }

  template <class Record>
  void Outline(const Record& r) {
    if constexpr (std::is_same_v<Record, TJwwEntLine>) {
      Add(r.att.LGrp, {{r.x1, r.y1}, {r.x2, r.y2}});
    } else if constexpr (std::is_same_v<Record, TJwwEntCircle>) {
      const double cr = std::abs(r.cr);
      // Two opposite corners of the bounding square are enough, since the range's sides run along
      // the axes.
      Add(r.att.LGrp, {{r.cx - cr, r.cy - cr}, {r.cx + cr, r.cy + cr}});
    } else if constexpr (std::is_same_v<Record, TJwwEntArc>) {
      // Brings the sweep above 0 and up to 360: from 270 to 90 gives -180, then 180. Equal angles
      // give a whole turn.
      double sweep = std::fmod(r.ea - r.sa, 360.0);
      if (sweep <= 0) sweep += 360;
      std::vector<Pt> points;
      ArcExtent(points, r.cx, r.cy, r.cr, r.sa, sweep, r.he, r.ka, false);
      AddAll(r.att.LGrp, std::move(points));
    } else if constexpr (std::is_same_v<Record, TJwwEntText>) {
      AddTextBox(r);
    } else if constexpr (std::is_same_v<Record, TJwwEntPnt> ||
                         std::is_same_v<Record, TJwwEntMark> ||
                         std::is_same_v<Record, TJwwEntBlk>) {
      Add(r.att.LGrp, {{r.px, r.py}});
    } else if constexpr (std::is_same_v<Record, TJwwEntDim>) {
      // The line and the text are each converted by their own layer group, and both must lie
      // inside for the dimension to be selected.
      Add(r.lin.att.LGrp, {{r.lin.x1, r.lin.y1}, {r.lin.x2, r.lin.y2}});
      AddTextBox(r.txt);
    } else if constexpr (std::is_same_v<Record, TJwwEntSld2>) {
      Add(r.att.LGrp, {{r.x1, r.y1}, {r.x2, r.y2}});
    } else if constexpr (std::is_same_v<Record, TJwwEntSld3>) {
      Add(r.att.LGrp, {{r.x1, r.y1}, {r.x2, r.y2}, {r.x3, r.y3}});
    } else if constexpr (std::is_same_v<Record, TJwwEntSld4>) {
      Add(r.att.LGrp, {{r.x1, r.y1}, {r.x2, r.y2}, {r.x3, r.y3}, {r.x4, r.y4}});
    } else if constexpr (std::is_same_v<Record, TJwwEntSldC>) {
      std::vector<Pt> points;
      SolidArcExtent(points, r.cx, r.cy, r.cr, r.he, r.ka, r.sa, r.da);
      // A partial arc's centre is a corner of the sector and must lie inside too; for a whole
      // turn, or when fl is 100, only the arc's points count.
      const bool sector = !(r.da == 0 || std::abs(r.da) >= 360) && r.fl != 100;
      if (sector) points.push_back({r.cx, r.cy});
      AddAll(r.att.LGrp, std::move(points));
    } else if constexpr (std::is_same_v<Record, TJwwEntSldD>) {
      std::vector<Pt> points;
      SolidArcExtent(points, r.cx, r.cy, r.cr, r.he, r.ka, r.sa, r.da);
      // The inner arc is added as well, because the ends of a partial ring's inner edge can reach
      // beyond the outer arc's bounds.
      SolidArcExtent(points, r.cx, r.cy, r.ri, r.he, r.ka, r.sa, r.da);
      AddAll(r.att.LGrp, std::move(points));
    }
  }

  const TJGdata& d_;
  SelectionRange range_;
  std::vector<Pt> points_;
};

// The layer group of an entity, and whether it is a kind that #ht keeps.
struct Traits {
  int32_t lgrp = 0;
  bool kept = false;
};

// Reads both traits in one visit. The kind is known at compile time, so CrvNo is looked up on line
// records only.
Traits TraitsOf(const TJGdata& d, const TJwwEntNo& e, const BatchKeep& keep) {
  Traits t;
  VisitEntity(d, e, [&](auto store, const auto& record) {
    constexpr EntityKind kind = decltype(store)::kind;
    t.lgrp = record.att.LGrp;
    if constexpr (kind == EntityKind::Line) t.kept = keep.curves && record.CrvNo > 0;
    if constexpr (kind == EntityKind::Block) t.kept = keep.blocks;
    if constexpr (kind == EntityKind::Dimension) t.kept = keep.dimensions;
    // Every kind coded from Solid2 upwards is treated as a solid, so a new kind with a higher code
    // would fall under keep.solids as well.
    if constexpr (KindCode(kind) >= KindCode(EntityKind::Solid2)) t.kept = keep.solids;
  });
  return t;
}

}  // namespace

SelectionRange RangeOf(double ax, double ay, double bx, double by) {
  // The corners may come in any order: (10, 2) and (3, 8) give 3, 2, 10, 8.
  return {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
}

bool SelectsByRange(BatchSelection s) {
  return s == BatchSelection::Inside || s == BatchSelection::InsideCrossing ||
         s == BatchSelection::TextsOnly;
}

bool ErasesSelection(BatchSelection s) { return SelectsByRange(s); }

std::vector<std::size_t> SelectEntities(const TJGdata& d, const BatchFile& batch,
                                        const std::optional<SelectionRange>& range) {
  std::vector<std::size_t> selected;
  if (!SelectsByRange(batch.selection) && batch.selection != BatchSelection::Readable)
    return selected;
  // Without a range there is no test of position, and the default range given to the Selector is
  // then not consulted.
  const bool byRange = range && SelectsByRange(batch.selection);
  Selector selector(d, range.value_or(SelectionRange{}));
  // A negative count is taken as 0 before the cast, and the list's own size limits one that is too
  // large.
  const auto listed =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(d.EntN, 0)), d.EntNo.size());
  for (std::size_t p = 0; p < listed; ++p) {
    const TJwwEntNo& e = d.EntNo[p];
    if (batch.selection == BatchSelection::TextsOnly && e.yn != KindCode(EntityKind::Text))
      continue;
    const Traits t = TraitsOf(d, e, batch.keep);
    // Kept kinds drop out before the range is looked at, so they stay unselected even when they
    // lie wholly inside.
    if (t.kept) continue;
    if (batch.groupScope == BatchGroupScope::CurrentGroup && t.lgrp != d.CurLGrp) continue;
    // Crossing is tried only after Inside has failed, and lets in lines alone; an arc that is
    // partly inside stays out.
    if (byRange && !selector.Inside(e) &&
        !(batch.selection == BatchSelection::InsideCrossing && selector.LineMeets(e)))
      continue;
    // The position in EntNo is stored, not the record's index within its own kind.
    selected.push_back(p);
  }
  return selected;
}

}  // namespace kesmo::host
