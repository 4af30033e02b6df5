/*
 * Holds dialog state that the logic under test reads and changes through the DialogView interface.
 * The constructor fills the maps from dialog::Controls(); setters overwrite them and getters
 * answer from them, giving -1, an empty text or false for a control without an entry. The maps are
 * public, so a fuzz target can also reach them directly, without the range check of SetItemIndex.
 * Messages are just counted, and Close() hands over to the onClose callback.
 */
#pragma once
// A DialogView without a display for the fuzz targets: control states kept in
// maps, starting from the dialog table's defaults. A selection outside a
// control's items is a fault of the logic and stops the run.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dimension/DialogLayout.h"
#include "dimension/DialogView.h"

inline void FuzzCheck(bool ok) {
  if (!ok) __builtin_trap();
}

class FuzzView : public DialogView {
 public:
  FuzzView() {
    for (const dialog::ControlSpec& c : dialog::Controls()) {
      if (c.id == dialog::ControlId::None) continue;
      switch (c.kind) {
        case dialog::ControlKind::List:
        case dialog::ControlKind::RadioGroup:
          items[c.id] = c.items;
          itemIndex[c.id] = c.defaultIndex;
          break;
        case dialog::ControlKind::Edit:
          text[c.id] = c.defaultText;
          break;
        case dialog::ControlKind::CheckBox:
          checked[c.id] = false;
          break;
        default:
          break;
      }
    }
  }

  int32_t ItemIndex(dialog::ControlId id) const override {
    const auto it = itemIndex.find(id);
    return it == itemIndex.end() ? -1 : it->second;
  }
  // -1 means no selection. With three items -1 to 2 pass and 3 traps; a control without an items
  // entry counts as empty, so it accepts only -1.
  void SetItemIndex(dialog::ControlId id, int32_t index) override {
    const auto it = items.find(id);
    const int32_t count = it == items.end() ? 0 : static_cast<int32_t>(it->second.size());
    FuzzCheck(index >= -1 && index < count);
    itemIndex[id] = index;
  }
  // The selection is cleared because the old index may lie past the end of a shorter list; the
  // logic has to select again afterwards.
  void SetItems(dialog::ControlId id, const std::vector<std::u16string>& newItems) override {
    items[id] = newItems;
    itemIndex[id] = -1;
  }
  std::u16string Text(dialog::ControlId id) const override {
    const auto it = text.find(id);
    return it == text.end() ? std::u16string() : it->second;
  }
  void SetText(dialog::ControlId id, const std::u16string& newText) override { text[id] = newText; }
  bool Checked(dialog::ControlId id) const override {
    const auto it = checked.find(id);
    return it != checked.end() && it->second;
  }
  void SetChecked(dialog::ControlId id, bool tick) override { checked[id] = tick; }
  void ShowMessage(const std::u16string&, MessageKind) override { ++messages; }
  void SetFocus(dialog::ControlId) override {}
  void GetPosition(int32_t& x, int32_t& y) const override {
    x = left;
    y = top;
  }
  void SetPosition(int32_t x, int32_t y) override {
    left = x;
    top = y;
  }
  bool IsPositionVisible(int32_t, int32_t) const override { return true; }
  // The status shares the text map, so Text(LabelM) returns the latest one.
  void SetStatus(const std::u16string& status) override {
    text[dialog::ControlId::LabelM] = status;
  }
  // The test is needed because calling an empty std::function throws std::bad_function_call.
  void Close() override {
    if (onClose) onClose();
  }

  std::map<dialog::ControlId, std::vector<std::u16string>> items;
  std::map<dialog::ControlId, int32_t> itemIndex;
  std::map<dialog::ControlId, std::u16string> text;
  std::map<dialog::ControlId, bool> checked;
  int32_t messages = 0;
  int32_t left = 0;
  int32_t top = 0;
  // Called by Close(), as a front end would call TForm1::FormClose.
  std::function<void()> onClose;
};
