#pragma once
// A DialogView without a window, for running the command's logic where no
// display exists (the fuzz targets, the differential runs of both builds):
// control states kept in maps from the dialog table's defaults, messages
// collected, Close handed to the form as a front end would.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <kesmo/dimension/DialogLayout.h>
#include <kesmo/dimension/DialogView.h>

class HeadlessView : public kesmo::DialogView {
 public:
  HeadlessView() {
    for (const kesmo::dialog::ControlSpec& c : kesmo::dialog::Controls()) {
      if (c.kind == kesmo::dialog::ControlKind::List ||
          c.kind == kesmo::dialog::ControlKind::RadioGroup) {
        items_[c.id] = c.items;
        index_[c.id] = c.defaultIndex;
      } else if (c.kind == kesmo::dialog::ControlKind::Edit) {
        text_[c.id] = c.defaultText;
      }
    }
  }

  int32_t ItemIndex(kesmo::dialog::ControlId id) const override {
    const auto it = index_.find(id);
    return it == index_.end() ? -1 : it->second;
  }
  // A selection outside the control's items is a fault of the logic: it is
  // noted for the caller to check, as a real list would refuse it.
  void SetItemIndex(kesmo::dialog::ControlId id, int32_t index) override {
    const auto it = items_.find(id);
    const int32_t count = it == items_.end() ? 0 : static_cast<int32_t>(it->second.size());
    if (index < -1 || index >= count) selectionOutsideItems = true;
    index_[id] = index;
  }
  void SetItems(kesmo::dialog::ControlId id, const std::vector<std::u16string>& items) override {
    items_[id] = items;
    index_[id] = -1;
  }
  std::u16string Text(kesmo::dialog::ControlId id) const override {
    const auto it = text_.find(id);
    return it == text_.end() ? std::u16string() : it->second;
  }
  void SetText(kesmo::dialog::ControlId id, const std::u16string& text) override {
    text_[id] = text;
  }
  bool Checked(kesmo::dialog::ControlId id) const override {
    const auto it = checked_.find(id);
    return it != checked_.end() && it->second;
  }
  void SetChecked(kesmo::dialog::ControlId id, bool checked) override { checked_[id] = checked; }
  void ShowMessage(const std::u16string& text, kesmo::MessageKind) override {
    messages.push_back(text);
  }
  void SetFocus(kesmo::dialog::ControlId) override {}
  void GetPosition(int32_t& left, int32_t& top) const override {
    left = left_;
    top = top_;
  }
  void SetPosition(int32_t left, int32_t top) override {
    left_ = left;
    top_ = top;
  }
  bool IsPositionVisible(int32_t, int32_t) const override { return true; }
  void SetStatus(const std::u16string& status) override {
    text_[kesmo::dialog::ControlId::LabelM] = status;
  }
  void Close() override {
    closed = true;
    if (onClose) onClose();
  }

  std::vector<std::u16string> messages;
  bool closed = false;
  bool selectionOutsideItems = false;
  std::function<void()> onClose;

 private:
  std::map<kesmo::dialog::ControlId, std::vector<std::u16string>> items_;
  std::map<kesmo::dialog::ControlId, int32_t> index_;
  std::map<kesmo::dialog::ControlId, std::u16string> text_;
  std::map<kesmo::dialog::ControlId, bool> checked_;
  int32_t left_ = 0;
  int32_t top_ = 0;
};
