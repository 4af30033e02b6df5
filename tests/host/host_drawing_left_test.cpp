// The drawing as the host leaves it: which handed-over entities the command sent
// back, the picture of what is left and what was lost, and the result written as
// an exchange file that reads back as that drawing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <numeric>
#include <string>
#include <vector>

#include <kesmo/exchange/JwwGaibu.h>
#include "host/DrawingLeft.h"
#include "host/HostForm.h"
#include "host/ResultDrawing.h"
#include "host/ResultSummary.h"
#include "host/Scene.h"
#include "host/SvgWriter.h"
#include "tests/common/ModelCompare.h"
#include "tests/common/ModelFromText.h"
#include "tests/common/TempFolder.h"
#include "util/CodePage.h"
#include "util/TextFile.h"

using kesmo::Utf8ToUtf16;
using kesmo::host::AppendEntities;
using kesmo::host::BatchFile;
using kesmo::host::BatchSelection;
using kesmo::host::BuildScene;
using kesmo::host::DrawingLeft;
using kesmo::host::KindsSummary;
using kesmo::host::LeaveDrawing;
using kesmo::host::ResultClash;
using kesmo::host::Scene;
using kesmo::host::SceneState;
using kesmo::host::WriteDrawingFile;
using kesmo::host::WriteHostForm;
using kesmo::host::WriteSvg;

namespace {

const char kEnvironment[] =
    "file=C:\\jww\\plan.jww\nhk 30\nhs 50 100 1 1 1 1 1 1 1 1 1 1 1 1 1 1\nhzs 420 297\n"
    "hcw 2 2.5 3 4 5 6 7 8 9 10\nhch 2 2.5 3 4 5 6 7 8 9 10\nhcd 0 0 0.5 0.5 0.5 1 1 1 1 1\n"
    "hcc 1 1 2 2 3 3 4 4 5 6\nhn -6000 -100 6000 3000\nhp1 1.5 2\nhp3ci -7 8\n"
    "lg1\nly2\nlc3\nlt1\ncn0 2.5 3 0.5 4\ncn\"$<ＭＳ 明朝>\n#\n";

// One entity of every kind, with values that no short decimal holds.
const char kEntities[] =
    "lc5\n-5000.123456789012 0.1 5000 1e-7\nci 0 0 100.333333333333\nlt3\n"
    "ci 0 0 200 10.1 90.2 0.7 12.5\ncn3\nch 10 20 0.6 0.8 \"文字 text\npn4\npt 1 2\n"
    "pt 3 4 2 45 5\nmsg\n0 0 100 0\ncs 40 2 1 0 \"100\nlc10 255\nsl 0 0 10 10\n"
    "sl 0 0 10 0 10 10\nsl 0 0 10 0 10 10 0 10\nsc 0 0 50 1 0 0 90 5\nse 0 0 50 1 0 0 90 100\n"
    "so 0 0 50 0.5 30 0 -90 20\nsg 0 0 50 1 0 0 90 20\nlg3\nlc7\nBL 5 5 Door A\n";

std::vector<std::size_t> All(const TJGdata& d) {
  std::vector<std::size_t> all(static_cast<std::size_t>(d.EntN));
  std::iota(all.begin(), all.end(), std::size_t{0});
  return all;
}

class DrawingLeftTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadModel(drawing_, std::string(kEnvironment) + kEntities);
    ASSERT_EQ(drawing_.EntN, 15);
    BatchFile batch;
    batch.selection = BatchSelection::Inside;
    Read(WriteHostForm(batch, drawing_, {}), handed_);
    ASSERT_EQ(handed_.EntN, 15);
  }

  // Reads bytes into a model through a file, as the host reads a command's list.
  void Read(const std::string& bytes, TJGdata& model) {
    const auto path = folder_.Path() / ("file" + std::to_string(++files_) + ".txt");
    WriteBytes(path, bytes);
    model.OpenTempFile(Utf8ToUtf16(path.string()));
  }

  // What a command returns when it sends the handed-over entities at positions
  // back through the library, unchanged, then the extra lines.
  void Returned(const std::vector<std::size_t>& positions, TJGdata& returned,
                const std::vector<std::u16string>& extra = {}) {
    std::vector<std::u16string> lines;
    AppendEntities(handed_, positions, lines);
    lines.insert(lines.end(), extra.begin(), extra.end());
    Read(kesmo::EncodeLines(lines, lines.size(), true), returned);
  }

  TJGdata drawing_, handed_;

 private:
  TempFolder folder_;
  int files_ = 0;
};

