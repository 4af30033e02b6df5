#include "host/Scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include <kesmo/exchange/EntityKinds.h>
#include <kesmo/exchange/JwwGaibu.h>
#include <kesmo/util/MyFunc.h>
#include "exchange/AttributeRules.h"
#include "host/MarkerShapes.h"
#include "host/PaperUnits.h"

namespace kesmo::host {

namespace attribute_rules = kesmo::attribute_rules;
using kesmo::EntityKind;
using kesmo::kDefaultSheetHeight;
using kesmo::kDefaultSheetWidth;
using kesmo::KindOfCode;

namespace {

constexpr double kDegToRad = std::numbers::pi / 180;
constexpr int kArcSegmentsPerTurn = 96;
// A block's mark and name, in paper millimetres whatever the scale.
constexpr double kBlockMark = 2.0;
constexpr double kBlockNameHeight = 2.5;
// The drawing's own entities that the host left, and those it erased that the
// command did not send back (packed red + green * 256 + blue * 65536; line type 2
// is dashed).
constexpr int32_t kUntouchedColour = 0xA0A0A0;
constexpr int32_t kErasedColour = 0x0000FF;
constexpr int32_t kErasedLineType = 2;

bool Finite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// A value that can go into the picture: finite and within the paper's reach.
bool Drawable(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(),
                     [](double v) { return std::isfinite(v) && std::abs(v) <= kMaxPaperExtent; });
}

class SceneBuilder {
 public:
  SceneBuilder(TJGdata& drawing, TJGdata& commands) : drawing_(drawing), commands_(commands) {}

  Scene Build(const SceneLeftOver* leftOver) {
    // A sheet size that is no usable size leaves the A0 sheet.
    const bool usable = Drawable({drawing_.ZumenXsize, drawing_.ZumenYsize}) &&
                        drawing_.ZumenXsize > 0 && drawing_.ZumenYsize > 0;
    scene_.sheetWidth = usable ? drawing_.ZumenXsize : kDefaultSheetWidth;
    scene_.sheetHeight = usable ? drawing_.ZumenYsize : kDefaultSheetHeight;
    AddIndicatedPoints();
    if (leftOver != nullptr && leftOver->drawing != nullptr)
      AddListed(*leftOver->drawing, leftOver->untouched, SceneState::Untouched);
    if (leftOver != nullptr && leftOver->handed != nullptr)
      AddListed(*leftOver->handed, leftOver->erased, SceneState::Erased);
    const auto returned = static_cast<std::size_t>(std::max(commands_.EntN, 0));
    for (std::size_t p = 0; p < returned && p < commands_.EntNo.size(); ++p)
      AddEntity(commands_, commands_.EntNo[p], SceneState::Returned);
    return std::move(scene_);
  }

 private:
  void AddListed(const TJGdata& source, const std::vector<std::size_t>& positions,
                 SceneState state) {
    for (const std::size_t p : positions)
      if (p < source.EntNo.size()) AddEntity(source, source.EntNo[p], state);
  }

  void AddEntity(const TJGdata& source, const TJwwEntNo e, SceneState state) {
    if (entities_++ >= kMaxDrawnEntities) {
      ++scene_.overLimit;
      return;
    }
    state_ = state;
    const auto k = static_cast<std::size_t>(e.no);
    const std::optional<EntityKind> kind = KindOfCode(e.yn);
    if (!kind) {
      ++scene_.undrawable;
      return;
    }
    // An entity is drawn whole or not at all.
    const std::size_t shapes = scene_.shapes.size(), texts = scene_.texts.size();
    bool drawn = true;
    switch (*kind) {
      case EntityKind::Line:
        drawn = AddLine(source.EntLine[k]);
        break;
      case EntityKind::Circle:
        drawn = AddCircle(source.EntCirc[k]);
        break;
      case EntityKind::Arc:
        drawn = AddArc(source.EntArc[k]);
        break;
      case EntityKind::Text:
        drawn = AddText(source.EntText[k], false);
        break;
      case EntityKind::Point:
        drawn = AddPoint(source.EntPnt[k]);
        break;
      case EntityKind::Marker:
        drawn = AddMarker(source.EntMark[k]);
        break;
      case EntityKind::Dimension:
        drawn = AddLine(source.EntDim[k].lin) && AddText(source.EntDim[k].txt, true);
        break;
      case EntityKind::Solid2:
        drawn = AddSolid2(source.EntSld2[k]);
        break;
      case EntityKind::Solid3:
        drawn = AddSolid3(source.EntSld3[k]);
        break;
      case EntityKind::Solid4:
        drawn = AddSolid4(source.EntSld4[k]);
        break;
      case EntityKind::Block:
        drawn = AddBlock(source.EntBlk[k]);
        break;
      case EntityKind::SolidC:
        drawn = AddArcSolid(source.EntSldC[k]);
        break;
      case EntityKind::SolidE:
        drawn = AddArcSolid(source.EntSldE[k]);
        break;
      case EntityKind::SolidO:
        drawn = AddRingSolid(source.EntSldO[k]);
        break;
      case EntityKind::SolidG:
        drawn = AddRingSolid(source.EntSldG[k]);
        break;
    }
    if (!drawn) {
      scene_.shapes.resize(shapes);
      scene_.texts.resize(texts);
      ++scene_.undrawable;
    }
  }

