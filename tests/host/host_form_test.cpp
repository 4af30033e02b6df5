// The exchange file that the host writes for a batch file: its bytes in the host's
// forms, derived by hand, and what the library reads back from it.
#include <gtest/gtest.h>

#include <kesmo/exchange/JwwGaibu.h>
#include "exchange/EntityStore.h"
#include "host/BatchDirectives.h"
#include "host/HostForm.h"
#include "tests/common/BatchText.h"
#include "tests/common/ModelCompare.h"
#include "tests/common/TempFolder.h"
#include "util/CodePage.h"

using kesmo::EntityKind;
using kesmo::ForEachKind;
using kesmo::KindCode;
using kesmo::Utf8ToUtf16;
using kesmo::host::BatchFile;
using kesmo::host::HostPoint;
using kesmo::host::ParseBatchFile;
using kesmo::host::WriteHostForm;

namespace {

class HostFormTest : public ::testing::Test {
 protected:
  // Reads bytes into model through a file, as the command reads its exchange file.
  void Read(const std::string& bytes, TJGdata& model) {
    const auto path = folder_.Path() / ("file" + std::to_string(++files_) + ".txt");
    WriteBytes(path, bytes);
    model.OpenTempFile(Utf8ToUtf16(path.string()));
  }
  BatchFile Batch(const std::string& bytes) {
    BatchFile b;
    std::string error;
    EXPECT_TRUE(ParseBatchFile(bytes, b, error)) << error;
    return b;
  }

