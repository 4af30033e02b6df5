/*
 * Turns a batch file's directives, a drawing and the answered points into the bytes of the
 * exchange file. WriteHostForm collects UTF-16 lines in their fixed order and encodes them
 * together at the end. Header values are read straight from the model, while AppendEntities makes
 * the model send its entities into its own command buffer and copies the lines from there. For
 * that it changes the drawing's entity list and flags for a while and then puts them back.
 */
#include "host/HostForm.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

#include <kesmo/exchange/EntityKinds.h>
#include <kesmo/exchange/JwwGaibu.h>
#include <kesmo/util/MyFunc.h>
#include "host/BatchPoints.h"
#include "host/HostFormRecords.h"
#include "host/PaperUnits.h"
#include "util/CodePage.h"
#include "util/TextFile.h"

namespace kesmo::host {

using kesmo::EncodeLines;
using kesmo::EntityKind;
using kesmo::KindCode;

namespace {

// Widens byte by byte, which is right for ASCII only; drawing text must not go through here.
std::u16string Ascii(std::string_view s) { return std::u16string(s.begin(), s.end()); }

// The layer-group scales in the host's short form (50, 0.5, 1e+06), but exact: the
// shortest text that reads back as the same number.
std::u16string ShortNumber(double v) {
  // The shortest form of a double takes at most 24 characters, so 32 suffice. The shorter of plain
  // and exponent notation is chosen: 100000 becomes 1e+05.
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? Ascii(std::string_view(buf, end)) : u"0";
}

std::u16string Hex(int32_t v) {
  char buf[16];
  // The unsigned cast gives a negative value its eight-digit pattern, so -1 becomes FFFFFFFF
  // instead of a signed number.
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<uint32_t>(v), 16);
  std::string s(buf, end);
  std::transform(s.begin(), s.end(), s.begin(), [](char c) { return c >= 'a' ? c - 32 : c; });
  return Ascii(s);
}

// Every value after one blank, e.g. "hcw 2 2.5 3".
template <class Value>
std::u16string Listed(std::u16string line, const TJGdata& d, Value value) {
  // Types count from 1, so element 0 is left out and Mojisyu must hold at least eleven elements.
  for (std::size_t k = 1; k <= 10; ++k) line += u" " + value(d.Mojisyu[k]);
  return line;
}

// The colours of the text types, right-aligned in fields of seven characters; a
// longer value still stands apart from the one before it.
std::u16string ColourFields(const TJGdata& d) {
  std::u16string line = u"hcc";
  for (std::size_t k = 1; k <= 10; ++k) {
    const std::u16string c = IntStr(d.Mojisyu[k].C);
    // Colour 2 gets six blanks before it; a value of seven or more characters gets one.
    line += std::u16string(c.size() < 7 ? 7 - c.size() : 1, u' ') + c;
  }
  return line;
}

}  // namespace

void AppendEntities(TJGdata& d, const std::vector<std::size_t>& selected,
                    std::vector<std::u16string>& lines, bool allWidths) {
  std::vector<TJwwEntNo> kept, blocks;
  for (const std::size_t p : selected) {
    // A position beyond the list is skipped. Blocks are set apart here because they are written by
    // hand after the other entities.
    if (p >= d.EntNo.size()) continue;
    const TJwwEntNo e = d.EntNo[p];
    (e.yn == KindCode(EntityKind::Block) ? blocks : kept).push_back(e);
  }
  std::vector<TJwwEntNo> all = std::exchange(d.EntNo, std::move(kept));
  // Must follow the line above: EntNo already holds the reduced list, so its size is the count
  // that belongs to it.
  const int32_t count = std::exchange(d.EntN, static_cast<int32_t>(d.EntNo.size()));
  const bool widths = std::exchange(d.WidF, d.WidF || allWidths);
  // The host says itself when it writes in paper units: a "bz" that the drawing
  // read held is not repeated.
  const bool paperUnits = std::exchange(d.Zusun, false);
  d.StopJwwGaibu();
  d.S_Init();
  d.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  for (const TJwwEntNo& e : blocks) {
    // The index is checked against both the count and the array, as the two are kept separately;
    // an entry that fails either is left out.
    if (e.no < 0 || e.no >= d.EntBlkN || static_cast<std::size_t>(e.no) >= d.EntBlk.size())
      continue;
    const TJwwEntBlk& b = d.EntBlk[static_cast<std::size_t>(e.no)];
    // The BL record carries only a position and a name, so group, layer and colour have to be sent
    // before it.
    d.S_LGrp(b.att.LGrp);
    d.S_Lay(b.att.Lay);
    d.S_Col(b.att.Col, 0);
    // A name with a blank is quoted so that it stays one token.
    const bool quoted = b.nam.find_first_of(u" \t") != std::u16string::npos;
    // A quoted name gets an opening quote only: door 1 is sent as "door 1 up to the end of the
    // line.
    d.SendMem(u"BL " + FloatStr(b.px) + u" " + FloatStr(b.py) + (quoted ? u" \"" : u" ") + b.nam);
  }
  for (int32_t i = 0; i < d.t_MemN; ++i) {
    const std::u16string& s = d.t_Mem[static_cast<std::size_t>(i)];
    // A line record is known by its first character, a digit, sign or point; records that start
    // with a keyword stay as they are.
    const bool lineRecord =
        !s.empty() && (s[0] == u'-' || s[0] == u'.' || (s[0] >= u'0' && s[0] <= u'9'));
    lines.push_back(lineRecord ? u" " + s : s);
  }
  d.StopJwwGaibu();
  // The drawing gets its full list, count and flags back. A return added above this point would
  // have to restore them too.
  d.EntNo = std::move(all);
  d.EntN = count;
  d.WidF = widths;
  d.Zusun = paperUnits;
}

