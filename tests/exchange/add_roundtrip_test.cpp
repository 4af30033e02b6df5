// A model filled with the add operations, re-emitted with S_EntAll, written and
// read back, holds the same entities (both forms of the add operations, both
// encodings of the exchange file).
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include <kesmo/exchange/JwwGaibu.h>
#include "tests/exchange/RoundTripCases.h"

namespace {

namespace fs = std::filesystem;

// Sends entities on a full trip: add calls fill a model, S_EntAll turns it into exchange lines,
// SaveTempFile writes them and a second model reads the file. Entities are compared twice, after
// adding and after reading, so a failure tells which half changed the data. AsAdded and AsReadBack
// turn the case table into what each stage should hold. The plain add forms take their attributes
// from setter state in the model, so the setters have to run before the add call.
void SetAttributes(TJGdata& g, const TJwwEntAttr& at) {
  g.A_LGrp(at.LGrp);
  g.A_Lay(at.Lay);
  g.A_Col(at.Col, 0);
  g.A_Ltp(at.Ltp, 0);
  g.A_Wid(at.Wid);
  g.A_Attr(at.Attr);
}

// Attributes that the forms with attributes must override.
void SetOtherAttributes(TJGdata& g) {
  // If a form with attributes fell back on the setter state, these values would end up in the
  // stored entity and the comparison would fail.
  SetAttributes(g, TJwwEntAttr{0, 9, 9, 99, 99, 99, 31});
  g.A_PCol(99, 0);
}

void SetTextStyle(TJGdata& g, const TJwwEntText& t) {
  // Neither form of A_Text or A_Dim takes sizes, alignment or font as arguments, so this style
  // must be in force before both.
  g.A_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col, 0);
  g.A_Mbs(t.cc);
  g.A_Font(t.fo);
}

