// The table of entity kinds against the reader and the model it describes.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include <kesmo/exchange/JwwGaibu.h>
#include "exchange/EntityStore.h"
#include "tests/common/TJGdataTestAccess.h"
#include "tests/exchange/ShortestRecords.h"
#include "util/TextFile.h"

using kesmo::EntityKind;
using kesmo::ForEachKind;
using kesmo::ForEachLine;
using kesmo::kEntityKindCount;
using kesmo::KindInfo;
using kesmo::KindOfCode;
using kesmo::RecordKind;
using kesmo::TextKeyword;
using kesmo::TextKindOf;
using kesmo::TJGdataTestAccess;

namespace {

struct RecordCase {
  std::u16string_view line;
  int values;  // tokens after the first
  bool dimensionOpen;
  std::optional<EntityKind> kind;
};

}  // namespace

// The kind that the table gives a line's form is the kind the reader stores.
TEST(EntityKinds, RecordKindAgreesWithTheReader) {
  using enum EntityKind;
  const RecordCase cases[] = {
      {u"1 2 3 4", 3, false, Line},
      {u"pt 1 2 3", 3, false, Line},
      {u"ci 1 2 3", 3, false, Circle},
      {u"ci 1 2 3 4", 4, false, std::nullopt},
      {u"ci 1 2 3 0 90 1 0", 7, false, Arc},
      {u"ch 0 0 1 0 \"a b", 5, false, Text},
      {u"c2 0 0 1 0 \"a", 5, false, Text},
      {u"cs 0 0 1 0 \"a", 5, false, Text},
      {u"cs 0 0 1 0 \"a", 5, true, Dimension},
      {u"cv 0 0 1 0 \"a", 5, true, Text},
      {u"pt 1 2", 2, false, Point},
      {u"pt 1 2 1 0 3", 5, false, Marker},
      {u"BL 1 2 name", 3, false, Block},
      {u"BL 1 2", 2, false, std::nullopt},
      {u"sl 0 0 1 1", 4, false, Solid2},
      {u"sl 0 0 1 0 0 1", 6, false, Solid3},
      {u"sl 0 0 1 0 1 1 0 1", 8, false, Solid4},
      {u"sl 0 0 1 0 1 1 0", 7, false, std::nullopt},
      {u"sc 0 0 1 1 0 0 90 0", 8, false, SolidC},
      {u"se 0 0 1 1 0 0 90 0", 8, false, SolidE},
      {u"so 0 0 2 1 0 0 90 1", 8, false, SolidO},
      {u"sg 0 0 2 1 0 0 90 1", 8, false, SolidG},
      {u"sg 0 0 2 1 0 0 90", 7, false, std::nullopt},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(std::string(c.line.begin(), c.line.end()));
    const std::u16string_view first = c.line.substr(0, c.line.find(u' '));
    EXPECT_EQ(RecordKind(first, c.values, c.dimensionOpen), c.kind);

    TJGdata g;
    if (c.dimensionOpen) TJGdataTestAccess::ReadTempLine(g, u"msg");
    TJGdataTestAccess::ReadTempLine(g, c.line);
    if (!c.kind) {
      EXPECT_EQ(g.EntN, 0);
      continue;
    }
    ASSERT_EQ(g.EntN, 1);
    EXPECT_EQ(KindOfCode(g.EntNo[0].yn), c.kind);
  }
}

// The shortest record of each kind makes that kind, and one byte less does not.
TEST(EntityKinds, ShortestRecordOfEachKind) {
  const auto read = [](TJGdata& g, std::string_view bytes) {
    ForEachLine(bytes, [&](std::string_view line) {
      TJGdataTestAccess::ReadTempLine(g, std::u16string(line.begin(), line.end()));
    });
  };
  for (const ShortestRecord& r : kShortestRecords) {
    SCOPED_TRACE(std::string(KindInfo(r.kind).name));
    EXPECT_EQ(r.bytes.size(), KindInfo(r.kind).form.ShortestBytes());
    TJGdata g;
    read(g, r.bytes);
    ASSERT_EQ(g.EntN, 1);
    EXPECT_EQ(KindOfCode(g.EntNo[0].yn), r.kind);
    // Without the trailing separator the record has a value too few.
    TJGdata shorter;
    read(shorter, r.bytes.substr(0, r.bytes.size() - 2));
    EXPECT_TRUE(shorter.EntN == 0 || KindOfCode(shorter.EntNo[0].yn) != r.kind);
  }
}

TEST(EntityKinds, TextKeywordsOnBytesAndText) {
  EXPECT_EQ(TextKindOf(std::string_view("c2")), 9);
  EXPECT_EQ(TextKindOf(std::u16string_view(u"cs")), 2);
  EXPECT_EQ(TextKindOf(std::string_view("cx")), -1);
  EXPECT_EQ(TextKindOf(std::string_view("\xE3\x81\x82")), -1);
  EXPECT_EQ(TextKeyword(9), u"c2");
  EXPECT_EQ(TextKeyword(10), u"ch");
  EXPECT_EQ(TextKeyword(-1), u"ch");
  EXPECT_FALSE(KindOfCode(0));
  EXPECT_FALSE(KindOfCode(16));
}

// ForEachKind reaches each kind's own array and count: an entity added through
// it is listed under that kind's code and found in the array the table names.
TEST(EntityKinds, EachStoreHoldsItsOwnKind) {
  TJGdata g;
  ForEachKind([&](auto store) { NewEntity(g, store); });
  ASSERT_EQ(g.EntN, kEntityKindCount);
  EXPECT_EQ(g.EntLineN + g.EntCircN + g.EntArcN + g.EntTextN + g.EntPntN + g.EntMarkN + g.EntDimN +
                g.EntBlkN + g.EntSld2N + g.EntSld3N + g.EntSld4N + g.EntSldCN + g.EntSldEN +
                g.EntSldON + g.EntSldGN,
            kEntityKindCount);
  for (int32_t k = 0; k < kEntityKindCount; ++k) {
    EXPECT_EQ(g.EntNo[static_cast<std::size_t>(k)].yn, k + 1);
    EXPECT_EQ(g.EntNo[static_cast<std::size_t>(k)].no, 0);
  }
  EXPECT_EQ(g.EntSldE.size(), 1000u);
  EXPECT_EQ(g.EntSldG.size(), 1000u);
  EXPECT_EQ(KindInfo(EntityKind::SolidE).name, "arc solid, second form");
}
