/*
 * Converts entity records in place between drawing units and paper millimetres. The Scale
 * overloads say which fields of each kind are coordinates or lengths, ScaleAll runs them over the
 * stored records, and the two directions differ only in the function passed in. PaperUnitsScope
 * copies the entity arrays before it divides and moves the copies back at its end, so whatever the
 * arrays hold by then is replaced.
 */
#include "host/PaperUnits.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "exchange/EntityStore.h"

namespace kesmo::host {

namespace {

// One record's coordinates and lengths converted: f(value, group) gives a value
// of the record's layer group in the other units.
template <class F, class... Value>
void Each(F f, const TJwwEntAttr& att, Value&... v) {
  ((v = f(v, att.LGrp)), ...);
}
template <class F>
void Scale(TJwwEntLine& r, F f) {
  Each(f, r.att, r.x1, r.y1, r.x2, r.y2);
}
template <class F>
void Scale(TJwwEntCircle& r, F f) {
  Each(f, r.att, r.cx, r.cy, r.cr);
}
template <class F>
void Scale(TJwwEntArc& r, F f) {
  Each(f, r.att, r.cx, r.cy, r.cr);
}
template <class F>
void Scale(TJwwEntText& r, F f) {
  Each(f, r.att, r.x1, r.y1);
}
template <class F>
void Scale(TJwwEntPnt& r, F f) {
  Each(f, r.att, r.px, r.py);
}
template <class F>
void Scale(TJwwEntMark& r, F f) {
  Each(f, r.att, r.px, r.py);
}
// Its line and its value text, each by its own layer group, as the picture draws them.
template <class F>
void Scale(TJwwEntDim& r, F f) {
  Scale(r.lin, f);
  Scale(r.txt, f);
}
template <class F>
void Scale(TJwwEntBlk& r, F f) {
  Each(f, r.att, r.px, r.py);
}
template <class F>
void Scale(TJwwEntSld2& r, F f) {
  Each(f, r.att, r.x1, r.y1, r.x2, r.y2);
}
template <class F>
void Scale(TJwwEntSld3& r, F f) {
  Each(f, r.att, r.x1, r.y1, r.x2, r.y2, r.x3, r.y3);
}
template <class F>
void Scale(TJwwEntSld4& r, F f) {
  Each(f, r.att, r.x1, r.y1, r.x2, r.y2, r.x3, r.y3, r.x4, r.y4);
}
template <class F>
void Scale(TJwwEntSldC& r, F f) {
  Each(f, r.att, r.cx, r.cy, r.cr);
}
template <class F>
void Scale(TJwwEntSldD& r, F f) {
  // Both radii must be converted together, or the ring's width would change.
  Each(f, r.att, r.cx, r.cy, r.cr, r.ri);
}

// Every stored entity of model (up to its kind's count) scaled by f.
template <class F>
void ScaleAll(TJGdata& model, F f) {
  kesmo::ForEachKind([&](auto store) {
    using Store = decltype(store);
    auto& array = Store::Array(model);
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge
    // number, and the array's own size caps a count that is too large.
    const auto n =
        std::min(array.size(), static_cast<std::size_t>(std::max(Store::Count(model), 0)));
    for (std::size_t i = 0; i < n; ++i) Scale(array[i], f);
  });
}

template <class>
struct RecordArrays;
template <class... Store>
struct RecordArrays<std::tuple<Store...>> {
  using type = std::tuple<std::vector<typename Store::Record>...>;
};

template <class Store>
constexpr std::size_t IndexOf() {
  // Kind codes start at 1 and tuple positions at 0. This holds only while EntityKindStores lists
  // its stores in the order of their codes.
  return static_cast<std::size_t>(kesmo::KindCode(Store::kind) - 1);
}

}  // namespace

struct PaperUnitsScope::Saved {
  RecordArrays<kesmo::EntityKindStores>::type arrays;
};

double PaperScale(const TJGdata& drawing, int32_t group) {
  // A group outside the range takes the nearest entry: 20 reads group 15, -3 reads group 0.
  const double s = drawing.LGrpScale[static_cast<std::size_t>(std::clamp(group, 0, 15))];
  // The result is positive and finite, which the division in PaperUnitsScope relies on.
  return (std::isfinite(s) && s > 0) ? s : 1.0;
}

void PaperToDrawingUnits(TJGdata& model, const TJGdata& drawing) {
  // The scales come from drawing, not from model. With a scale of 100, a paper value of 10 becomes
  // 1000.
  ScaleAll(model, [&](double v, int32_t group) { return v * PaperScale(drawing, group); });
  model.Zusun = false;
}

PaperUnitsScope::PaperUnitsScope(TJGdata& model) : model_(model), saved_(new Saved) {
  kesmo::ForEachKind([&](auto store) {
    using Store = decltype(store);
    // The copy must come before the scaling. Multiplying back afterwards could leave rounding
    // differences, whereas the copies restore the exact values.
    std::get<IndexOf<Store>()>(saved_->arrays) = Store::Array(model_);
  });
  ScaleAll(model_, [&](double v, int32_t group) { return v / PaperScale(model_, group); });
}

PaperUnitsScope::~PaperUnitsScope() {
  kesmo::ForEachKind([&](auto store) {
    using Store = decltype(store);
    Store::Array(model_) = std::move(std::get<IndexOf<Store>()>(saved_->arrays));
  });
}

}  // namespace kesmo::host