  void AddIndicatedPoints() {
    const double s = PaperScale(drawing_, drawing_.CurLGrp);
    for (int32_t n = 1; n <= 4; ++n) {
      const TJwwIndPoint& p = drawing_.IPoints[static_cast<std::size_t>(n)];
      if (p.flg && Drawable({p.x / s, p.y / s}))
        scene_.indicated.push_back({n, {p.x / s, p.y / s}});
    }
  }

  SceneShape Shaped(ShapeRole role, const TJwwEntAttr& att) {
    SceneShape shape;
    shape.role = role;
    shape.rgb = commands_.GetColorDisp(att.Col);
    shape.lineType = att.Ltp;
    shape.lineWidth = att.Wid;
    return shape;
  }

  bool Push(SceneShape shape) {
    if (shape.points.empty()) return false;
    for (const ScenePoint& p : shape.points)
      if (!Drawable({p.x, p.y})) return false;
    shape.state = state_;
    if (state_ != SceneState::Returned) shape.rgb = StateColour();
    // An erased solid is outlined, so that what lies under it shows.
    if (state_ == SceneState::Erased) {
      shape.lineType = kErasedLineType;
      shape.filled = false;
    }
    scene_.shapes.push_back(std::move(shape));
    return true;
  }

  void PushText(SceneText text) {
    text.state = state_;
    if (state_ != SceneState::Returned) text.rgb = StateColour();
    scene_.texts.push_back(std::move(text));
  }

  int32_t StateColour() const {
    return state_ == SceneState::Erased ? kErasedColour : kUntouchedColour;
  }

  bool AddLine(const TJwwEntLine& l) {
    const double s = PaperScale(drawing_, l.att.LGrp);
    SceneShape shape = Shaped(ShapeRole::Line, l.att);
    shape.points = {{l.x1 / s, l.y1 / s}, {l.x2 / s, l.y2 / s}};
    return Push(std::move(shape));
  }

  // An elliptic arc: radius r along the tilt ka, flatness he across it, from sa to ea
  // counter-clockwise; a full turn when closed. No points when angles so far apart
  // that their difference is no number.
  std::vector<ScenePoint> ArcPoints(double cx, double cy, double r, double sa, double ea, double he,
                                    double ka, bool closed) {
    double sweep = closed ? 360.0 : std::fmod(ea - sa, 360.0);
    if (!std::isfinite(sweep)) return {};
    if (!closed && sweep <= 0) sweep += 360.0;
    const int segments =
        std::max(4, static_cast<int>(std::ceil(kArcSegmentsPerTurn * sweep / 360.0)));
    const double ck = std::cos(ka * kDegToRad), sk = std::sin(ka * kDegToRad);
    std::vector<ScenePoint> points;
    for (int i = 0; i < (closed ? segments : segments + 1); ++i) {
      const double t = (sa + sweep * i / segments) * kDegToRad;
      const double u = r * std::cos(t), v = r * he * std::sin(t);
      points.push_back({cx + u * ck - v * sk, cy + u * sk + v * ck});
    }
    return points;
  }

