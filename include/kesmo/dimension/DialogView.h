#pragma once
// What the dialog's logic needs from a GUI toolkit. Front ends implement it;
// tests use a fake.
#include <cstdint>
#include <string>
#include <vector>

#include <kesmo/dimension/DialogLayout.h>

namespace kesmo {

enum class MessageKind { Warning, Confirmation };

class DialogView {
 public:
  virtual ~DialogView() = default;

  // Lists and radio groups: selected item index, -1 for none.
  virtual int32_t ItemIndex(dialog::ControlId id) const = 0;
  // Selects an item; the index is always -1 or within the control's items.
  virtual void SetItemIndex(dialog::ControlId id, int32_t index) = 0;
  virtual void SetItems(dialog::ControlId id, const std::vector<std::u16string>& items) = 0;

  // Edit boxes and the status label.
  virtual std::u16string Text(dialog::ControlId id) const = 0;
  virtual void SetText(dialog::ControlId id, const std::u16string& text) = 0;

  // Check boxes.
  virtual bool Checked(dialog::ControlId id) const = 0;
  virtual void SetChecked(dialog::ControlId id, bool checked) = 0;

  // A modal message box with the application title as caption and one OK button.
  virtual void ShowMessage(const std::u16string& text, MessageKind kind) = 0;
  virtual void SetFocus(dialog::ControlId id) = 0;

  // The window's outer top-left corner in screen pixels.
  virtual void GetPosition(int32_t& left, int32_t& top) const = 0;
  virtual void SetPosition(int32_t left, int32_t top) = 0;
  // Whether a window at this position could be grabbed by its caption on some
  // screen (placement::CaptionReachable).
  virtual bool IsPositionVisible(int32_t left, int32_t top) const = 0;

  // Sets the status label's text and repaints it at once.
  virtual void SetStatus(const std::u16string& text) = 0;

  // Asks the window to close; the front end then calls TForm1::FormClose once.
  virtual void Close() = 0;
};

}  // namespace kesmo
