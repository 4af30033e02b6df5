// The dialog table as the front ends rely on it: every control once, a closed tab
// chain, places inside their panels, defaults among the items.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include <kesmo/dimension/DialogLayout.h>
#include "tests/common/U16.h"

namespace dialog = kesmo::dialog;

namespace {

using dialog::ControlId;
using dialog::ControlKind;
using dialog::ControlSpec;

// The id loop casts each integer between these two bounds to a ControlId, so it relies on the
// enumerators from Panel1 up to Count having consecutive values.
constexpr int32_t kFirstId = static_cast<int32_t>(ControlId::Panel1);
constexpr int32_t kLastId = static_cast<int32_t>(ControlId::Count) - 1;

TEST(DialogLayout, EveryControlIsListedOnceAndFoundById) {
  std::map<ControlId, int> seen;
  for (const ControlSpec& c : dialog::Controls()) {
    if (c.id != ControlId::None) ++seen[c.id];
  }
  for (int32_t i = kFirstId; i <= kLastId; ++i) {
    const auto id = static_cast<ControlId>(i);
    // The map's index operator creates a missing entry as 0, so an unlisted control fails as 0
    // against 1 and a control listed twice fails as 2.
    EXPECT_EQ(seen[id], 1) << i;
    EXPECT_EQ(dialog::Control(id).id, id) << i;
  }
  // Panels come before what they hold.
  std::set<ControlId> placed;
  // A row's own id goes into the set only after its parent is looked up, so a parent listed later,
  // or a row naming itself as parent, fails.
  for (const ControlSpec& c : dialog::Controls()) {
    if (c.parent != ControlId::None) {
      EXPECT_TRUE(placed.count(c.parent)) << u8s(c.caption);
    }
    placed.insert(c.id);
  }
}

TEST(DialogLayout, InputsFormOneTabChainStartingAtTheStartMarker) {
  std::vector<std::pair<int32_t, ControlId>> chain;
  for (const ControlSpec& c : dialog::Controls()) {
    const bool input = c.kind == ControlKind::List || c.kind == ControlKind::Edit ||
                       c.kind == ControlKind::CheckBox || c.kind == ControlKind::RadioGroup ||
                       c.kind == ControlKind::Button;
    if (input) {
      chain.emplace_back(c.tabOrder, c.id);
    } else {
      EXPECT_EQ(c.tabOrder, 0) << u8s(c.caption);
    }
  }
  // Pairs sort by tab order first and by id second, so a repeated or skipped order shifts the
  // positions: orders 1, 2, 2 fail at the third place, which expects 3.
  std::sort(chain.begin(), chain.end());
  // A fatal check, because the front element and index 19 are read below and must exist.
  ASSERT_EQ(chain.size(), 22u);
  for (std::size_t i = 0; i < chain.size(); ++i)
    EXPECT_EQ(chain[i].first, static_cast<int32_t>(i + 1));
  EXPECT_EQ(chain.front().second, ControlId::ComboBox1);
  // Index 19 is tab order 20, since the chain counts from 1.
  EXPECT_EQ(chain[19].second, ControlId::Edit9);
}

TEST(DialogLayout, PanelsTileTheClientAreaAndHoldTheirControls) {
  const dialog::WindowSpec& w = dialog::Window();
  const dialog::Rect upper = dialog::Control(ControlId::Panel1).place;
  const dialog::Rect lower = dialog::Control(ControlId::Panel2).place;
  EXPECT_EQ(upper.width, w.clientWidth);
  EXPECT_EQ(lower.width, w.clientWidth);
  EXPECT_EQ(upper.top + upper.height, lower.top);
  EXPECT_EQ(lower.top + lower.height, w.clientHeight);
  EXPECT_EQ(w.caption, std::u16string(dialog::kAppTitle));

  for (const ControlSpec& c : dialog::Controls()) {
    if (c.parent == ControlId::None) continue;
    // Places are relative to the parent, so a child is compared with the parent's width and height
    // alone, without adding the parent's left and top.
    const dialog::Rect p = dialog::Control(c.parent).place;
    SCOPED_TRACE(u8s(c.caption) + " id " + std::to_string(static_cast<int>(c.id)));
    EXPECT_GE(c.place.left, 0);
    EXPECT_GE(c.place.top, 0);
    EXPECT_LE(c.place.left + c.place.width, p.width);
    EXPECT_LE(c.place.top + c.place.height, p.height);
  }
}

TEST(DialogLayout, DefaultsAreAmongTheItems) {
  int defaults = 0, cancels = 0;
  for (const ControlSpec& c : dialog::Controls()) {
    SCOPED_TRACE(static_cast<int>(c.id));
    if (c.kind == ControlKind::List || c.kind == ControlKind::RadioGroup) {
      EXPECT_GE(c.defaultIndex, -1);
      // The cast keeps the comparison signed; against an unsigned size, the permitted -1 would
      // become a huge value and fail. An empty list leaves -1 as its one valid default.
      EXPECT_LT(c.defaultIndex, static_cast<int32_t>(c.items.size()));
    }
    if (c.kind == ControlKind::RadioGroup) {
      EXPECT_EQ(c.radioColumns, 2);
      EXPECT_GE(c.defaultIndex, 0);
    }
    if (c.kind == ControlKind::Edit) {
      EXPECT_GT(c.maxLength, 0);
      EXPECT_LE(static_cast<int32_t>(c.defaultText.size()), c.maxLength);
    }
    // Each flag adds 0 or 1, so totals of 1 together with the two button checks below prove that
    // no other control carries the flag.
    defaults += c.isDefault;
    cancels += c.isCancel;
  }
  EXPECT_EQ(defaults, 1);
  EXPECT_EQ(cancels, 1);
  EXPECT_TRUE(dialog::Control(ControlId::Button1).isDefault);
  EXPECT_TRUE(dialog::Control(ControlId::Button2).isCancel);
  EXPECT_EQ(dialog::Control(ControlId::Memo1).items.size(), 25u);
}

}  // namespace
