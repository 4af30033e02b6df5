#pragma once
// The dialog on screen: a fixed-size window built from the controls table,
// implementing DialogView for TForm1 and routing OK, Cancel, Escape and every
// closing of the window to TForm1's handlers.
#include <QDialog>
#include <memory>
#include <string>

#include <kesmo/dimension/DialogView.h>
#include "app/qt/DialogWidgets.h"

class TForm1;

namespace kesmo::qt {

class DialogWindow final : public QDialog, public kesmo::DialogView {
 public:
  // executablePath: the running executable's, handed to the form.
  explicit DialogWindow(std::u16string executablePath);
  ~DialogWindow() override;

  // Makes the form, runs its show sequence, puts the focus on the first input
  // and shows the window. The window owns the form until it is destroyed.
  void Start();
  // The form, once Start has made it.
  const TForm1* Form() const { return form_.get(); }
  // The widget of a control, or nullptr.
  QWidget* Widget(kesmo::dialog::ControlId id) const { return widgets_.Find(id); }

  int32_t ItemIndex(kesmo::dialog::ControlId id) const override;
  void SetItemIndex(kesmo::dialog::ControlId id, int32_t index) override;
  void SetItems(kesmo::dialog::ControlId id, const std::vector<std::u16string>& items) override;
  std::u16string Text(kesmo::dialog::ControlId id) const override;
  void SetText(kesmo::dialog::ControlId id, const std::u16string& text) override;
  bool Checked(kesmo::dialog::ControlId id) const override;
  void SetChecked(kesmo::dialog::ControlId id, bool checked) override;
  void ShowMessage(const std::u16string& text, kesmo::MessageKind kind) override;
  void SetFocus(kesmo::dialog::ControlId id) override;
  void GetPosition(int32_t& left, int32_t& top) const override;
  void SetPosition(int32_t left, int32_t top) override;
  bool IsPositionVisible(int32_t left, int32_t top) const override;
  void SetStatus(const std::u16string& text) override;
  void Close() override;

  // Escape: the same as the Cancel button.
  void reject() override;

 protected:
  // The close box, the system menu, Close() and the session ending all come here.
  void closeEvent(QCloseEvent* event) override;

 private:
  std::u16string executablePath_;
  std::unique_ptr<TForm1> form_;
  bool closed_ = false;
  DialogWidgets widgets_;
};

}  // namespace kesmo::qt