// Every kind sent back unchanged through the library counts as sent back; what
// was left out, or moved, is lost; other attributes do not matter.
TEST_F(DrawingLeftTest, SentBackIsTheSameKindAtTheSamePlace) {
  TJGdata unchanged;
  Returned(All(handed_), unchanged);
  EXPECT_TRUE(LeaveDrawing(drawing_, All(drawing_), handed_, unchanged).erased.empty());

  std::vector<std::size_t> some = All(handed_);
  some.erase(some.begin() + 4);
  some.erase(some.begin() + 1);
  TJGdata partly;
  Returned(some, partly, {u"ci 0 0 100.3333333333"});  // the circle again, moved
  EXPECT_EQ(LeaveDrawing(drawing_, All(drawing_), handed_, partly).erased,
            (std::vector<std::size_t>{1, 4}));

  // Sent again on layer 2 in colour 5, as the relayer example does: the library
  // does not re-send blocks, so the block is lost.
  handed_.S_Init();
  handed_.S_EntAllp(-1, 2, 5, -1, -1, -1, -1, -1);
  std::vector<std::u16string> lines(handed_.t_Mem.begin(), handed_.t_Mem.begin() + handed_.t_MemN);
  handed_.StopJwwGaibu();
  TJGdata relayered;
  Read(kesmo::EncodeLines(lines, lines.size(), true), relayered);
  const DrawingLeft left = LeaveDrawing(drawing_, All(drawing_), handed_, relayered);
  ASSERT_EQ(left.erased.size(), 1u);
  EXPECT_EQ(handed_.EntNo[left.erased[0]].yn, 8);
  EXPECT_EQ(KindsSummary(handed_, left.erased), "1 block");
  EXPECT_TRUE(left.untouched.empty());
}

// Two equal entities handed over and one returned: one of them is lost. Entities
// not erased stay, whatever was returned.
TEST_F(DrawingLeftTest, EachReturnedEntityAnswersForOne) {
  TJGdata drawing, handed, returned;
  LoadModel(drawing, std::string(kEnvironment) + "0 0 1 1\n0 0 1 1\n5 5 6 6\n");
  LoadModel(handed, std::string(kEnvironment) + "0 0 1 1\n0 0 1 1\n");
  LoadModel(returned, "lc9\n0 0 1 1\n");
  const DrawingLeft left = LeaveDrawing(drawing, {0, 1}, handed, returned);
  EXPECT_EQ(left.erased, (std::vector<std::size_t>{1}));
  EXPECT_EQ(left.untouched, (std::vector<std::size_t>{2}));
  const DrawingLeft none = LeaveDrawing(drawing, {}, handed, returned);
  EXPECT_TRUE(none.erased.empty());
  EXPECT_EQ(none.untouched, (std::vector<std::size_t>{0, 1, 2}));
}

// The result reads back as the drawing's environment, its own points and current
// attributes, the entities left, then those returned.
TEST_F(DrawingLeftTest, TheResultReadsBackAsTheDrawingLeft) {
  TJGdata returned;
  LoadModel(returned, "lg2\nly4\nlc6\n1 2 3 4\ncn0 1 2 0 3\nch 0 0 1 0 \"new\n");
  const std::vector<TJwwIndPoint> points = drawing_.IPoints;
  drawing_.IPoints[1] = {true, 99, 99, 0};  // what the hand-over gave the command
  TJGdata back;
  Read(WriteDrawingFile(drawing_, points, {1, 14}, returned), back);
  EXPECT_EQ(back.ZumenFile, drawing_.ZumenFile);
  EXPECT_EQ(back.Jikukaku, 30);
  EXPECT_EQ(back.LGrpScale, drawing_.LGrpScale);
  EXPECT_EQ(back.ZumenXsize, 420);
  EXPECT_EQ(back.ZumenYsize, 297);
  EXPECT_TRUE(model_compare::SameMojisyu(back, drawing_));
  EXPECT_EQ(back.AreaX1, -6000);
  EXPECT_EQ(back.AreaY2, 3000);
  EXPECT_TRUE(back.MojiCode);
  EXPECT_TRUE(back.IPoints[1].flg);
  EXPECT_EQ(back.IPoints[1].x, 1.5);
  EXPECT_EQ(back.IPoints[3].sta, 3);
  EXPECT_EQ(back.IPoints[3].y, 8);
  EXPECT_FALSE(back.IPoints[2].flg);
  EXPECT_EQ(back.CurLGrp, 1);
  EXPECT_EQ(back.CurLay, 2);
  EXPECT_EQ(back.CurCol, 3);
  EXPECT_EQ(back.CurMjs, 0);
  EXPECT_EQ(back.CurMjsC, 4);
  EXPECT_EQ(back.CurFont, u"<ＭＳ 明朝>");
  ASSERT_EQ(back.EntN, 4);
  EXPECT_EQ(back.EntNo[0].yn, 2);
  EXPECT_EQ(back.EntCirc[0], drawing_.EntCirc[0]);
  EXPECT_EQ(back.EntNo[1].yn, 8);
  // A block goes with its layer group, layer and colour, as the host hands it over.
  EXPECT_EQ(back.EntBlk[0].nam, drawing_.EntBlk[0].nam);
  EXPECT_EQ(back.EntBlk[0].px, 5);
  EXPECT_EQ(back.EntBlk[0].att.LGrp, 3);
  EXPECT_EQ(back.EntBlk[0].att.Col, 7);
  EXPECT_EQ(back.EntLine[0], returned.EntLine[0]);
  EXPECT_EQ(back.EntText[0], returned.EntText[0]);
}

