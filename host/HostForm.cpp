#include "host/HostForm.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include <kesmo/exchange/EntityKinds.h>
#include <kesmo/exchange/JwwGaibu.h>
#include <kesmo/util/MyFunc.h>
#include "host/BatchPoints.h"
#include "host/HostFormRecords.h"
#include "util/CodePage.h"
#include "util/TextFile.h"

using kesmo::EncodeLines;
using kesmo::EntityKind;
using kesmo::KindCode;

namespace {

std::u16string Ascii(std::string_view s) { return std::u16string(s.begin(), s.end()); }

// The layer-group scales in the host's short form (50, 0.5, 1e+06), but exact: the
// shortest text that reads back as the same number.
std::u16string ShortNumber(double v) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? Ascii(std::string_view(buf, end)) : u"0";
}

std::u16string Hex(int32_t v) {
  char buf[16];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<uint32_t>(v), 16);
  std::string s(buf, end);
  std::transform(s.begin(), s.end(), s.begin(), [](char c) { return c >= 'a' ? c - 32 : c; });
  return Ascii(s);
}

// Every value after one blank, e.g. "hcw 2 2.5 3".
template <class Value>
std::u16string Listed(std::u16string line, const TJGdata& d, Value value) {
  for (std::size_t k = 1; k <= 10; ++k) line += u" " + value(d.Mojisyu[k]);
  return line;
}

// The colours of the text types, right-aligned in fields of seven characters; a
// longer value still stands apart from the one before it.
std::u16string ColourFields(const TJGdata& d) {
  std::u16string line = u"hcc";
  for (std::size_t k = 1; k <= 10; ++k) {
    const std::u16string c = IntStr(d.Mojisyu[k].C);
    line += std::u16string(c.size() < 7 ? 7 - c.size() : 1, u' ') + c;
  }
  return line;
}

bool HandsOverEntities(BatchSelection s) {
  return s == BatchSelection::Inside || s == BatchSelection::InsideCrossing ||
         s == BatchSelection::TextsOnly || s == BatchSelection::Readable;
}

// The selected entities as the command writer sends them; the host writes a line
// record with a leading blank. Blocks, which the writer does not re-send, follow
// with their own layer group and layer. Entities of the kinds kept ("#ht") are
// left out; with "#zw" every entity's width is written.
void AppendEntities(TJGdata& d, const BatchFile& batch, std::vector<std::u16string>& lines) {
  std::vector<TJwwEntNo> kept, blocks;
  const auto listed =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(d.EntN, 0)), d.EntNo.size());
  for (std::size_t p = 0; p < listed; ++p) {
    const TJwwEntNo e = d.EntNo[p];
    if (batch.selection == BatchSelection::TextsOnly && e.yn != KindCode(EntityKind::Text))
      continue;
    if (KeptKind(d, e, batch.keep)) continue;
    (e.yn == KindCode(EntityKind::Block) ? blocks : kept).push_back(e);
  }
  std::vector<TJwwEntNo> all = std::exchange(d.EntNo, std::move(kept));
  const int32_t count = std::exchange(d.EntN, static_cast<int32_t>(d.EntNo.size()));
  const bool widths = std::exchange(d.WidF, d.WidF || batch.lineWidths);
  d.StopJwwGaibu();
  d.S_Init();
  d.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  for (const TJwwEntNo& e : blocks) {
    if (e.no < 0 || e.no >= d.EntBlkN || static_cast<std::size_t>(e.no) >= d.EntBlk.size())
      continue;
    const TJwwEntBlk& b = d.EntBlk[static_cast<std::size_t>(e.no)];
    d.S_LGrp(b.att.LGrp);
    d.S_Lay(b.att.Lay);
    d.S_Col(b.att.Col, 0);
    // A name with a blank is quoted so that it stays one token.
    const bool quoted = b.nam.find_first_of(u" \t") != std::u16string::npos;
    d.SendMem(u"BL " + FloatStr(b.px) + u" " + FloatStr(b.py) + (quoted ? u" \"" : u" ") + b.nam);
  }
  for (int32_t i = 0; i < d.t_MemN; ++i) {
    const std::u16string& s = d.t_Mem[static_cast<std::size_t>(i)];
    const bool lineRecord =
        !s.empty() && (s[0] == u'-' || s[0] == u'.' || (s[0] >= u'0' && s[0] <= u'9'));
    lines.push_back(lineRecord ? u" " + s : s);
  }
  d.StopJwwGaibu();
  d.EntNo = std::move(all);
  d.EntN = count;
  d.WidF = widths;
}

}  // namespace

