// Editing handed-over entities in place through the writable views: what is
// sent back is the edited geometry with the entity's own attributes, in its
// own place in the entity list, and a polyline stays a polyline.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <kesmo/exchange/JwwGaibu.h>
#include "tests/common/ModelFromText.h"

namespace {

using Lines = std::vector<std::u16string>;

Lines Sent(const TJGdata& g) {
  const auto c = g.Commands();
  return {c.begin(), c.end()};
}

TEST(EditViews, EditedEntitiesGoBackInPlaceWithTheirAttributes) {
  TJGdata g;
  LoadModel(g,
            "lg0\nly1\nlc2\n0 0 10 0\npl\n10 0 10 5\n10 5 0 5\n#\n"
            "lc4\nci 1 2 3\nz1\npt 7 8");
  for (TJwwEntLine& line : g.EditLines()) line.y1 += 100, line.y2 += 100;
  g.EditCircles()[0].cr = 30;
  g.EditPoints()[0].px = -7;
  g.S_Init();
  g.S_EntAllp({});
  EXPECT_EQ(Sent(g),
            (Lines{u"lg0", u"ly1", u"lc2", u"lt1", u"0 100 10 100", u"lc4", u"ci 1 2 30", u"pn1",
                   u"z1", u"pt -7 8", u"lc2", u"pl", u"10 100 10 105", u"10 105 0 105", u"#"}));
}

// The writable views stop at the count, as the read-only ones do, whatever the
// arrays hold beyond it, and see the same entries.
TEST(EditViews, StopAtTheCount) {
  TJGdata g;
  LoadModel(g, "0 0 1 0\n0 0 2 0\nsl 0 0 1 0 1 1");
  ASSERT_GE(g.EntLine.size(), 1000u);
  EXPECT_EQ(g.EditLines().size(), 2u);
  const TJGdata& view = g;
  EXPECT_EQ(g.EditLines().data(), view.Lines().data());
  EXPECT_EQ(g.EditTriangleSolids().size(), 1u);
  EXPECT_TRUE(g.EditQuadrilateralSolids().empty());
  g.EntLineN = 5000;
  EXPECT_EQ(g.EditLines().size(), g.EntLine.size());
  g.EntLineN = -1;
  EXPECT_TRUE(g.EditLines().empty());
}

}  // namespace
