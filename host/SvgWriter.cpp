#include "host/SvgWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <vector>

#include <kesmo/util/MyFunc.h>
#include "util/CodePage.h"

namespace kesmo::host {

using kesmo::Utf16ToUtf8;

namespace {

struct Box {
  double x0 = std::numeric_limits<double>::infinity(), y0 = x0;
  double x1 = -std::numeric_limits<double>::infinity(), y1 = x1;
  void Add(ScenePoint p) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  bool Empty() const { return !(x0 <= x1); }
};

// The four corners of a text's box: its length along the angle, its height across.
std::vector<ScenePoint> TextCorners(const SceneText& t) {
  const double a = t.angle * std::numbers::pi / 180;
  const ScenePoint along{std::cos(a) * t.length, std::sin(a) * t.length};
  const ScenePoint up{-std::sin(a) * t.height, std::cos(a) * t.height};
  const ScenePoint o = t.origin;
  return {o,
          {o.x + along.x, o.y + along.y},
          {o.x + up.x, o.y + up.y},
          {o.x + along.x + up.x, o.y + along.y + up.y}};
}

struct View {
  double x = 0, y = 0, width = 0, height = 0;  // paper mm, y up: (x, y) is the lower left
};

// Height over width of the picture: the sheet's, within 1:16 and 16:1.
double SheetAspect(const Scene& scene) {
  return std::clamp(scene.sheetHeight / scene.sheetWidth, 1.0 / 16, 16.0);
}

View FitView(const Scene& scene) {
  Box box;
  for (const SceneShape& s : scene.shapes)
    for (const ScenePoint& p : s.points) box.Add(p);
  for (const SceneText& t : scene.texts)
    for (const ScenePoint& p : TextCorners(t)) box.Add(p);
  for (const SceneIndicatedPoint& p : scene.indicated) box.Add(p.at);
  const double aspect = SheetAspect(scene);
  if (box.Empty()) {
    const double w = scene.sheetWidth, h = w * aspect;
    return {-w / 2, -h / 2, w, h};
  }
  const double margin = std::max(5.0, 0.08 * std::max(box.x1 - box.x0, box.y1 - box.y0));
  double w = box.x1 - box.x0 + 2 * margin, h = box.y1 - box.y0 + 2 * margin;
  if (h > w * aspect)
    w = h / aspect;
  else
    h = w * aspect;
  return {(box.x0 + box.x1 - w) / 2, (box.y0 + box.y1 - h) / 2, w, h};
}

std::string Num(double v) {
  char buf[400];  // the longest fixed form of a double with four decimals fits
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 4);
  if (ec != std::errc()) return "0";
  std::string s(buf, end);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

std::string Colour(int32_t rgb) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", rgb & 0xFF, (rgb >> 8) & 0xFF,
                (rgb >> 16) & 0xFF);
  return buf;
}

// Text for an element or attribute: markup characters escaped, control characters
// dropped, and the noncharacters U+FFFE and U+FFFF, which XML does not allow,
// replaced (a lone surrogate becomes U+FFFD on the way to UTF-8).
std::string Escape(std::u16string_view text) {
  std::u16string allowed(text);
  std::replace_if(
      allowed.begin(), allowed.end(), [](char16_t c) { return c >= 0xFFFE; }, u'\uFFFD');
  std::string out;
  for (char c : Utf16ToUtf8(allowed)) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
  }
  return out;
}

// Dash patterns of the host's line types 2..9, in screen pixels; solid otherwise.
std::vector<double> DashPattern(int32_t lineType) {
  switch (lineType) {
    case 2:
      return {8, 4};
    case 3:
      return {4, 3};
    case 4:
      return {1.5, 3};
    case 5:
      return {14, 3, 2, 3};
    case 6:
      return {20, 4, 3, 4};
    case 7:
      return {14, 3, 2, 3, 2, 3};
    case 8:
      return {20, 4, 3, 4, 3, 4};
    case 9:
      return {2, 2};
    default:
      return {};
  }
}

// A stretch of a text whose characters are all half-width or all full-width.
struct SpacingRun {
  bool half = false;
  std::u16string text;
};

