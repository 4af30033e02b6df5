// The entities that a #h directive hands over from a range: each kind at the
// range's edge, the lines crossing it, the layer-group scope, the kept kinds, and
// the "hn" line and entities that the host then writes.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <kesmo/exchange/JwwGaibu.h>
#include "host/HostForm.h"
#include "host/RangeSelection.h"
#include "tests/common/ModelFromText.h"

using kesmo::host::BatchFile;
using kesmo::host::BatchGroupScope;
using kesmo::host::BatchKeep;
using kesmo::host::BatchSelection;
using kesmo::host::HostSelection;
using kesmo::host::RangeOf;
using kesmo::host::SelectEntities;
using kesmo::host::SelectionRange;
using kesmo::host::WriteHostForm;

namespace {

// Group 0 at scale 1 is the current one; group 1 is at scale 50.
const char kEnvironment[] =
    "hs 1 50 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n"
    "lg0\n"
    "ly0\n"
    "cn0 20 10 0 2\n";

BatchFile Batch(BatchSelection selection, BatchGroupScope scope = BatchGroupScope::Unset) {
  BatchFile b;
  b.selection = selection;
  b.groupScope = scope;
  return b;
}

std::vector<std::size_t> Selected(const std::string& entities, const BatchFile& batch,
                                  std::optional<SelectionRange> range) {
  TJGdata drawing;
  LoadModel(drawing, kEnvironment + entities);
  return SelectEntities(drawing, batch, range);
}

// A range whose right edge is at x; the others lie far out.
SelectionRange RightEdgeAt(double x) { return RangeOf(x, 1000, -1000, -1000); }

// Every kind with the point farthest right at x = 100 (free-size texts are 20 mm
// wide, so ten half-width characters make 100): with the range's right edge just
// beyond it or on it the entity is inside, just before it outside. The cases show
// the rules that are not plain points: an arc by its extent (its bulge at 0
// degrees, its ends reach 70.7), a text by its box, a dimension by its text's box,
// a sector with its centre, a segment and a ring by their arcs' extent.
TEST(RangeSelection, EveryKindAtTheRangesEdge) {
  const struct {
    const char* kind;
    const char* record;
  } cases[] = {
      {"line", "0 0 100 0"},
      {"circle", "ci 50 0 50"},
      {"arc", "ci 0 0 100 -45 45 1 0"},
      {"text", "ch 0 0 1 0 \"ABCDEFGHIJ"},
      {"point", "pt 100 0"},
      {"marker", "pt 100 0 1 0 1"},
      {"dimension", "msg\n0 0 80 0\ncs 80 5 1 0 \"AB"},
      {"block", "BL 100 0 Door"},
      {"two-point solid", "sl 0 0 100 10"},
      {"triangle solid", "sl 0 0 100 0 50 50"},
      {"quadrilateral solid", "sl 0 0 100 0 100 50 0 50"},
      {"arc solid, a sector by its centre", "sc 100 0 100 1 0 135 90 0"},
      {"arc solid, second form, a segment", "se 0 0 100 1 0 -45 90 100"},
      {"ring solid", "so 0 0 100 1 0 -45 90 50"},
      {"ring solid, second form", "sg 0 0 100 1 0 -45 90 50"},
  };
  const struct {
    const char* where;
    double edge;
    bool inside;
  } edges[] = {{"just inside", 100 + 1e-6, true},
               {"on the edge", 100, true},
               {"just outside", 100 - 1e-6, false}};
  for (const auto& c : cases) {
    for (const auto& e : edges) {
      SCOPED_TRACE(std::string(c.kind) + ", " + e.where);
      // #h2 takes the same, and the line that crosses the edge as well.
      for (const BatchSelection h : {BatchSelection::Inside, BatchSelection::InsideCrossing}) {
        const bool taken =
            e.inside || (h == BatchSelection::InsideCrossing && std::string(c.kind) == "line");
        EXPECT_EQ(Selected(c.record, Batch(h), RightEdgeAt(e.edge)),
                  taken ? std::vector<std::size_t>{0} : std::vector<std::size_t>{});
      }
    }
  }
}

// A sector's centre counts, a segment's does not: the segment from 135 to 225
// degrees about (100, 0) reaches only 29.3 to the right.
TEST(RangeSelection, ASegmentLeavesItsCentreOut) {
  EXPECT_EQ(Selected("se 100 0 100 1 0 135 90 100", Batch(BatchSelection::Inside), RightEdgeAt(30))
                .size(),
            1u);
  EXPECT_TRUE(Selected("sc 100 0 100 1 0 135 90 0", Batch(BatchSelection::Inside), RightEdgeAt(30))
                  .empty());
}

// A text's box reaches its height above its start point, along its direction.
TEST(RangeSelection, ATextsBoxFollowsItsDirection) {
  // Upright (direction 0 1): the box runs from y 0 to 100 and from x -10 to 0.
  const std::string upright = "ch 0 0 0 1 \"ABCDEFGHIJ";
  EXPECT_EQ(Selected(upright, Batch(BatchSelection::Inside), RangeOf(-10, 0, 0, 100)).size(), 1u);
  EXPECT_TRUE(Selected(upright, Batch(BatchSelection::Inside), RangeOf(-9.999, 0, 0, 100)).empty());
  EXPECT_TRUE(Selected(upright, Batch(BatchSelection::Inside), RangeOf(-10, 0, 0, 99.999)).empty());
}

// #h2 adds the lines that meet the range, and only lines; #h1 takes neither.
TEST(RangeSelection, CrossingLinesWithH2Only) {
  const struct {
    const char* name;
    const char* record;
    bool crossing;
  } cases[] = {
      {"one end inside", "50 0 150 0", true},
      {"through, both ends outside", "-2000 0 2000 0", true},
      {"an end on the edge", "100 0 150 0", true},
      {"along the edge", "100 2000 100 -2000", true},
      {"through a corner only", "90 1010 110 990", true},
      {"just outside the edge", "100.000001 2000 100.000001 -2000", false},
      {"beyond a corner", "90 1010.001 110 990.001", false},
      {"a circle across the edge", "ci 100 0 50", false},
      {"an arc across the edge", "ci 100 0 50 0 180 1 0", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Selected(c.record, Batch(BatchSelection::Inside), RightEdgeAt(100)).empty());
    EXPECT_EQ(Selected(c.record, Batch(BatchSelection::InsideCrossing), RightEdgeAt(100)).size(),
              c.crossing ? 1u : 0u);
  }
}

// The range is compared on the sheet: an entity of layer group 1 (scale 50) at
// x 5000 lies at 100 mm, on the edge of a range given in group 0's units (scale
// 1). #g0 keeps to the current group, #g1 and no #g take every group.
TEST(RangeSelection, LayerGroupsAtTheirScaleAndTheScope) {
  const std::string drawing = "pt 100 0\nlg1\npt 5000 0\npt 5000.0001 0\n";
  const struct {
    BatchGroupScope scope;
    std::vector<std::size_t> selected;
  } cases[] = {{BatchGroupScope::Unset, {0, 1}},
               {BatchGroupScope::AllGroups, {0, 1}},
               {BatchGroupScope::CurrentGroup, {0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.scope));
    EXPECT_EQ(Selected(drawing, Batch(BatchSelection::Inside, c.scope), RightEdgeAt(100)),
              c.selected);
    // Without a range the scope limits the whole drawing.
    EXPECT_EQ(Selected(drawing, Batch(BatchSelection::Inside, c.scope), std::nullopt).size(),
              c.scope == BatchGroupScope::CurrentGroup ? 1u : 3u);
  }
}

// #h3 takes texts only (a dimension's text is no text); #h4 and no range take
// everything, #h0 nothing; #ht keeps its kinds out whatever the directive.
TEST(RangeSelection, TextsOnlyWholeDrawingAndKeptKinds) {
  const std::string drawing =
      "0 0 10 0\nch 0 0 1 0 \"A\nmsg\n0 0 10 0\ncs 0 0 1 0 \"10\nBL 0 0 Door\n"
      "pl\n0 0 5 5\n5 5 9 0\n#\nsl 0 0 5 5\nci 0 0 5\n";
  EXPECT_EQ(Selected(drawing, Batch(BatchSelection::TextsOnly), RightEdgeAt(100)),
            (std::vector<std::size_t>{1}));
  EXPECT_EQ(Selected(drawing, Batch(BatchSelection::TextsOnly), std::nullopt),
            (std::vector<std::size_t>{1}));
  EXPECT_EQ(Selected(drawing, Batch(BatchSelection::Readable), RightEdgeAt(-500)).size(), 8u);
  EXPECT_EQ(Selected(drawing, Batch(BatchSelection::Inside), std::nullopt).size(), 8u);
  EXPECT_TRUE(Selected(drawing, Batch(BatchSelection::Nothing), std::nullopt).empty());
  EXPECT_TRUE(Selected(drawing, Batch(BatchSelection::Absent), RightEdgeAt(100)).empty());

  const struct {
    const char* name;
    BatchKeep keep;
    std::vector<std::size_t> selected;
  } cases[] = {
      {"nothing kept", {}, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"blocks", {true, false, false, false}, {0, 1, 2, 4, 5, 6, 7}},
      {"curves: the lines of a polyline", {false, true, false, false}, {0, 1, 2, 3, 6, 7}},
      {"dimensions", {false, false, true, false}, {0, 1, 3, 4, 5, 6, 7}},
      {"solids", {false, false, false, true}, {0, 1, 2, 3, 4, 5, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& range : {std::optional<SelectionRange>(), std::optional(RightEdgeAt(100))}) {
      BatchFile batch = Batch(BatchSelection::Inside);
      batch.keep = c.keep;
      EXPECT_EQ(Selected(drawing, batch, range), c.selected);
    }
  }
}

// A value that is no number is never inside, and no point on a line makes it
// meet the range.
TEST(RangeSelection, NoFiniteValueNoSelection) {
  TJGdata drawing;
  LoadModel(drawing, std::string(kEnvironment) + "0 0 10 0\nci 0 0 5\n");
  drawing.EntLine[0].x2 = std::numeric_limits<double>::quiet_NaN();
  drawing.EntCirc[0].cr = std::numeric_limits<double>::infinity();
  for (const BatchSelection h : {BatchSelection::Inside, BatchSelection::InsideCrossing})
    EXPECT_TRUE(SelectEntities(drawing, Batch(h), RightEdgeAt(100)).empty());
}

// With a range the host writes it as "hn", its corners in order, and only the
// entities inside follow the line "#".
TEST(RangeSelection, TheHostWritesTheRangeAndWhatIsInside) {
  TJGdata drawing;
  LoadModel(drawing, std::string(kEnvironment) + "hn -1 -1 1 1\n0 0 10 0\n500 0 600 0\n");
  BatchFile batch = Batch(BatchSelection::Inside);
  HostSelection selection{RangeOf(20, 5, -20, -5.5), {}};
  selection.entities = SelectEntities(drawing, batch, selection.range);
  const std::string written = WriteHostForm(batch, drawing, {}, selection);
  EXPECT_NE(written.find("\r\nhn -20 -5.5 20 5\r\n"), std::string::npos) << written;
  EXPECT_NE(written.find("\r\n 0 0 10 0\r\n"), std::string::npos) << written;
  EXPECT_EQ(written.find("500 0 600 0"), std::string::npos) << written;
  // Without one the drawing's own range stands in, and everything follows.
  const std::string whole = WriteHostForm(batch, drawing, {});
  EXPECT_NE(whole.find("\r\nhn -1 -1 1 1\r\n"), std::string::npos) << whole;
  EXPECT_NE(whole.find("\r\n 500 0 600 0\r\n"), std::string::npos) << whole;
}

}  // namespace
