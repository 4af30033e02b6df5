/*
 * Stands in for the dialog window so that a test can play the user and then look at what the logic
 * did. The constructor fills the state maps from the control table; the logic reads and changes
 * them through the DialogView methods, while a test may also set the public members directly,
 * which leaves no trace in the recorded calls. Close() only counts and calls onClose, so a test
 * that wants the form's closing sequence must connect it first.
 */
#pragma once
// A DialogView without a display: control states kept in maps, starting from
// the dialog table's defaults, and every call that a test may want to see recorded.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <kesmo/dimension/DialogLayout.h>
#include <kesmo/dimension/DialogView.h>

class FakeView : public kesmo::DialogView {
 public:
  struct Message {
    std::u16string text;
    kesmo::MessageKind kind;
  };

  FakeView() {
    for (const kesmo::dialog::ControlSpec& c : kesmo::dialog::Controls()) {
      // Entries without an id would all share the key None.
      if (c.id == kesmo::dialog::ControlId::None) continue;
      switch (c.kind) {
        case kesmo::dialog::ControlKind::List:
        case kesmo::dialog::ControlKind::RadioGroup:
          items[c.id] = c.items;
          // Written straight into the map, so a default index does not pass the range check of
          // SetItemIndex.
          itemIndex[c.id] = c.defaultIndex;
          break;
        case kesmo::dialog::ControlKind::Edit:
          text[c.id] = c.defaultText;
          break;
        case kesmo::dialog::ControlKind::CheckBox:
          checked[c.id] = false;
          break;
        case kesmo::dialog::ControlKind::StatusLabel:
          text[c.id] = c.caption;
          break;
        default:
          break;
      }
    }
  }

  int32_t ItemIndex(kesmo::dialog::ControlId id) const override {
    // A control with no stored index reads as -1, the same as a list with nothing selected.
    const auto it = itemIndex.find(id);
    return it == itemIndex.end() ? -1 : it->second;
  }
  void SetItemIndex(kesmo::dialog::ControlId id, int32_t index) override {
    const auto it = items.find(id);
    const int32_t count = it == items.end() ? 0 : static_cast<int32_t>(it->second.size());
    // Allowed are -1, for no selection, up to count - 1; with 11 items that is -1 to 10. Anything
    // else fails the running test without ending it, and the old selection stays.
    if (index < -1 || index >= count) {
      ADD_FAILURE() << "SetItemIndex(" << static_cast<int>(id) << ", " << index << ") outside "
                    << count << " items";
      return;
    }
    itemIndex[id] = index;
  }
  void SetItems(kesmo::dialog::ControlId id, const std::vector<std::u16string>& newItems) override {
    items[id] = newItems;
    // New items drop the selection, so logic that refills a list must select again afterwards.
    itemIndex[id] = -1;
  }

  std::u16string Text(kesmo::dialog::ControlId id) const override {
    const auto it = text.find(id);
    return it == text.end() ? std::u16string() : it->second;
  }
  void SetText(kesmo::dialog::ControlId id, const std::u16string& newText) override {
    text[id] = newText;
  }

  bool Checked(kesmo::dialog::ControlId id) const override {
    const auto it = checked.find(id);
    return it != checked.end() && it->second;
  }
  void SetChecked(kesmo::dialog::ControlId id, bool tick) override { checked[id] = tick; }

  void ShowMessage(const std::u16string& message, kesmo::MessageKind kind) override {
    messages.push_back({message, kind});
  }
  void SetFocus(kesmo::dialog::ControlId id) override {
    focus = id;
    focusCalls.push_back(id);
  }

  void GetPosition(int32_t& x, int32_t& y) const override {
    x = left;
    y = top;
  }
  void SetPosition(int32_t x, int32_t y) override {
    left = x;
    top = y;
    // Only moves made by the logic are recorded; a test that assigns left and top plays a user
    // dragging the window.
    positionCalls.push_back({x, y});
  }
  bool IsPositionVisible(int32_t, int32_t) const override { return positionVisible; }

  void SetStatus(const std::u16string& status) override {
    // The status also becomes the text of LabelM, so Text() shows the latest one while statuses
    // keeps them in order. A SetText on LabelM is not added there.
    text[kesmo::dialog::ControlId::LabelM] = status;
    statuses.push_back(status);
  }

  void Close() override {
    // Counted before the callback, so a handler already sees its own call included.
    ++closeCalls;
    if (onClose) onClose();
  }

  // Control states.
  std::map<kesmo::dialog::ControlId, std::vector<std::u16string>> items;
  std::map<kesmo::dialog::ControlId, int32_t> itemIndex;
  std::map<kesmo::dialog::ControlId, std::u16string> text;
  std::map<kesmo::dialog::ControlId, bool> checked;

  // What the logic did.
  std::vector<Message> messages;
  kesmo::dialog::ControlId focus = kesmo::dialog::ControlId::None;
  std::vector<kesmo::dialog::ControlId> focusCalls;
  std::vector<std::pair<int32_t, int32_t>> positionCalls;
  std::vector<std::u16string> statuses;
  int32_t closeCalls = 0;

  // Settable by the test.
  int32_t left = 0;
  int32_t top = 0;
  // The answer IsPositionVisible gives for whatever position it is asked about.
  bool positionVisible = true;
  // Called by Close(), as a front end would call TForm1::FormClose.
  std::function<void()> onClose;
};