std::vector<SpacingRun> SpacingRuns(std::u16string_view text) {
  std::vector<SpacingRun> runs;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool half = IsHankaku(text.substr(i, 1));
    if (runs.empty() || runs.back().half != half) runs.push_back({half, {}});
    runs.back().text += text[i];
  }
  return runs;
}

const char* RoleClass(ShapeRole role) {
  switch (role) {
    case ShapeRole::Line:
      return "line";
    case ShapeRole::Circle:
      return "circle";
    case ShapeRole::Arc:
      return "arc";
    case ShapeRole::Point:
      return "point";
    case ShapeRole::Marker:
      return "marker";
    case ShapeRole::Solid:
      return "solid";
    case ShapeRole::Block:
      return "block";
  }
  return "line";
}

// The class that marks what the host left of its drawing, after the role's.
const char* StateClass(SceneState state) {
  switch (state) {
    case SceneState::Untouched:
      return " untouched";
    case SceneState::Erased:
      return " erased";
    case SceneState::Returned:
      break;
  }
  return "";
}

// Font names come as the host gives them, sometimes in angle brackets. Mincho faces
// fall back to the serif CJK face, every other to the monospaced one whose
// half-width characters are half as wide as the full-width ones, as the host draws.
std::string FontFamily(std::u16string font) {
  if (font.size() >= 2 && font.front() == u'<' && font.back() == u'>')
    font = font.substr(1, font.size() - 2);
  std::erase_if(font, [](char16_t c) { return c == u'\'' || c == u'"' || c == u';' || c == u','; });
  const bool serif =
      font.find(u"明朝") != std::u16string::npos || font.find(u"Mincho") != std::u16string::npos;
  std::string family;
  if (!font.empty()) family = "'" + Escape(font) + "', ";
  return family + (serif ? "'Noto Serif CJK JP', serif" : "'Noto Sans Mono CJK JP', monospace");
}

class Writer {
 public:
  explicit Writer(const Scene& scene) : scene_(scene), view_(FitView(scene)) {
    pixelHeight_ = static_cast<int>(std::lround(kSvgPixelWidth * SheetAspect(scene)));
    mmPerPixel_ = view_.width / kSvgPixelWidth;
  }