  bool AddCircle(const TJwwEntCircle& c) {
    if (!Finite({c.cx, c.cy, c.cr}) || c.cr <= 0) return false;
    const double s = PaperScale(drawing_, c.att.LGrp);
    SceneShape shape = Shaped(ShapeRole::Circle, c.att);
    shape.points = ArcPoints(c.cx / s, c.cy / s, c.cr / s, 0, 360, 1, 0, true);
    shape.closed = true;
    return Push(std::move(shape));
  }

  bool AddArc(const TJwwEntArc& a) {
    if (!Finite({a.cx, a.cy, a.cr, a.sa, a.ea, a.he, a.ka}) || a.cr <= 0) return false;
    const double s = PaperScale(drawing_, a.att.LGrp);
    SceneShape shape = Shaped(ShapeRole::Arc, a.att);
    shape.points = ArcPoints(a.cx / s, a.cy / s, a.cr / s, a.sa, a.ea, a.he, a.ka, false);
    return Push(std::move(shape));
  }

  bool AddPoint(const TJwwEntPnt& p) {
    const double s = PaperScale(drawing_, p.att.LGrp);
    SceneShape shape = Shaped(ShapeRole::Point, p.att);
    shape.points = {{p.px / s, p.py / s}};
    return Push(std::move(shape));
  }

  // Markers keep their paper size whatever the scale: only their place is scaled.
  bool AddMarker(const TJwwEntMark& m) {
    if (!Finite({m.bai, m.ang})) return false;
    const double s = PaperScale(drawing_, m.att.LGrp);
    const double c = std::cos(m.ang * kDegToRad), sn = std::sin(m.ang * kDegToRad);
    for (const MarkerPart& part : MarkerShape(m.cod)) {
      SceneShape shape = Shaped(ShapeRole::Marker, m.att);
      shape.markerCode = m.cod;
      shape.closed = part.closed;
      shape.filled = part.filled;
      shape.lineType = 1;
      for (const ScenePoint& p : part.points) {
        const double x = p.x * m.bai, y = p.y * m.bai;
        shape.points.push_back({m.px / s + x * c - y * sn, m.py / s + x * sn + y * c});
      }
      if (!Push(std::move(shape))) return false;
    }
    return true;
  }

  template <class Solid>
  bool AddSolid(const Solid& solid, std::vector<ScenePoint> points) {
    const double s = PaperScale(drawing_, solid.att.LGrp);
    SceneShape shape = Shaped(ShapeRole::Solid, solid.att);
    // The solid line colour carries the solid's own colour, packed like a display colour.
    if (solid.att.Col == attribute_rules::kSolidLineColour) shape.rgb = solid.Color;
    for (ScenePoint& p : points) p = {p.x / s, p.y / s};
    shape.points = std::move(points);
    shape.closed = shape.filled = true;
    return Push(std::move(shape));
  }
  bool AddSolid2(const TJwwEntSld2& d) { return AddSolid(d, {{d.x1, d.y1}, {d.x2, d.y2}}); }
  bool AddSolid3(const TJwwEntSld3& d) {
    return AddSolid(d, {{d.x1, d.y1}, {d.x2, d.y2}, {d.x3, d.y3}});
  }
  bool AddSolid4(const TJwwEntSld4& d) {
    return AddSolid(d, {{d.x1, d.y1}, {d.x2, d.y2}, {d.x3, d.y3}, {d.x4, d.y4}});
  }

  // An arc solid: the elliptic arc from sa through da degrees, filled to the centre
  // (a sector), or with code 100 to its chord (a segment); a full turn for da of 0
  // or of a whole turn or more.
  bool AddArcSolid(const TJwwEntSldC& a) {
    if (!Finite({a.cx, a.cy, a.cr, a.he, a.ka, a.sa, a.da}) || a.cr <= 0 || a.he == 0) return false;
    const bool full = a.da == 0 || std::abs(a.da) >= 360;
    const double start = a.da < 0 ? a.sa + a.da : a.sa, sweep = full ? 360 : std::abs(a.da);
    std::vector<ScenePoint> points =
        ArcPoints(a.cx, a.cy, a.cr, start, start + sweep, a.he, a.ka, full);
    if (!full && a.fl != 100) points.push_back({a.cx, a.cy});
    return AddSolid(a, std::move(points));
  }