// Adds one entity of the table, by the plain form after the setters or by the
// form with attributes.
void AddEntity(TJGdata& g, const RoundTripEntity& e, bool withAt) {
  // The record's type selects the add call. Where two kinds share one record type, e.yn decides
  // between them.
  std::visit(
      [&](const auto& r) {
        using R = std::decay_t<decltype(r)>;
        if (withAt) {
          SetOtherAttributes(g);
        } else {
          SetAttributes(g, r.att);
        }
        // The branches need if constexpr because the lambda is compiled once per record type, and
        // each branch names fields that the other types may lack.
        if constexpr (std::is_same_v<R, TJwwEntLine>) {
          withAt ? g.A_Line(r.att, r.x1, r.y1, r.x2, r.y2) : g.A_Line(r.x1, r.y1, r.x2, r.y2);
        } else if constexpr (std::is_same_v<R, TJwwEntCircle>) {
          withAt ? g.A_Circle(r.att, r.cx, r.cy, r.cr) : g.A_Circle(r.cx, r.cy, r.cr);
        } else if constexpr (std::is_same_v<R, TJwwEntArc>) {
          withAt ? g.A_Arc(r.att, r.cx, r.cy, r.cr, r.sa, r.ea, r.he, r.ka)
                 : g.A_Arc(r.cx, r.cy, r.cr, r.sa, r.ea, r.he, r.ka);
        } else if constexpr (std::is_same_v<R, TJwwEntText>) {
          SetTextStyle(g, r);
          withAt ? g.A_Text(r.att, r.no, r.x1, r.y1, r.x2, r.y2, r.st)
                 : g.A_Text(r.no, r.x1, r.y1, r.x2, r.y2, r.st);
        } else if constexpr (std::is_same_v<R, TJwwEntPnt>) {
          // Plain points and markers take their colour from A_PCol, not from the A_Col call made
          // in SetAttributes. With attributes it stays at the 99 set above, which must not show
          // up.
          if (!withAt) g.A_PCol(r.att.Col, 0);
          withAt ? g.A_Ten(r.att, r.px, r.py) : g.A_Ten(r.px, r.py);
        } else if constexpr (std::is_same_v<R, TJwwEntMark>) {
          if (!withAt) g.A_PCol(r.att.Col, 0);
          withAt ? g.A_Mark(r.att, r.px, r.py, r.bai, r.ang, r.cod)
                 : g.A_Mark(r.px, r.py, r.bai, r.ang, r.cod);
        } else if constexpr (std::is_same_v<R, TJwwEntDim>) {
          // A dimension holds a line and a text record: the ends come from the first, the
          // placement, string and style from the second, and the attributes from the dimension
          // itself.
          SetTextStyle(g, r.txt);
          const TJwwEntLine& l = r.lin;
          const TJwwEntText& t = r.txt;
          withAt ? g.A_Dim(r.att, l.x1, l.y1, l.x2, l.y2, t.x1, t.y1, t.x2, t.y2, t.st)
                 : g.A_Dim(l.x1, l.y1, l.x2, l.y2, t.x1, t.y1, t.x2, t.y2, t.st);
        } else if constexpr (std::is_same_v<R, TJwwEntSld2>) {
          // The solid's Color is kept apart from its attributes and is no argument of either form,
          // so it is set for both.
          g.A_SCol(r.Color);
          withAt ? g.A_Solid2(r.att, r.x1, r.y1, r.x2, r.y2) : g.A_Solid2(r.x1, r.y1, r.x2, r.y2);
        } else if constexpr (std::is_same_v<R, TJwwEntSld3>) {
          g.A_SCol(r.Color);
          withAt ? g.A_Solid3(r.att, r.x1, r.y1, r.x2, r.y2, r.x3, r.y3)
                 : g.A_Solid3(r.x1, r.y1, r.x2, r.y2, r.x3, r.y3);
        } else if constexpr (std::is_same_v<R, TJwwEntSld4>) {
          g.A_SCol(r.Color);
          withAt ? g.A_Solid4(r.att, r.x1, r.y1, r.x2, r.y2, r.x3, r.y3, r.x4, r.y4)
                 : g.A_Solid4(r.x1, r.y1, r.x2, r.y2, r.x3, r.y3, r.x4, r.y4);
        } else if constexpr (std::is_same_v<R, TJwwEntSldC>) {
          g.A_SCol(r.Color);
          // Kind 12 goes through A_SolidC, the other kind with this record through A_SolidD.
          if (e.yn == 12) {
            withAt ? g.A_SolidC(r.att, r.cx, r.cy, r.cr, r.he, r.ka, r.sa, r.da, r.fl)
                   : g.A_SolidC(r.cx, r.cy, r.cr, r.he, r.ka, r.sa, r.da, r.fl);
          } else {
            withAt ? g.A_SolidD(r.att, r.cx, r.cy, r.cr, r.he, r.ka, r.sa, r.da, r.fl)
                   : g.A_SolidD(r.cx, r.cy, r.cr, r.he, r.ka, r.sa, r.da, r.fl);
          }
        } else if constexpr (std::is_same_v<R, TJwwEntSldD>) {
          g.A_SCol(r.Color);
          // The same split for the records with an inner radius: kind 14 is A_SolidO, otherwise
          // A_SolidG.
          if (e.yn == 14) {
            withAt ? g.A_SolidO(r.att, r.cx, r.cy, r.cr, r.he, r.ka, r.sa, r.da, r.ri)
                   : g.A_SolidO(r.cx, r.cy, r.cr, r.he, r.ka, r.sa, r.da, r.ri);
          } else {
            withAt ? g.A_SolidG(r.att, r.cx, r.cy, r.cr, r.he, r.ka, r.sa, r.da, r.ri)
                   : g.A_SolidG(r.cx, r.cy, r.cr, r.he, r.ka, r.sa, r.da, r.ri);
          }
        } else {
          // A record type without a branch compiles but fails here at run time, so a kind new to
          // the table cannot be skipped silently.
          ADD_FAILURE() << "no add operation for kind " << e.yn;
        }
      },
      e.record);
}

