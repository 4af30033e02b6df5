// What the attribute and drawing commands write, the reader reads back into the
// same records and attributes, in both encodings of the exchange file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include <kesmo/exchange/JwwGaibu.h>
#include "tests/exchange/RoundTripCases.h"

namespace {

namespace fs = std::filesystem;

// Layer group, layer, line type and width; every kind takes these from the
// state in force.
void SendPlace(TJGdata& g, const TJwwEntAttr& at) {
  // The group goes first because a group command that is really sent forces the next layer command
  // out, even when the layer number has not changed. With the two swapped, a change of group would
  // leave the layer without its own line after it.
  g.S_LGrp(at.LGrp);
  g.S_Lay(at.Lay);
  // The second argument 0 passes the stored number as it stands; with 1 it would be taken as an
  // item number and mapped, so that 10 becomes line type 11.
  g.S_Ltp(at.Ltp, 0);
  g.S_Wid(at.Wid);
}

void SendLineAttributes(TJGdata& g, const TJwwEntAttr& at) {
  SendPlace(g, at);
  g.S_Col(at.Col, 0);
}

// A type from 1 to 10 is written by number alone. Only type 0 writes width, height, spacing and
// colour, so those fields of a record can come back from the file only with type 0.
void SendTextStyle(TJGdata& g, const TJwwEntText& t) {
  g.S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col, 0);
  g.S_Mbs(t.cc);
  g.S_Font(t.fo);
}

// The fill colour comes from the record's own Color, not from at.Col. S_SCol also leaves 10 as the
// remembered line colour, so a later line of another colour sends its colour again.
void SendSolidAttributes(TJGdata& g, const TJwwEntAttr& at, int32_t color) {
  SendPlace(g, at);
  g.S_SCol(color);
  g.S_Attr(at.Attr);
}

// Sends the lines of one polyline, starting at entities[k]; returns the index
// after its last line.
std::size_t SendPolyline(TJGdata& g, const std::vector<RoundTripEntity>& entities, std::size_t k) {
  // The caller guarantees that entities[k] is a line with a curve number above 0. Attributes are
  // sent once, from this first line, so the other lines of the polyline must share them for the
  // comparison to hold.
  const auto& first = std::get<TJwwEntLine>(entities[k].record);
  SendLineAttributes(g, first.att);
  g.S_PLineReset();
  // The first line always matches its own curve number, so at least one line is consumed and
  // SendCase moves on. A record of another kind or a new curve number ends the run.
  for (; k < entities.size() && entities[k].yn == 1; ++k) {
    const auto& l = std::get<TJwwEntLine>(entities[k].record);
    if (l.CrvNo != first.CrvNo) break;
    g.S_PLineSet(l.x1, l.y1, l.x2, l.y2);
  }
  g.S_PLine();
  return k;
}