std::string WriteHostForm(const BatchFile& batch, TJGdata& d,
                          const std::vector<HostPoint>& points) {
  std::vector<std::u16string> lines = {u"hq"};
  if (batch.drawingPath) lines.push_back(u"file=" + d.ZumenFile);
  lines.push_back(u"hk " + FloatStr(d.Jikukaku));
  std::u16string scales = u"hs";
  for (double s : d.LGrpScale) scales += u" " + ShortNumber(s);
  lines.push_back(scales);
  lines.push_back(Listed(u"hcw", d, [](const TJwwMojisyu& m) { return FloatStr(m.W); }));
  lines.push_back(Listed(u"hch", d, [](const TJwwMojisyu& m) { return FloatStr(m.H); }));
  lines.push_back(Listed(u"hcd", d, [](const TJwwMojisyu& m) { return FloatStr(m.D); }));
  lines.push_back(ColourFields(d));
  if (batch.selection != BatchSelection::Absent) {
    // All entities stand in for the range the user would drag: the drawing's own.
    const bool range =
        batch.selection != BatchSelection::Nothing && batch.selection != BatchSelection::Readable;
    lines.push_back(range ? u"hn " + FloatStr(d.AreaX1) + u" " + FloatStr(d.AreaY1) + u" " +
                                FloatStr(d.AreaX2) + u" " + FloatStr(d.AreaY2)
                          : u"hn 0 0 0 0");
  }
  if (batch.sheetSize)
    lines.push_back(u"hzs " + FloatStr(d.ZumenXsize) + u" " + FloatStr(d.ZumenYsize));
  if (batch.shadow) lines.push_back(ShadowRecord());
  const std::vector<AnsweredPoint> matched = MatchPoints(batch.prompts, points.size());
  for (std::size_t i = 0; i < matched.size(); ++i) {
    const BatchPrompt& p = batch.prompts[matched[i].prompt];
    std::u16string suffix = p.suffix == "#" ? u"" : Ascii(p.suffix);
    suffix.resize(std::max<std::size_t>(suffix.size(), 3), u' ');
    lines.push_back(u"hp" + IntStr(matched[i].number) + suffix + FloatStr(points[i].x) + u" " +
                    FloatStr(points[i].y));
  }
  lines.push_back(u"lg" + Hex(d.CurLGrp));
  lines.push_back(u"ly" + Hex(d.CurLay));
  lines.push_back(u"lc" + IntStr(d.CurCol));
  lines.push_back(u"lt" + IntStr(d.CurLtp));
  if (batch.lineWidths) lines.push_back(u"lw" + IntStr(d.CurWid));
  lines.push_back(d.CurMjs == 0 ? u"cn0 " + FloatStr(d.CurMjsW) + u" " + FloatStr(d.CurMjsH) +
                                      u" " + FloatStr(d.CurMjsD) + u" " + IntStr(d.CurMjsC)
                                : u"cn" + IntStr(d.CurMjs));
  lines.push_back(u"cn\"$" + d.CurFont);
  lines.push_back(u"#");
  if (HandsOverEntities(batch.selection)) AppendEntities(d, batch, lines);
  if (batch.layerTable) {
    lines.push_back(u"#");
    AppendLayerTable(d, lines);
  }
  return EncodeLines(lines, lines.size(), batch.utf8);
}
