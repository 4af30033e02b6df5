// The records that the batch file's directives add to the exchange file the host
// writes: their bytes, and what the library reads back from them.
#include <gtest/gtest.h>

#include <kesmo/exchange/JwwGaibu.h>
#include "host/BatchDirectives.h"
#include "host/HostForm.h"
#include "host/PaperUnits.h"
#include "tests/common/BatchText.h"
#include "tests/common/ModelFromText.h"
#include "tests/common/TempFolder.h"
#include "util/CodePage.h"

using kesmo::Utf8ToUtf16;
using kesmo::host::BatchFile;
using kesmo::host::PaperToDrawingUnits;
using kesmo::host::ParseBatchFile;
using kesmo::host::WriteHostForm;

namespace {

// Reads bytes through a file, as a command reads its exchange file.
void ReadBack(const std::string& bytes, TJGdata& model) {
  TempFolder folder;
  WriteBytes(folder.Path() / "JWC_TEMP.TXT", bytes);
  model.OpenTempFile(Utf8ToUtf16((folder.Path() / "JWC_TEMP.TXT").string()));
}

BatchFile Batch(std::initializer_list<const char*> directives) {
  std::string s = "REM t\r\nREM #jww\r\n";
  for (const char* d : directives) s += std::string("REM ") + d + "\r\n";
  BatchFile b;
  std::string error;
  EXPECT_TRUE(ParseBatchFile(s + "REM #e\r\nprog\r\n", b, error)) << error;
  return b;
}

bool Has(const std::string& written, const std::string& line) {
  return written.find("\r\n" + line + "\r\n") != std::string::npos;
}

// The drawing's current attributes: layer group 1, layer 2.
const char* const kCurrent = "hzs 594 420\nlg1\nly2\nlc2\nlt1\ncn3\ncn\"$F";

// #zs, #zk, #zw, the reference point #hp (point 0), a point and continuous points
// up to 4: the header byte for byte. Read back, the library takes points 1 to 3
// and the width, and leaves point 0 alone (its points are 1 to 99).
TEST(HostFormDirectives, HeaderRecordsByteForByte) {
  TJGdata drawing;
  LoadModel(drawing, kCurrent);
  const BatchFile batch = Batch({"#zs", "#zk", "#zw", "#h0", "#hp ref", "#1 a", "#4# more"});
  const std::string written = WriteHostForm(batch, drawing, {{10, 20}, {1, 1}, {2, 2.5}, {3, -3}});
  std::string hcc = "hcc";
  for (int k = 0; k < 10; ++k) hcc += "      2";
  EXPECT_EQ(written, CrLfLines({"hq",
                                "hk 0",
                                "hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",
                                "hcw 3 3 3 3 3 3 3 3 3 3",
                                "hch 3 3 3 3 3 3 3 3 3 3",
                                "hcd 0 0 0 0 0 0 0 0 0 0",
                                hcc.c_str(),
                                "hn 0 0 0 0",
                                "hzs 594 420",
                                "hzk 35 0 8 16",
                                "hp0   10 20",
                                "hp1   1 1",
                                "hp2   2 2.5",
                                "hp3   3 -3",
                                "lg1",
                                "ly2",
                                "lc2",
                                "lt1",
                                "lw0",
                                "cn3",
                                "cn\"$F",
                                "#"}));
  TJGdata back;
  ReadBack(written, back);
  EXPECT_FALSE(back.IPoints[0].flg);
  EXPECT_EQ(back.IPointN, 3);
  EXPECT_EQ(back.IPoints[2].y, 2.5);
  EXPECT_EQ(back.IPoints[3].x, 3);
  EXPECT_FALSE(back.IPoints[4].flg) << "the points stop where the --point answers stop";
  EXPECT_TRUE(back.WidF);
  EXPECT_EQ(back.CurWid, 0);
  EXPECT_EQ(back.ZumenXsize, 594);
}

// #gn: the layer table after a second "#", the states and names the drawing gives
// read back as they were; a drawing without states gives the defaults.
TEST(HostFormDirectives, LayerTableReadsBack) {
  TJGdata drawing;
  LoadModel(drawing, std::string(kCurrent) +
                         "\nlg0 11\nlgnWalls and doors\nly1 01\nlyn\"two  blanks \"q\"\nlgA 2\n"
                         "lgn Leading\nlyF 13\nlynlast");
  const std::string written = WriteHostForm(Batch({"#h4", "#gn"}), drawing, {});
  EXPECT_TRUE(Has(written, "#\r\nlg0 11"));
  EXPECT_TRUE(Has(written, "lgnWalls and doors"));
  EXPECT_TRUE(Has(written, "ly1 01"));
  EXPECT_TRUE(Has(written, "lyn\"two  blanks \"q\""));
  EXPECT_TRUE(Has(written, "lgA 02"));
  EXPECT_TRUE(Has(written, "lgn Leading"));
  TJGdata back;
  ReadBack(written, back);
  EXPECT_EQ(back.LGrpStat, drawing.LGrpStat);
  EXPECT_EQ(back.LayStat, drawing.LayStat);
  EXPECT_EQ(back.LGrpName, drawing.LGrpName);
  EXPECT_EQ(back.LayName, drawing.LayName);
  EXPECT_EQ(back.LayName[1], u"two  blanks \"q\"");
  EXPECT_EQ(back.LGrpName[10], u" Leading");
  EXPECT_EQ(back.CurLGrp, 1);
  EXPECT_EQ(back.CurLay, 2);

  TJGdata plain;
  LoadModel(plain, kCurrent);
  const std::string defaults = WriteHostForm(Batch({"#gn"}), plain, {});
  EXPECT_TRUE(Has(defaults, "lg0 02"));
  EXPECT_TRUE(Has(defaults, "lg1 03\r\nly0 02\r\nly1 02\r\nly2 03"));
  EXPECT_EQ(defaults.find("lgn"), std::string::npos) << "no names";
  TJGdata backDefaults;
  ReadBack(defaults, backDefaults);
  EXPECT_EQ(backDefaults.LGrpStat[1], 3);
  EXPECT_EQ(backDefaults.LGrpStat[0], 2);
  EXPECT_EQ(backDefaults.LayStat[1 * 16 + 2], 3);
  EXPECT_EQ(backDefaults.LayStat[15 * 16 + 15], 2);
}

// A drawing of a curve, a line with attribute bits, a text with its reference
// point, a dimension, a solid and a block.
const char* const kEntities =
    "lg0\nly0\nlc1\nlt1\ncn1\ncn\"$F\npl\n0 0 10 0\n10 0 10 10\n#\nz1\nz3\n0 0 5 5\ncc3\n"
    "ch 1 1 1 0 \"abc\nmsg\n0 0 100 0\ncs 40 2 1 0 \"100\nlc10 255\nsl 0 0 10 10\nBL 5 5 Door";

// #ht keeps its kinds out of the entity part; #zz and #zc find the bits and the
// text's reference point written; #zw every entity's width.
TEST(HostFormDirectives, KeptKindsBitsAndWidths) {
  TJGdata drawing;
  LoadModel(drawing, kEntities);
  ASSERT_EQ(drawing.EntN, 7);
  const struct {
    std::initializer_list<const char*> directives;
    int32_t entities;
    bool curve, block, widths;
  } cases[] = {
      {{"#h4"}, 7, true, true, false},
      {{"#h4", "#ht10"}, 6, true, false, false},
      {{"#h4", "#ht2"}, 5, false, true, false},
      {{"#h4", "#ht1", "#ht2", "#ht3", "#ht4", "#zz", "#zc", "#zw"}, 2, false, false, true},
      {{"#h4", "#ht10", "#ht20", "#ht30", "#ht40"}, 2, false, false, false},
  };
  for (const auto& c : cases) {
    std::string name;
    for (const char* d : c.directives) name += std::string(d) + " ";
    SCOPED_TRACE(name);
    const std::string written = WriteHostForm(Batch(c.directives), drawing, {});
    EXPECT_EQ(Has(written, "pl"), c.curve);
    EXPECT_EQ(written.find("\r\nBL "),
              c.block ? written.find("\r\nBL 5 5 Door") : std::string::npos);
    EXPECT_EQ(Has(written, "lw0"), c.widths);
    EXPECT_TRUE(Has(written, "z1\r\nz3"));
    EXPECT_TRUE(Has(written, "cc3"));
    TJGdata back;
    ReadBack(written, back);
    EXPECT_EQ(back.EntN, c.entities);
    EXPECT_EQ(back.EntTextN, 1);
    ASSERT_EQ(back.EntTextN, 1);
    EXPECT_EQ(back.EntText[0].cc, 3);
    EXPECT_EQ(back.WidF, c.widths);
  }
  EXPECT_EQ(drawing.EntN, 7) << "the drawing keeps its entities";
  EXPECT_FALSE(drawing.WidF) << "and its widths flag";
}

// #bz: "bz" before the points; the range and the points by the current layer
// group's scale, each entity by its own group's: coordinates and radii divided,
// text sizes, angles, ratios, directions and marker factors as they are. The
// drawing keeps its values; read back and converted with its scales, each
// entity is the drawing's again.
TEST(HostFormDirectives, PaperUnits) {
  TJGdata drawing;
  // Current group 1 at 1:20; group 0 at 1:50, group 2 at 2:1.
  LoadModel(drawing,
            "hs 50 20 0.5 1 1 1 1 1 1 1 1 1 1 1 1 1\nhn 0 0 1000 500\nlg1\nly0\nlc1\nlt1\ncn1\n"
            "cn\"$F\n#\nlg0\n100 200 300 400\nci 500 250 100\nci 0 0 100 30 90 0.5 45\n"
            "ch 50 100 1 0 \"abc\npt 25 75 1.5 30 2\nlg2\n1 2 3 4\nso 1 1 2 1 0 0 270 1");
  ASSERT_EQ(drawing.EntN, 7);
  const std::vector<TJwwEntLine> lines(drawing.EntLine.begin(), drawing.EntLine.end());
  const std::vector<TJwwEntArc> arcs(drawing.EntArc.begin(), drawing.EntArc.end());
  const std::string written = WriteHostForm(Batch({"#h1", "#bz", "#1 a"}), drawing, {{200, -40}});
  EXPECT_TRUE(Has(written, "hn 0 0 50 25\r\nbz\r\nhp1   10 -2")) << written;
  for (const char* record : {" 2 4 6 8", "ci 10 5 2", "ci 0 0 2 30 90 0.5 45", "ch 1 2 1 0 \"abc",
                             "pt 0.5 1.5 1.5 30 2", "so 2 2 4 1 0 0 270 2"})
    EXPECT_TRUE(Has(written, record)) << record;
  EXPECT_EQ(written.find("bz"), written.rfind("bz")) << "one bz line";
  EXPECT_EQ(drawing.EntLine, lines);
  EXPECT_EQ(drawing.EntArc, arcs);

  TJGdata back;
  ReadBack(written, back);
  EXPECT_TRUE(back.Zusun);
  PaperToDrawingUnits(back, drawing);
  EXPECT_FALSE(back.Zusun);
  ASSERT_EQ(back.EntN, 7);
  ASSERT_EQ(back.EntLineN, 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(back.EntLine[i].x1, drawing.EntLine[i].x1);
    EXPECT_EQ(back.EntLine[i].y2, drawing.EntLine[i].y2);
  }
  EXPECT_EQ(back.EntCirc[0].cr, 100);
  EXPECT_EQ(back.EntArc[0].cr, 100);
  EXPECT_EQ(back.EntArc[0].he, 0.5);
  EXPECT_EQ(back.EntText[0].x1, 50);
  EXPECT_EQ(back.EntText[0].mh, drawing.EntText[0].mh);
  EXPECT_EQ(back.EntMark[0].py, 75);
  EXPECT_EQ(back.EntMark[0].bai, 1.5);
  EXPECT_EQ(back.EntSldO[0].cr, 2);
  EXPECT_EQ(back.EntSldO[0].ri, 1);

  // The host says itself when it writes in paper units: a drawing that held "bz"
  // is handed over without it, in its own units.
  TJGdata marked;
  LoadModel(marked, "bz\nlg0\n100 200 300 400");
  ASSERT_TRUE(marked.Zusun);
  const std::string plain = WriteHostForm(Batch({"#h4"}), marked, {});
  EXPECT_EQ(plain.find("bz"), std::string::npos) << plain;
  EXPECT_TRUE(Has(plain, " 100 200 300 400"));
  EXPECT_TRUE(marked.Zusun);
}

}  // namespace