std::string WriteHostForm(const BatchFile& batch, TJGdata& d,
                          const std::vector<HostPoint>& points) {
  // With no range in the selection, the other overload writes the drawing's own area as the range.
  return WriteHostForm(batch, d, points, {std::nullopt, SelectEntities(d, batch, std::nullopt)});
}

std::string WriteHostForm(const BatchFile& batch, TJGdata& d, const std::vector<HostPoint>& points,
                          const HostSelection& selection) {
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
  // With "#bz" the range and the points are in paper units of the current layer
  // group (dividing by 1 leaves every value as it is).
  const double paper = batch.paperUnits ? PaperScale(d, d.CurLGrp) : 1;
  if (batch.selection != BatchSelection::Absent) {
    // Without a range dragged, the drawing's own stands in for it.
    const SelectionRange r =
        selection.range.value_or(SelectionRange{d.AreaX1, d.AreaY1, d.AreaX2, d.AreaY2});
    // Other kinds of selection still get an hn line, but with zeros. With a paper scale of 50, a
    // corner at x 1000 is written as 20.
    lines.push_back(SelectsByRange(batch.selection)
                        ? u"hn " + FloatStr(r.x1 / paper) + u" " + FloatStr(r.y1 / paper) + u" " +
                              FloatStr(r.x2 / paper) + u" " + FloatStr(r.y2 / paper)
                        : u"hn 0 0 0 0");
  }
  if (batch.sheetSize)
    lines.push_back(u"hzs " + FloatStr(d.ZumenXsize) + u" " + FloatStr(d.ZumenYsize));
  if (batch.shadow) lines.push_back(ShadowRecord());
  if (batch.paperUnits) lines.push_back(u"bz");
  // Entry i belongs to points[i], so there must be no more entries than points; a prompt without
  // an answer gets no line.
  const std::vector<AnsweredPoint> matched = MatchPoints(batch.prompts, points.size());
  for (std::size_t i = 0; i < matched.size(); ++i) {
    const BatchPrompt& p = batch.prompts[matched[i].prompt];
    std::u16string suffix = p.suffix == "#" ? u"" : Ascii(p.suffix);
    // Pads to three characters: an empty suffix gives three blanks before x, a suffix of two
    // characters one blank.
    suffix.resize(std::max<std::size_t>(suffix.size(), 3), u' ');
    lines.push_back(u"hp" + IntStr(matched[i].number) + suffix + FloatStr(points[i].x / paper) +
                    u" " + FloatStr(points[i].y / paper));
  }
  lines.push_back(u"lg" + Hex(d.CurLGrp));
  lines.push_back(u"ly" + Hex(d.CurLay));
  lines.push_back(u"lc" + IntStr(d.CurCol));
  lines.push_back(u"lt" + IntStr(d.CurLtp));
  if (batch.lineWidths) lines.push_back(u"lw" + IntStr(d.CurWid));
  // Type 0 has no number to refer to, so its width, height, spacing and colour are written out;
  // type 3 is just cn3.
  lines.push_back(d.CurMjs == 0 ? u"cn0 " + FloatStr(d.CurMjsW) + u" " + FloatStr(d.CurMjsH) +
                                      u" " + FloatStr(d.CurMjsD) + u" " + IntStr(d.CurMjsC)
                                : u"cn" + IntStr(d.CurMjs));
  lines.push_back(u"cn\"$" + d.CurFont);
  lines.push_back(u"#");
  if (SelectsByRange(batch.selection) || batch.selection == BatchSelection::Readable) {
    // The optional starts the scope only for paper units and ends it with this block, so it covers
    // the entities and not the layer table.
    std::optional<PaperUnitsScope> inPaperUnits;
    if (batch.paperUnits) inPaperUnits.emplace(d);
    AppendEntities(d, selection.entities, lines, batch.lineWidths);
  }
  if (batch.layerTable) {
    lines.push_back(u"#");
    AppendLayerTable(d, lines);
  }
  return EncodeLines(lines, lines.size(), batch.utf8);
}

}  // namespace kesmo::host