// yn selects both the record type and the command, so the two must agree: std::get throws on a
// mismatch. A kind without a case, such as 8, fails the test.
void SendEntity(TJGdata& g, const RoundTripEntity& e) {
  switch (e.yn) {
    case 1: {
      const auto& r = std::get<TJwwEntLine>(e.record);
      SendLineAttributes(g, r.att);
      // Attribute bits are never suppressed, unlike colour or layer, so they are sent anew for
      // each entity, right before its drawing command.
      g.S_Attr(r.att.Attr);
      g.S_Line(r.x1, r.y1, r.x2, r.y2);
      break;
    }
    case 2: {
      const auto& r = std::get<TJwwEntCircle>(e.record);
      SendLineAttributes(g, r.att);
      g.S_Attr(r.att.Attr);
      g.S_Circle(r.cx, r.cy, r.cr);
      break;
    }
    case 3: {
      const auto& r = std::get<TJwwEntArc>(e.record);
      SendLineAttributes(g, r.att);
      g.S_Attr(r.att.Attr);
      g.S_Arc(r.cx, r.cy, r.cr, r.sa, r.ea, r.he, r.ka);
      break;
    }
    case 4: {
      const auto& r = std::get<TJwwEntText>(e.record);
      SendPlace(g, r.att);
      SendTextStyle(g, r);
      g.S_Attr(r.att.Attr);
      g.S_Text(r.no, r.x1, r.y1, r.x2, r.y2, r.st);
      break;
    }
    case 5: {
      const auto& r = std::get<TJwwEntPnt>(e.record);
      SendPlace(g, r.att);
      g.S_PCol(r.att.Col, 0);
      g.S_Attr(r.att.Attr);
      g.S_Ten(r.px, r.py);
      break;
    }
    case 6: {
      const auto& r = std::get<TJwwEntMark>(e.record);
      SendPlace(g, r.att);
      g.S_PCol(r.att.Col, 0);
      g.S_Attr(r.att.Attr);
      g.S_Mark(r.px, r.py, r.bai, r.ang, r.cod);
      break;
    }
    case 7: {
      const auto& r = std::get<TJwwEntDim>(e.record);
      // A dimension draws on three attribute sets: place and colour from its line, text style from
      // its text, and the bits from the dimension itself.
      SendLineAttributes(g, r.lin.att);
      SendTextStyle(g, r.txt);
      g.S_Attr(r.att.Attr);
      g.S_Dim(r.lin.x1, r.lin.y1, r.lin.x2, r.lin.y2, r.txt.x1, r.txt.y1, r.txt.x2, r.txt.y2,
              r.txt.st);
      break;
    }
    case 9: {
      const auto& r = std::get<TJwwEntSld2>(e.record);
      SendSolidAttributes(g, r.att, r.Color);
      g.S_Solid2(r.x1, r.y1, r.x2, r.y2);
      break;
    }
    case 10: {
      const auto& r = std::get<TJwwEntSld3>(e.record);
      SendSolidAttributes(g, r.att, r.Color);
      g.S_Solid3(r.x1, r.y1, r.x2, r.y2, r.x3, r.y3);
      break;
    }
    case 11: {
      const auto& r = std::get<TJwwEntSld4>(e.record);
      SendSolidAttributes(g, r.att, r.Color);
      g.S_Solid4(r.x1, r.y1, r.x2, r.y2, r.x3, r.y3, r.x4, r.y4);
      break;
    }
    case 12:
    case 13: {
      const auto& r = std::get<TJwwEntSldC>(e.record);
      SendSolidAttributes(g, r.att, r.Color);
      // Kinds 12 and 13 share one record type and one argument list; only yn tells which of the
      // two commands must write it.
      std::invoke(e.yn == 12 ? &TJGdata::S_SolidC : &TJGdata::S_SolidD, g, r.cx, r.cy, r.cr, r.he,
                  r.ka, r.sa, r.da, r.fl);
      break;
    }
    case 14:
    case 15: {
      const auto& r = std::get<TJwwEntSldD>(e.record);
      SendSolidAttributes(g, r.att, r.Color);
      std::invoke(e.yn == 14 ? &TJGdata::S_SolidO : &TJGdata::S_SolidG, g, r.cx, r.cy, r.cr, r.he,
                  r.ka, r.sa, r.da, r.ri);
      break;
    }
    default:
      FAIL() << "no drawing command for kind " << e.yn;
  }
}

// The index advances in the body because a polyline consumes several entities at once. Lines with
// curve number 0 are sent singly.
void SendCase(TJGdata& g, const RoundTripCase& c) {
  for (std::size_t k = 0; k < c.entities.size();) {
    const RoundTripEntity& e = c.entities[k];
    if (e.yn == 1 && std::get<TJwwEntLine>(e.record).CrvNo > 0) {
      k = SendPolyline(g, c.entities, k);
    } else {
      SendEntity(g, e);
      ++k;
    }
  }
}

class RoundTrip : public testing::TestWithParam<std::tuple<RoundTripCase, bool>> {
 protected:
  void SetUp() override {
    // The random suffix keeps test processes running at the same time out of each other's folder.
    folder_ =
        fs::temp_directory_path() / ("kesmo-roundtrip-" + std::to_string(std::random_device{}()));
    fs::remove_all(folder_);
    ASSERT_TRUE(fs::create_directory(folder_));
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

TEST_P(RoundTrip, ReaderStoresWhatTheCommandsSent) {
  const auto& [c, utf8] = GetParam();
  const std::u16string path = (folder_ / "JWC_TEMP.TXT").u16string();

  TJGdata writer;
  writer.S_Init();
  // Without this flag S_Wid sends nothing, and the widths in the expected records would be lost.
  writer.WidF = true;
  writer.MojiCode = utf8;
  SendCase(writer, c);
  writer.SaveTempFile(path);

  TJGdata reader;
  // A second model reads the file, so everything compared, the encoding flag included, must have
  // come from the file and not from the writer's state.
  reader.OpenTempFile(path);
  EXPECT_EQ(reader.MojiCode, utf8);
  EXPECT_EQ(StoredEntities(reader), c.entities);
}

// Each case runs twice, once per encoding. The suffix keeps the two test names distinct, as
// GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Writer, RoundTrip,
                         testing::Combine(testing::ValuesIn(RoundTripCases()), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<RoundTripCase, bool>>& info) {
                           return std::get<0>(info.param).name +
                                  (std::get<1>(info.param) ? "Utf8" : "Ansi");
                         });

}  // namespace
