#pragma once
// The dialog on screen: a fixed-size window built from the controls table,
// implementing DialogView for TForm1 and routing OK, Cancel, Escape and every
// closing of the window to TForm1's handlers.
#include <QDialog>

#include "app/qt/DialogWidgets.h"
#include "dimension/DialogView.h"

class TForm1;

class DialogWindow final : public QDialog, public DialogView {
 public:
  DialogWindow();

  // The form whose handlers the window calls; set once, before Start.
  void Attach(TForm1& form);
  // Runs the form's show sequence, puts the focus on the first input, shows the window.
  void Start();
  // The widget of a control, or nullptr.
  QWidget* Widget(dialog::ControlId id) const { return widgets_.Find(id); }

  int32_t ItemIndex(dialog::ControlId id) const override;
  void SetItemIndex(dialog::ControlId id, int32_t index) override;
  void SetItems(dialog::ControlId id, const std::vector<std::u16string>& items) override;
  std::u16string Text(dialog::ControlId id) const override;
  void SetText(dialog::ControlId id, const std::u16string& text) override;
  bool Checked(dialog::ControlId id) const override;
  void SetChecked(dialog::ControlId id, bool checked) override;
  void ShowMessage(const std::u16string& text, MessageKind kind) override;
  void SetFocus(dialog::ControlId id) override;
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
  TForm1* form_ = nullptr;
  bool closed_ = false;
  DialogWidgets widgets_;
};
