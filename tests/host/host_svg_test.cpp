#include <gtest/gtest.h>

#include <regex>

#include "host/Scene.h"
#include "host/SvgWriter.h"
#include "tests/common/ModelFromText.h"

using kesmo::host::BuildScene;
using kesmo::host::Scene;
using kesmo::host::WriteSvg;

namespace {

const char kEnvironment[] =
    "hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n"
    "hzs 420 297\n"
    "hcw 2 2.5 3 4 5 6 7 8 9 10\n"
    "hch 2 2.5 3 4 5 6 7 8 9 10\n"
    "hcd 0 0 0.5 0.5 0.5 1 1 1 1 1\n"
    "hcc 2 2 2 2 2 2 2 2 2 2\n"
    "lg0\nhp1 0 0\nhp2 100 0\nhp3 50 20\nhp4 50 20";

std::string Svg(const std::string& drawingLines, const std::string& commandLines) {
  TJGdata drawing, commands;
  LoadModel(drawing, drawingLines);
  LoadModel(commands, commandLines);
  return WriteSvg(BuildScene(drawing, commands));
}

// The numbers of the root element's viewBox.
std::vector<double> ViewBox(const std::string& svg) {
  std::smatch m;
  const std::regex re("viewBox=\"([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+)\"");
  if (!std::regex_search(svg, m, re)) return {};
  return {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])};
}

// A dimension as the command sends it: extension lines, dimension line, text, ends.
const char kDimension[] =
    "lg0\nly0\nlc2\npn2\nlt1\nz3\n0 2 0 22\nz3\n100 2 100 22\nz3\n0 20 100 20\n"
    "cn3\ncc0\nz3\ncs 47 20.5 10 0 \"100\nz3\npt 0 20 1 180 7\nz3\npt 100 20 1 0 2";

// Blocks, arc and ring solids each have an element of their own; a block's name is
// its own kind of text, escaped like every text.
TEST(SvgWriter, BlocksAndArcAndRingSolids) {
  const std::string svg =
      Svg(kEnvironment, "lc3\nBL 10 10 \"<Door & frame>\nsc 0 0 5 1 0 0 90 0\nsg 0 0 5 1 0 0 90 2");
  EXPECT_EQ(CountOf(svg, "class=\"block\""), 1);
  EXPECT_EQ(CountOf(svg, "class=\"block-name\""), 1);
  EXPECT_NE(svg.find(">&lt;Door &amp; frame&gt;</text>"), std::string::npos);
  EXPECT_EQ(CountOf(svg, "class=\"solid\""), 2);
  EXPECT_EQ(CountOf(svg, "class=\"text\""), 0);
}

TEST(SvgWriter, HoldsOneElementPerEntity) {
  const std::string svg = Svg(kEnvironment, kDimension);
  EXPECT_EQ(CountOf(svg, "class=\"line\""), 3);
  EXPECT_EQ(CountOf(svg, "class=\"text\""), 1);
  EXPECT_NE(svg.find(">100</text>"), std::string::npos);
  EXPECT_EQ(CountOf(svg, "class=\"marker marker-7\""), 1);
  EXPECT_EQ(CountOf(svg, "class=\"marker marker-2\""), 1);
  EXPECT_NE(svg.find("class=\"marker marker-7\" d=\"M"), std::string::npos);
  EXPECT_EQ(CountOf(svg, "fill=\"#000000\" stroke=\"#000000\""), 1);  // ● is filled
  EXPECT_EQ(CountOf(svg, "class=\"ipoint\""), 3);                     // 3 and 4 share one mark
  EXPECT_NE(svg.find(">3,4</text>"), std::string::npos);
  EXPECT_EQ(svg.find("stroke-dasharray"), std::string::npos);
}

TEST(SvgWriter, TextAtItsSizeAngleAndFont) {
  const std::string svg = Svg(kEnvironment, "cn\"$ＭＳ 明朝\ncn4\nch 10 10 0 5 \"a<b&\"c\"");
  EXPECT_NE(svg.find(">a&lt;b&amp;&quot;c&quot;</text>"), std::string::npos);
  // Text type 4 has the spacing 0.5, of which half-width characters take half.
  EXPECT_NE(svg.find("rotate(-90) scale(1,1)\" font-size=\"4\" letter-spacing=\"0.25\""),
            std::string::npos);
  EXPECT_NE(svg.find("font-family=\"'ＭＳ 明朝', 'Noto Serif CJK JP', serif\""), std::string::npos);
}

