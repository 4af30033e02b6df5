/*
 * Turns a drawing and a command's result into the bytes of one exchange file, and tells whether an
 * output path is also an input. WriteDrawingFile passes one list of UTF-16 lines through its
 * steps, so the order of the calls is the order in the file: state lines, the closing "#", then
 * entities. Encoding comes once, at the end. ResultClash shares no state with this.
 */
#include "host/ResultDrawing.h"

#include <algorithm>
#include <numeric>

#include <kesmo/exchange/JwwGaibu.h>
#include <kesmo/util/MyFunc.h>
#include "host/HostForm.h"
#include "util/TextFile.h"

namespace kesmo::host {

namespace fs = std::filesystem;

namespace {

std::u16string Values(std::u16string line, std::initializer_list<double> values) {
  for (const double v : values) line += u" " + FloatStr(v);
  return line;
}

template <class Value>
std::u16string TextTypes(std::u16string line, const TJGdata& d, Value value) {
  for (std::size_t k = 1; k <= 10; ++k) line += u" " + value(d.Mojisyu[k]);
  return line;
}

// Masking with 15 keeps the index inside the sixteen digits: 10 gives A, 16 wraps to 0 and -1
// gives F.
char16_t HexDigit(int32_t v) { return u"0123456789ABCDEF"[v & 15]; }

// The "hp" suffix of what the host took a point from.
std::u16string PointSuffix(int32_t sta) {
  switch (sta) {
    case 1:
      return u"-";
    case 2:
      return u"ln";
    case 3:
      return u"ci";
    case 4:
      return u"ch";
    default:
      return u"";
  }
}

void AppendEnvironment(const TJGdata& d, const std::vector<TJwwIndPoint>& points,
                       std::vector<std::u16string>& lines) {
  if (!d.ZumenFile.empty()) lines.push_back(u"file=" + d.ZumenFile);
  lines.push_back(Values(u"hk", {d.Jikukaku}));
  std::u16string scales = u"hs";
  for (const double s : d.LGrpScale) scales += u" " + FloatStr(s);
  lines.push_back(scales);
  lines.push_back(Values(u"hzs", {d.ZumenXsize, d.ZumenYsize}));
  lines.push_back(TextTypes(u"hcw", d, [](const TJwwMojisyu& m) { return FloatStr(m.W); }));
  lines.push_back(TextTypes(u"hch", d, [](const TJwwMojisyu& m) { return FloatStr(m.H); }));
  lines.push_back(TextTypes(u"hcd", d, [](const TJwwMojisyu& m) { return FloatStr(m.D); }));
  lines.push_back(TextTypes(u"hcc", d, [](const TJwwMojisyu& m) { return IntStr(m.C); }));
  if (d.AreaX1 != 0 || d.AreaY1 != 0 || d.AreaX2 != 0 || d.AreaY2 != 0)
    lines.push_back(Values(u"hn", {d.AreaX1, d.AreaY1, d.AreaX2, d.AreaY2}));
  // The index is the number written after "hp", so element 0 is skipped and an unset point leaves
  // a gap: with 2 unset, 1 and 3 stay hp1 and hp3.
  for (std::size_t n = 1; n < points.size() && n <= 99; ++n) {
    const TJwwIndPoint& p = points[n];
    if (p.flg)
      lines.push_back(
          Values(u"hp" + IntStr(static_cast<int32_t>(n)) + PointSuffix(p.sta), {p.x, p.y}));
  }
  lines.push_back(std::u16string(u"lg") + HexDigit(d.CurLGrp));
  lines.push_back(std::u16string(u"ly") + HexDigit(d.CurLay));
  lines.push_back(u"lc" + IntStr(d.CurCol));
  lines.push_back(u"lt" + IntStr(d.CurLtp));
  if (d.WidF) lines.push_back(u"lw" + IntStr(d.CurWid));
  // Type 0 has no row among the ten written above, so its sizes and colour go on the line itself.
  lines.push_back(d.CurMjs == 0
                      ? Values(u"cn0", {d.CurMjsW, d.CurMjsH, d.CurMjsD}) + u" " + IntStr(d.CurMjsC)
                      : u"cn" + IntStr(d.CurMjs));
  if (!d.CurFont.empty()) lines.push_back(u"cn\"$" + d.CurFont);
  lines.push_back(u"#");
}

}  // namespace

std::string WriteDrawingFile(TJGdata& drawing, const std::vector<TJwwIndPoint>& points,
                             const std::vector<std::size_t>& untouched, TJGdata& returned) {
  std::vector<std::u16string> lines;
  AppendEnvironment(drawing, points, lines);
  AppendEntities(drawing, untouched, lines);
  // A negative count would become a huge size once cast, hence the clamp. EntN of 3 gives
  // positions 0, 1, 2.
  std::vector<std::size_t> all(static_cast<std::size_t>(std::max(returned.EntN, 0)));
  std::iota(all.begin(), all.end(), std::size_t{0});
  AppendEntities(returned, all, lines);
  return kesmo::EncodeLines(lines, lines.size(), drawing.MojiCode);
}

std::string ResultClash(const fs::path& target,
                        const std::vector<std::pair<std::string, fs::path>>& files) {
  std::error_code ec;
  const fs::path canonical = fs::weakly_canonical(target, ec);
  for (const auto& [label, file] : files) {
    if (file.empty()) continue;
    std::error_code e1, e2;
    // equivalent sees through links but needs existing files; comparing canonical paths also
    // covers a target not yet created. A failed weakly_canonical returns an empty path, so without
    // the checks of ec and e2 two failures would count as a match.
    if (fs::equivalent(target, file, e1) ||
        (!ec && fs::weakly_canonical(file, e2) == canonical && !e2))
      return label;
  }
  return "";
}

}  // namespace kesmo::host