  std::string Write() {
    out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kSvgPixelWidth) +
            "\" height=\"" + std::to_string(pixelHeight_) + "\" viewBox=\"" + Num(view_.x) + " " +
            Num(-(view_.y + view_.height)) + " " + Num(view_.width) + " " + Num(view_.height) +
            "\">\n";
    out_ += "<rect class=\"sheet\" x=\"" + Num(view_.x) + "\" y=\"" +
            Num(-(view_.y + view_.height)) + "\" width=\"" + Num(view_.width) + "\" height=\"" +
            Num(view_.height) + "\" fill=\"#ffffff\"/>\n";
    WriteIndicated();
    for (const SceneShape& s : scene_.shapes) WriteShape(s);
    for (const SceneText& t : scene_.texts) WriteText(t);
    out_ += "</svg>\n";
    return std::move(out_);
  }

 private:
  std::string Px(double pixels) const { return Num(pixels * mmPerPixel_); }
  static std::string Pt(ScenePoint p) { return Num(p.x) + " " + Num(-p.y); }

  // Points given at the same place share one mark, labelled with all their numbers.
  void WriteIndicated() {
    if (scene_.indicated.empty()) return;
    std::vector<std::pair<ScenePoint, std::string>> marks;
    for (const SceneIndicatedPoint& p : scene_.indicated) {
      auto same = std::find_if(marks.begin(), marks.end(), [&](const auto& m) {
        return std::abs(m.first.x - p.at.x) < mmPerPixel_ &&
               std::abs(m.first.y - p.at.y) < mmPerPixel_;
      });
      if (same == marks.end())
        marks.push_back({p.at, std::to_string(p.number)});
      else
        same->second += "," + std::to_string(p.number);
    }
    out_ +=
        "<g class=\"indicated\" fill=\"#7f7f7f\" opacity=\"0.5\" font-family=\"'Noto Sans "
        "CJK JP', sans-serif\" font-size=\"" +
        Px(20) + "\">\n";
    for (const auto& [at, label] : marks) {
      out_ += "<circle class=\"ipoint\" cx=\"" + Num(at.x) + "\" cy=\"" + Num(-at.y) + "\" r=\"" +
              Px(5) + "\"/>";
      out_ += "<text class=\"ipoint-number\" x=\"" + Num(at.x + 8 * mmPerPixel_) + "\" y=\"" +
              Num(-at.y + 22 * mmPerPixel_) + "\">" + label + "</text>\n";
    }
    out_ += "</g>\n";
  }

  // Width 0 is the thin default; 1..16 are widths in pixels, larger values hundredths
  // of a paper millimetre.
  std::string StrokeWidth(int32_t width) const {
    if (width <= 0) return Px(1.5);
    if (width <= 16) return Px(width);
    return Num(std::max(width / 100.0, mmPerPixel_));
  }

  void WriteShape(const SceneShape& s) {
    std::string cls = RoleClass(s.role);
    if (s.role == ShapeRole::Marker) cls += " marker-" + std::to_string(s.markerCode);
    cls += StateClass(s.state);
    const std::string colour = Colour(s.rgb);
    if (s.role == ShapeRole::Point) {
      out_ += "<circle class=\"" + cls + "\" cx=\"" + Num(s.points[0].x) + "\" cy=\"" +
              Num(-s.points[0].y) + "\" r=\"" + Px(2) + "\" fill=\"" + colour + "\"/>\n";
      return;
    }
    out_ += "<path class=\"" + cls + "\" d=\"";
    for (std::size_t i = 0; i < s.points.size(); ++i) out_ += (i ? " L " : "M ") + Pt(s.points[i]);
    if (s.closed) out_ += " Z";
    out_ += "\" fill=\"" + (s.filled ? colour : std::string("none")) + "\" stroke=\"" + colour +
            "\" stroke-width=\"" + StrokeWidth(s.lineWidth) +
            "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
    const std::vector<double> dashes = DashPattern(s.lineType);
    if (!dashes.empty()) {
      out_ += " stroke-dasharray=\"";
      for (std::size_t i = 0; i < dashes.size(); ++i) out_ += (i ? " " : "") + Px(dashes[i]);
      out_ += "\"";
    }
    out_ += "/>\n";
  }

  // The text is laid with its font size at the character width and stretched to the
  // character height; its baseline is the lower edge of the text as the host reads it.
  // Half-width characters take half the spacing, as TextLengthEstimate measures them.
  void WriteText(const SceneText& t) {
    const char* cls = t.dimension ? "dimension-text" : t.blockName ? "block-name" : "text";
    const std::vector<SpacingRun> runs = SpacingRuns(t.text);
    const bool oneSpacing = t.spacing == 0 || runs.size() == 1;
    const double spacing = oneSpacing && !runs.empty() && runs[0].half ? t.spacing / 2 : t.spacing;
    out_ += std::string("<text class=\"") + cls + StateClass(t.state) +
            "\" xml:space=\"preserve\" transform=\"translate(" + Num(t.origin.x) + "," +
            Num(-t.origin.y) + ") rotate(" + Num(-t.angle) + ") scale(1," +
            Num(t.height / t.width) + ")\" font-size=\"" + Num(t.width) + "\" letter-spacing=\"" +
            Num(spacing) + "\" font-family=\"" + FontFamily(t.font) + "\" fill=\"" + Colour(t.rgb) +
            "\">";
    if (oneSpacing) {
      out_ += Escape(t.text);
    } else {
      for (const SpacingRun& run : runs) {
        if (run.half)
          out_ += "<tspan letter-spacing=\"" + Num(t.spacing / 2) + "\">" + Escape(run.text) +
                  "</tspan>";
        else
          out_ += Escape(run.text);
      }
    }
    out_ += "</text>\n";
  }

  const Scene& scene_;
  View view_;
  int pixelHeight_ = 0;
  double mmPerPixel_ = 0;
  std::string out_;
};

}  // namespace

std::string WriteSvg(const Scene& scene) { return Writer(scene).Write(); }

}  // namespace kesmo::host