// A text of half-width and full-width characters is laid in runs: the half-width ones
// with half the spacing, so that the drawn length is the one TextLengthEstimate gives.
TEST(SvgWriter, HalfWidthCharactersTakeHalfTheSpacing) {
  const std::string mixed = Svg(kEnvironment, "cn4\nch 0 0 1 0 \"W=3.5 ｍ");
  EXPECT_NE(mixed.find("letter-spacing=\"0.5\" font-family"), std::string::npos) << mixed;
  EXPECT_NE(mixed.find("><tspan letter-spacing=\"0.25\">W=3.5 </tspan>ｍ</text>"),
            std::string::npos)
      << mixed;
  const std::string full = Svg(kEnvironment, "cn4\nch 0 0 1 0 \"寸法");
  EXPECT_NE(full.find("letter-spacing=\"0.5\" font-family"), std::string::npos) << full;
  EXPECT_NE(full.find(">寸法</text>"), std::string::npos) << full;
  const std::string unspaced = Svg(kEnvironment, "cn1\nch 0 0 1 0 \"W=3.5 ｍ");
  EXPECT_NE(unspaced.find("letter-spacing=\"0\" font-family"), std::string::npos) << unspaced;
  EXPECT_NE(unspaced.find(">W=3.5 ｍ</text>"), std::string::npos) << unspaced;
}

TEST(SvgWriter, LineTypesAreDashed) {
  const std::string svg = Svg(kEnvironment, "lt2\n0 0 100 0\nlt1\n0 10 100 10");
  EXPECT_EQ(CountOf(svg, "stroke-dasharray"), 1);
}

TEST(SvgWriter, ViewFitsTheDrawingInTheSheetsAspect) {
  const std::string svg = Svg(kEnvironment, kDimension);
  EXPECT_NE(svg.find("width=\"1600\" height=\"1131\""), std::string::npos);
  const std::vector<double> box = ViewBox(svg);
  ASSERT_EQ(box.size(), 4u);
  EXPECT_NEAR(box[3] / box[2], 297.0 / 420.0, 1e-3);
  // Everything drawn lies inside: x from 0 to 100, y (downwards) from -22 to 0.
  EXPECT_LT(box[0], 0);
  EXPECT_GT(box[0] + box[2], 100);
  EXPECT_LT(box[1], -22);
  EXPECT_GT(box[1] + box[3], 0);
  EXPECT_LT(box[2], 420);  // zoomed in, not the whole sheet
}

TEST(SvgWriter, NothingToDrawShowsTheWholeSheet) {
  const std::string svg = Svg("hzs 594 420", "");
  EXPECT_EQ(ViewBox(svg), (std::vector<double>{-297, -210, 594, 420}));
  EXPECT_NE(svg.find("width=\"1600\" height=\"1131\""), std::string::npos);
}

// A sheet size that is no size gives the A0 sheet; an extreme one is kept within 16:1.
TEST(SvgWriter, UnusableSheetSizes) {
  EXPECT_EQ(ViewBox(Svg("hzs 0 841", "")), (std::vector<double>{-594.5, -420.5, 1189, 841}));
  EXPECT_EQ(ViewBox(Svg("hzs -5 -5", "")), (std::vector<double>{-594.5, -420.5, 1189, 841}));
  EXPECT_EQ(ViewBox(Svg("hzs 1e300 1e300", "")), (std::vector<double>{-594.5, -420.5, 1189, 841}));
  const std::string tall = Svg("hzs 1 1000", "");
  EXPECT_NE(tall.find("width=\"1600\" height=\"25600\""), std::string::npos);
  EXPECT_EQ(ViewBox(tall), (std::vector<double>{-0.5, -8, 1, 16}));
}

// What the picture holds is always well-formed: numbers, and characters that XML
// allows (U+FFFE and U+FFFF become the replacement character).
TEST(SvgWriter, AlwaysValid) {
  const std::string huge =
      Svg(kEnvironment, "cn0 1e308 1e308 0 1\nch 0 0 1 0 \"WWWW\nci 0 0 100 -1e308 1e308 1 0");
  EXPECT_EQ(ViewBox(huge).size(), 4u) << huge;
  EXPECT_EQ(huge.find("nan"), std::string::npos);
  EXPECT_EQ(huge.find("inf"), std::string::npos);
  const std::string text = Svg(kEnvironment, "ch 0 0 1 0 \"A\uFFFEB\uFFFFC");
  EXPECT_NE(text.find(">A\uFFFDB\uFFFDC</text>"), std::string::npos) << text;
}

}  // namespace