// A drawing in the ANSI code page gives a result in it, with nothing left or
// returned: only the environment.
TEST_F(DrawingLeftTest, TheResultKeepsTheDrawingsEncoding) {
  TJGdata drawing, returned, back;
  Read(kesmo::EncodeLines({u"hk 5", u"lg0", u"ch 0 0 1 0 \"図"}, 3, false), drawing);
  const std::string bytes = WriteDrawingFile(drawing, drawing.IPoints, {}, returned);
  EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");
  Read(bytes, back);
  EXPECT_EQ(back.Jikukaku, 5);
  EXPECT_EQ(back.EntN, 0);
}

// The result never goes over a file that the cycle reads or hands over, by any
// path or link; any other file, existing or not, is free.
TEST(ResultClash, NamesTheFileItWouldOverwrite) {
  TempFolder folder;
  const auto drawing = folder.Path() / "drawing.txt", exchange = folder.Path() / "JWC_TEMP.TXT";
  WriteBytes(drawing, "hk 0\r\n");
  std::filesystem::create_symlink(drawing, folder.Path() / "link.txt");
  const std::vector<std::pair<std::string, std::filesystem::path>> files = {
      {"the drawing", drawing}, {"the exchange file", exchange}, {"the settings", ""}};
  EXPECT_EQ(ResultClash(drawing, files), "the drawing");
  EXPECT_EQ(ResultClash(folder.Path() / "link.txt", files), "the drawing");
  EXPECT_EQ(ResultClash(folder.Path() / "." / "drawing.txt", files), "the drawing");
  EXPECT_EQ(ResultClash(exchange, files), "the exchange file") << "not written yet";
  EXPECT_EQ(ResultClash(folder.Path() / "result.txt", files), "");
}

// The picture of the drawing left: the untouched entities grey, the lost ones
// dashed red and outlined, then what the command returned in its colours.
TEST_F(DrawingLeftTest, ThePictureShowsWhatIsLeftAndWhatWasLost) {
  TJGdata returned;
  LoadModel(returned, "lc2\n0 0 100 0\n");
  TJGdata handed;
  LoadModel(handed, std::string(kEnvironment) + "lc10 255\nsl 0 0 10 0 10 10\n");
  const Scene scene = BuildScene(drawing_, returned, {&drawing_, {0}, &handed, {0}});
  ASSERT_EQ(scene.shapes.size(), 3u);
  EXPECT_EQ(scene.shapes[0].state, SceneState::Untouched);
  EXPECT_EQ(scene.shapes[0].rgb, 0xA0A0A0);
  EXPECT_EQ(scene.shapes[1].state, SceneState::Erased);
  EXPECT_EQ(scene.shapes[1].rgb, 0x0000FF);
  EXPECT_EQ(scene.shapes[1].lineType, 2);
  EXPECT_FALSE(scene.shapes[1].filled);
  EXPECT_EQ(scene.shapes[2].state, SceneState::Returned);
  EXPECT_EQ(scene.shapes[2].rgb, 0);
  const std::string svg = WriteSvg(scene);
  for (const char* element :
       {"<path class=\"line untouched\"", "<path class=\"solid erased\"", "<path class=\"line\""})
    EXPECT_NE(svg.find(element), std::string::npos) << element << "\n" << svg;
  // A text left is grey too.
  const Scene texts = BuildScene(drawing_, returned, {&drawing_, {3}, nullptr, {}});
  ASSERT_EQ(texts.texts.size(), 1u);
  EXPECT_EQ(texts.texts[0].state, SceneState::Untouched);
  EXPECT_EQ(texts.texts[0].rgb, 0xA0A0A0);
}

}  // namespace
