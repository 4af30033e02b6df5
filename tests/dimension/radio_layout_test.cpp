// The places of radio buttons inside their group, as both front ends lay them out.
#include <gtest/gtest.h>

#include <vector>

#include <kesmo/dimension/DialogLayout.h>
#include <kesmo/dimension/RadioLayout.h>

namespace dialog = kesmo::dialog;

namespace {

using dialog::Rect;

struct PlacesCase {
  const char* name;
  int32_t width, height, count, columns, lineHeight;
  std::vector<Rect> places;
};

}  // namespace

TEST(RadioLayout, ColumnsFillTopToBottomBelowTheCaption) {
  const PlacesCase cases[] = {
      {"the dialog's two-column group", 145, 41, 2, 2, 13, {{8, 14, 67, 23}, {75, 14, 67, 23}}},
      {"five in two columns",
       100,
       60,
       5,
       2,
       10,
       {{8, 11, 45, 15}, {8, 26, 45, 15}, {8, 41, 45, 15}, {53, 11, 45, 15}, {53, 26, 45, 15}}},
      // 26 spare pixels for 3 rows: 8 each, the 2 left over split above and below.
      {"spare pixels centred", 50, 41, 3, 1, 10, {{8, 12, 40, 8}, {8, 20, 40, 8}, {8, 28, 40, 8}}},
      {"columns below 1 count as 1", 50, 41, 1, 0, 10, {{8, 11, 40, 26}}},
      {"a group too low gives height 1", 50, 10, 2, 1, 10, {{8, 11, 40, 1}, {8, 12, 40, 1}}},
      {"no items", 50, 40, 0, 2, 10, {}},
  };
  for (const PlacesCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(dialog::RadioButtonPlaces(c.width, c.height, c.count, c.columns, c.lineHeight),
              c.places);
  }
}

// Every radio group of the dialog holds its buttons whole for the line heights
// of the fonts the front ends use.
TEST(RadioLayout, TheDialogsGroupsHoldTheirButtons) {
  for (const dialog::ControlSpec& row : dialog::Controls()) {
    if (row.kind != dialog::ControlKind::RadioGroup) continue;
    for (int32_t lineHeight = 10; lineHeight <= 20; ++lineHeight) {
      const auto places = dialog::RadioButtonPlaces(row.place.width, row.place.height,
                                                    static_cast<int32_t>(row.items.size()),
                                                    row.radioColumns, lineHeight);
      ASSERT_EQ(places.size(), row.items.size());
      for (const Rect& p : places) {
        EXPECT_GE(p.height, 1);
        EXPECT_LE(p.top + p.height, row.place.height) << lineHeight;
        EXPECT_LE(p.left + p.width, row.place.width) << lineHeight;
      }
    }
  }
}