 private:
  TempFolder folder_;
  int files_ = 0;
};

const std::string kEnvironment = CrLfLines({
    "file=C:\\jww\\plan.jww",
    "hk 30",
    "hs 50 50 100 1000000 1 1 1 1 1 1 1 1 1 1 1 0.5",
    "hzs 420 297",
    "hcw 2 2.5 3 4 5 6 7 8 9 10",
    "hch 2 2.5 3 4 5 6 7 8 9 10",
    "hcd 0 0 0.5 0.5 0.5 1 1 1 1 1",
    "hcc 1 1 2 2 3 3 4 4 5 12345678",
    "hn -6000 -100 6000 3000",
    "lg1",
    "ly2",
    "lc2",
    "lt1",
});

// The text sizes of kEnvironment as the host writes them, colours in fields of seven.
const std::string kWrittenSizes = CrLfLines({
    "hs 50 50 100 1e+06 1 1 1 1 1 1 1 1 1 1 1 0.5",
    "hcw 2 2.5 3 4 5 6 7 8 9 10",
    "hch 2 2.5 3 4 5 6 7 8 9 10",
    "hcd 0 0 0.5 0.5 0.5 1 1 1 1 1",
    "hcc      1      1      2      2      3      3      4      4      5 12345678",
});

// The header that the directives ask for, byte for byte in the host's order and
// forms, after the drawing of kEnvironment and the case's own lines.
TEST_F(HostFormTest, WritesTheHostsFormsByteForByte) {
  const struct {
    const char* name;
    std::string drawing;  // after kEnvironment
    std::string batch;
    std::vector<HostPoint> points;
    std::string expected;
  } cases[] = {
      // Every header line: scales in their short form, each point's suffix padded
      // to three characters, the attributes after the points, then "#". With #h0
      // nothing is selected and no entity follows.
      {"every header line",
       CrLfLines({"cn2", "cn\"$<ＭＳ ゴシック>", "hp1 9 9", "-5000 0 5000 0"}),
       Cp932(CrLfLines({"REM 題名", "REM #jww", "REM #hf", "REM #zs", "REM #h0", "REM #1- 始点",
                        "REM #2 終点", "REM #e", "prog"})),
       {{17488.029324678, 27572.5384565112}, {-19402.9706752907, 23856.538456514}},
       Cp932(CrLfLines({"hq", "file=C:\\jww\\plan.jww", "hk 30"}) + kWrittenSizes +
             CrLfLines({
                 "hn 0 0 0 0",
                 "hzs 420 297",
                 "hp1-  17488.029324678 27572.5384565112",
                 "hp2   -19402.9706752907 23856.538456514",
                 "lg1",
                 "ly2",
                 "lc2",
                 "lt1",
                 "cn2",
                 "cn\"$<ＭＳ ゴシック>",
                 "#",
             }))},
      // Without #hf, #zs and #h the file has no file name, sheet size, range or
      // entities; a free text size is written with its sizes and colour; a UTF-8
      // batch file (with its byte-order mark) gets a UTF-8 file with the mark.
      {"only what the directives ask for",
       CrLfLines({"cn0 2.5 3 0.5 4", "cn\"$<ＭＳ 明朝>", "-5000 0 5000 0"}),
       "\xEF\xBB\xBF" + CrLfLines({"REM 題名", "REM #jww", "REM #3ln 線上の点", "REM #e", "prog"}),
       {{1.5, -2}},
       "\xEF\xBB\xBF" + CrLfLines({"hq", "hk 30"}) + kWrittenSizes +
           CrLfLines({
               "hp3ln 1.5 -2",
               "lg1",
               "ly2",
               "lc2",
               "lt1",
               "cn0 2.5 3 0.5 4",
               "cn\"$<ＭＳ 明朝>",
               "#",
           })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata drawing;
    Read("\xEF\xBB\xBF" + kEnvironment + c.drawing, drawing);
    EXPECT_EQ(WriteHostForm(Batch(c.batch), drawing, c.points), c.expected);
  }
}

// A drawing with an entity of every kind (the block last: blocks follow the others).
const std::string kEntities = CrLfLines({
    "cn0 2.5 3 0.5 4",
    "cn\"$<ＭＳ 明朝>",
    "lc5",
    "-5000 0 5000 0",
    "ci 0 0 100",
    "lc6",
    "lt3",
    "ci 0 0 200 0 90 1 0",
    "cn3",
    "ch 10 20 1 0 \"文字 text",
    "pn4",
    "pt 1 2",
    "pt 3 4 2 45 5",
    "msg",
    "0 0 100 0",
    "cs 40 2 1 0 \"100",
    "lc10 255",
    "sl 0 0 10 10",
    "sl 0 0 10 0 10 10",
    "sl 0 0 10 0 10 10 0 10",
    "sc 0 0 50 1 0 0 90 5",
    "se 0 0 50 1 0 0 90 0",
    "so 0 0 50 1 0 0 90 20",
    "sg 0 0 50 1 0 0 90 20",
    "lg3",
    "lc7",
    "BL 5 5 Door A",
});

// Read back by the library, the file gives the drawing's environment, its current
// attributes, every entity as the drawing holds it and the points with their kinds.
TEST_F(HostFormTest, ReadBackGivesTheDrawingAndThePoints) {
  TJGdata drawing;
  Read("\xEF\xBB\xBF" + kEnvironment + kEntities, drawing);
  ASSERT_EQ(drawing.EntN, 15);
  const BatchFile batch =
      Batch(CrLfLines({"REM t", "REM #jww", "REM #hf", "REM #zs", "REM #h1", "REM #1- a",
                       "REM #2ci b", "REM #4ch c", "REM #e", "prog"}));
  const std::string written = WriteHostForm(batch, drawing, {{1, 2}, {-3.25, 4e6}, {0.1, 0}});
  EXPECT_NE(written.find("\r\n -5000 0 5000 0\r\n"), std::string::npos)
      << "a line record starts with a blank";
  TJGdata back;
  Read(written, back);
  EXPECT_EQ(back.ZumenFile, drawing.ZumenFile);
  EXPECT_EQ(back.Jikukaku, 30);
  EXPECT_EQ(back.LGrpScale, drawing.LGrpScale);
  EXPECT_EQ(back.ZumenXsize, 420);
  EXPECT_EQ(back.ZumenYsize, 297);
  EXPECT_TRUE(model_compare::SameMojisyu(back, drawing));
  EXPECT_EQ(back.AreaX1, -6000);
  EXPECT_EQ(back.AreaY2, 3000);
  EXPECT_EQ(back.CurLGrp, 1);
  EXPECT_EQ(back.CurLay, 2);
  EXPECT_EQ(back.CurCol, 2);
  EXPECT_EQ(back.CurLtp, 1);
  EXPECT_EQ(back.CurMjs, 0);
  EXPECT_EQ(back.CurMjsH, 3);
  EXPECT_EQ(back.CurMjsC, 4);
  EXPECT_EQ(back.CurFont, u"<ＭＳ 明朝>");
  const struct {
    int n;
    double x, y;
    int32_t sta;
  } points[] = {{1, 1, 2, 1}, {2, -3.25, 4e6, 3}, {4, 0.1, 0, 4}};
  for (const auto& p : points) {
    const TJwwIndPoint& got = back.IPoints[static_cast<std::size_t>(p.n)];
    EXPECT_TRUE(got.flg) << p.n;
    EXPECT_EQ(got.x, p.x) << p.n;
    EXPECT_EQ(got.y, p.y) << p.n;
    EXPECT_EQ(got.sta, p.sta) << p.n;
  }
  EXPECT_FALSE(back.IPoints[3].flg);
  EXPECT_TRUE(model_compare::SameEntityList(back, drawing));
  ForEachKind([&](auto store) {
    using S = decltype(store);
    EXPECT_TRUE(model_compare::SameEntities(S::Count(back), S::Array(back), S::Count(drawing),
                                            S::Array(drawing)))
        << "kind " << KindCode(S::kind);
  });
}

// #h3 hands over the texts only; #h4 every entity, with no range.
TEST_F(HostFormTest, SelectionDirectivesChooseTheEntities) {
  TJGdata drawing;
  Read("\xEF\xBB\xBF" + kEnvironment + kEntities, drawing);
  const struct {
    const char* directive;
    int32_t entities;
    const char* range;
  } cases[] = {{"REM #h3", 1, "\r\nhn -6000 -100 6000 3000\r\n"},
               {"REM #h4", 15, "\r\nhn 0 0 0 0\r\n"},
               {"REM #h0", 0, "\r\nhn 0 0 0 0\r\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.directive);
    const std::string written = WriteHostForm(
        Batch(CrLfLines({"REM t", "REM #jww", c.directive, "REM #e", "p"})), drawing, {});
    EXPECT_NE(written.find(c.range), std::string::npos);
    TJGdata back;
    Read(written, back);
    EXPECT_EQ(back.EntN, c.entities);
    if (c.entities == 1) {
      EXPECT_EQ(back.EntNo[0].yn, KindCode(EntityKind::Text));
    }
  }
  EXPECT_EQ(drawing.EntN, 15) << "the drawing keeps its entities";
  EXPECT_EQ(drawing.t_MemN, 0);
}

// The sample drawing in the host's forms is what the host writes for KESMO.BAT
// (packed in CP932 with CR LF) and the sample's own environment and points.
TEST_F(HostFormTest, TheHostFormSampleIsWhatTheHostWritesForKesmoBat) {
  const std::string root = KESMO_SOURCE_ROOT;
  const std::string sample = ReadBytes(root + "/samples/host-form.txt");
  TJGdata drawing;
  Read(sample, drawing);
  const BatchFile batch = Batch(Cp932(WithCrLf(ReadBytes(root + "/app/win32/KESMO.BAT"))));
  std::vector<HostPoint> points;
  for (std::size_t n = 1; n <= 4; ++n)
    points.push_back({drawing.IPoints[n].x, drawing.IPoints[n].y});
  EXPECT_EQ(WriteHostForm(batch, drawing, points), sample);
}

}  // namespace