// Added lines belong to no polyline.
std::vector<RoundTripEntity> AsAdded(std::vector<RoundTripEntity> entities) {
  // Works on its own copy, because the caller still needs the unchanged table.
  for (RoundTripEntity& e : entities) {
    if (auto* line = std::get_if<TJwwEntLine>(&e.record)) line->CrvNo = 0;
  }
  return entities;
}

// Texts, points, markers and most solids are re-emitted without a line type,
// texts and most solids also without a width: the reader gives them the ones
// in force, which the entities before them set.
std::vector<RoundTripEntity> AsReadBack(std::vector<RoundTripEntity> entities) {
  // Running values, updated in table order, that start with what the reader is expected to assume
  // before anything is sent. A text after a line with Ltp 3 is thus expected to come back with Ltp
  // 3.
  int32_t ltp = 1;
  int32_t wid = 0;
  for (RoundTripEntity& e : entities) {
    std::visit(
        [&](auto& r) {
          using R = std::decay_t<decltype(r)>;
          // Kinds 1, 2, 3 and 7 set both values, kinds 5, 6, 9 and 13 set the width alone, and the
          // others inherit both.
          const bool sendsLtp = e.yn == 1 || e.yn == 2 || e.yn == 3 || e.yn == 7;
          const bool sendsWid = sendsLtp || e.yn == 5 || e.yn == 6 || e.yn == 9 || e.yn == 13;
          const TJwwEntAttr* style = &r.att;
          // A dimension sends the style of its line record, which may differ from its own
          // attributes.
          if constexpr (std::is_same_v<R, TJwwEntDim>) style = &r.lin.att;
          if (sendsLtp) ltp = style->Ltp;
          if (sendsWid) wid = style->Wid;
          // Assigned for every kind: one that sends its own style gets the same value back, the
          // rest get the inherited one.
          r.att.Ltp = ltp;
          r.att.Wid = wid;
        },
        e.record);
  }
  return entities;
}

// The tuple holds the case, whether to use the forms with attributes, and whether to write UTF-8.
class AddThenReemit : public testing::TestWithParam<std::tuple<RoundTripCase, bool, bool>> {
 protected:
  void SetUp() override {
    // The random number keeps test processes that run at the same time out of each other's folder.
    folder_ =
        fs::temp_directory_path() / ("kesmo-add-reemit-" + std::to_string(std::random_device{}()));
    // A leftover folder of the same name would make create_directory return false and fail the
    // assertion below.
    fs::remove_all(folder_);
    ASSERT_TRUE(fs::create_directory(folder_));
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

TEST_P(AddThenReemit, ReaderStoresTheAddedEntities) {
  const auto& [c, withAt, utf8] = GetParam();
  const std::u16string path = (folder_ / "JWC_TEMP.TXT").u16string();

  TJGdata model;
  for (const RoundTripEntity& e : c.entities) AddEntity(model, e, withAt);
  const std::vector<RoundTripEntity> added = AsAdded(c.entities);
  // Stops here if adding already went wrong, since the comparison after reading would then say
  // nothing about the writer or reader.
  ASSERT_EQ(StoredEntities(model), added);

  // Has to stand between the last add and the first send, the order the writer needs.
  model.S_Init();
  model.WidF = true;
  model.MojiCode = utf8;
  // With -1 in all eight places nothing is filtered out: the reader is expected to find each added
  // entity.
  model.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  model.SaveTempFile(path);

  TJGdata reader;
  // The reader is given the path alone and is not told which encoding was chosen.
  reader.OpenTempFile(path);
  EXPECT_EQ(StoredEntities(reader), AsReadBack(added));
}

// Combine runs each case four times, for both add forms in both encodings.
INSTANTIATE_TEST_SUITE_P(
    Add, AddThenReemit,
    testing::Combine(testing::ValuesIn(RoundTripCases()), testing::Bool(), testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<RoundTripCase, bool, bool>>& info) {
      // The suffixes keep the four runs of a case apart, for example "WithAttributesUtf8" against
      // plain "Ansi".
      return std::get<0>(info.param).name + (std::get<1>(info.param) ? "WithAttributes" : "") +
             (std::get<2>(info.param) ? "Utf8" : "Ansi");
    });

}  // namespace