  // A ring solid: the band between the radii ri and cr over the same arc, as one
  // outline (outer arc, then the inner one backwards).
  bool AddRingSolid(const TJwwEntSldD& r) {
    if (!Finite({r.cx, r.cy, r.cr, r.he, r.ka, r.sa, r.da, r.ri}) || r.ri <= 0 || r.ri >= r.cr ||
        r.he == 0)
      return false;
    const bool full = r.da == 0 || std::abs(r.da) >= 360;
    const double start = r.da < 0 ? r.sa + r.da : r.sa, sweep = full ? 360 : std::abs(r.da);
    std::vector<ScenePoint> points =
        ArcPoints(r.cx, r.cy, r.cr, start, start + sweep, r.he, r.ka, false);
    const std::vector<ScenePoint> inner =
        ArcPoints(r.cx, r.cy, r.ri, start, start + sweep, r.he, r.ka, false);
    points.insert(points.end(), inner.rbegin(), inner.rend());
    return AddSolid(r, std::move(points));
  }

  // A block reference: a square mark at its point and its name beside it, both at
  // a fixed paper size.
  bool AddBlock(const TJwwEntBlk& b) {
    const double s = PaperScale(drawing_, b.att.LGrp);
    const ScenePoint at{b.px / s, b.py / s};
    if (!Finite({at.x, at.y})) return false;
    SceneShape mark = Shaped(ShapeRole::Block, b.att);
    const double h = kBlockMark / 2;
    mark.points = {
        {at.x - h, at.y - h}, {at.x + h, at.y - h}, {at.x + h, at.y + h}, {at.x - h, at.y + h}};
    mark.closed = true;
    mark.lineType = 1;
    if (!Push(std::move(mark))) return false;
    SceneText name;
    name.origin = {at.x + kBlockMark, at.y + kBlockMark};
    name.width = name.height = kBlockNameHeight;
    name.length = TextLengthEstimate(b.nam, name.width, 0);
    name.rgb = commands_.GetColorDisp(b.att.Col);
    name.text = b.nam;
    name.blockName = true;
    PushText(std::move(name));
    return true;
  }

  // Texts of a host text type 1..10 take that type's size and colour from the host's
  // own drawing; free-size texts carry theirs.
  bool AddText(const TJwwEntText& t, bool dimension) {
    SceneText text;
    double w = t.mw, h = t.mh, d = t.md;
    int32_t col = t.att.Col;
    if (t.cn >= 1 && t.cn <= 10) {
      const TJwwMojisyu& m = drawing_.Mojisyu[static_cast<std::size_t>(t.cn)];
      w = m.W;
      h = m.H;
      d = m.D;
      col = m.C;
    }
    if (!Finite({t.x1, t.y1, t.x2, t.y2, w, h, d}) || h <= 0) return false;
    const double s = PaperScale(drawing_, t.att.LGrp);
    text.origin = {t.x1 / s, t.y1 / s};
    text.angle = std::atan2(t.y2, t.x2) / kDegToRad;
    text.width = w > 0 ? w : h;
    text.height = h;
    text.spacing = d;
    text.rgb = commands_.GetColorDisp(col);
    text.font = t.fo;
    text.text = t.st;
    text.dimension = dimension;
    text.length = TextLengthEstimate(t.st, text.width, d);
    // The picture stretches the text by its height over its width.
    if (!Drawable({text.origin.x, text.origin.y, text.width, text.height, text.spacing, text.length,
                   text.height / text.width}))
      return false;
    PushText(std::move(text));
    return true;
  }

  TJGdata& drawing_;
  TJGdata& commands_;
  Scene scene_;
  SceneState state_ = SceneState::Returned;
  int32_t entities_ = 0;  // entities met so far, drawn or not
};

}  // namespace

Scene BuildScene(TJGdata& drawing, TJGdata& commands) {
  return SceneBuilder(drawing, commands).Build(nullptr);
}

Scene BuildScene(TJGdata& drawing, TJGdata& commands, const SceneLeftOver& leftOver) {
  return SceneBuilder(drawing, commands).Build(&leftOver);
}

}  // namespace kesmo::host
