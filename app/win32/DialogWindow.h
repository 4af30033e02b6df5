#pragma once
// The dialog on screen: a modeless Win32 dialog holding the native controls of
// the controls table. It implements DialogView for TForm1 and routes OK (the
// button, Enter, Alt+Y), Cancel (the button, Escape, Alt+N) and every closing of
// the window to TForm1's handlers. It is drawn at the DPI of its monitor and
// laid out again when it moves to a monitor of another scale.
#include <windows.h>

#include <memory>
#include <string>

#include <kesmo/dimension/DialogView.h>
#include "app/win32/NativeControls.h"

class TForm1;

namespace kesmo::win32 {

class DialogWindow final : public kesmo::DialogView {
 public:
  DialogWindow(HINSTANCE instance, std::u16string executablePath);
  ~DialogWindow() override;
  DialogWindow(const DialogWindow&) = delete;
  DialogWindow& operator=(const DialogWindow&) = delete;

  // Creates the window at its monitor's DPI, runs the form's show sequence
  // and shows the window; false when the window cannot be made.
  bool Open(int showCommand);
  // Open, then the message loop until the window has closed.
  void Run(int showCommand);
  HWND Hwnd() const { return hwnd_; }
  const NativeControls& Controls() const { return controls_; }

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

 private:
  static INT_PTR CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
  bool Create();
  // The outer size of the window whose client area is the table's at dpi.
  SIZE OuterSizeAt(int32_t dpi) const;
  void OnDpiChanged(int32_t dpi, const RECT& suggested);
  void PaintPanels(HDC dc) const;
  void OnClose();
  HWND Hwnd(kesmo::dialog::ControlId id) const { return controls_.Get(id).hwnd; }

  HINSTANCE instance_;
  std::u16string executablePath_;
  HWND hwnd_ = nullptr;
  HICON bigIcon_ = nullptr;
  HICON smallIcon_ = nullptr;
  NativeControls controls_;
  std::unique_ptr<TForm1> form_;
  bool closed_ = false;
};

}  // namespace kesmo::win32
