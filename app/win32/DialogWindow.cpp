/*
 * Runs the dialog as a native Win32 window and serves as the form's view of it. Run opens the
 * window and pumps messages until it is destroyed; Procedure finds the object behind the window
 * and Handle passes buttons and closing to the form, which works on the controls by ControlId
 * through the accessors. Sizes come from the table scaled to the window's DPI, at creation and
 * again when the DPI changes. Two members tell the state: hwnd_ is null outside the window's
 * lifetime, and closed_ is set once closing has begun.
 */
#include "app/win32/DialogWindow.h"

#include <cstddef>
#include <utility>
#include <vector>

#include <kesmo/dimension/DialogScale.h>
#include <kesmo/dimension/Unit1.h>
#include <kesmo/dimension/WindowPlacement.h>
#include "app/win32/WideText.h"
#include "app/win32/WindowDpi.h"

namespace kesmo::win32 {

namespace dialog = kesmo::dialog;
namespace placement = kesmo::placement;
using dialog::ControlId;
using dialog::ControlKind;
using kesmo::MessageKind;

namespace {

// A dialog template without controls: the controls come from the table.
struct EmptyDialogTemplate {
  DLGTEMPLATE head;
  // A zero word in each of these three places means no menu, the standard dialog class and an
  // empty title; Create sets the caption afterwards.
  WORD menu;
  WORD windowClass;
  WORD title;
};
// DLGTEMPLATE takes 18 bytes, two DWORDs and five 16-bit fields. Padding it to 20 would put the
// menu word where Windows does not look for it.
static_assert(offsetof(EmptyDialogTemplate, menu) == 18,
              "DLGTEMPLATE must be followed directly by its arrays");

DWORD WindowStyle(const dialog::WindowSpec& row) {
  // No WS_CLIPCHILDREN: a group box leaves its inside for its parent to paint.
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  if (row.minimizeBox) style |= WS_MINIMIZEBOX;
  if (row.maximizeBox) style |= WS_MAXIMIZEBOX;
  if (row.resizable) style |= WS_THICKFRAME;
  return style;
}

// The program's icon (resource 1) at the size the system uses for it.
HICON LoadProgramIcon(HINSTANCE instance, int widthMetric, int heightMetric) {
  // Loaded without LR_SHARED, so the icon belongs to the caller, and the destructor has to destroy
  // it.
  return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                       GetSystemMetrics(widthMetric),
                                       GetSystemMetrics(heightMetric), LR_DEFAULTCOLOR));
}

}  // namespace

DialogWindow::DialogWindow(HINSTANCE instance, std::u16string executablePath)
    : instance_(instance), executablePath_(std::move(executablePath)) {}

DialogWindow::~DialogWindow() {
  // The form goes first because it was given this object as its view. DestroyWindow then still
  // sends messages to Handle, which finds no form and sets hwnd_ to null; the icons go last, when
  // no window uses them.
  form_.reset();
  if (hwnd_ != nullptr) DestroyWindow(hwnd_);
  if (bigIcon_ != nullptr) DestroyIcon(bigIcon_);
  if (smallIcon_ != nullptr) DestroyIcon(smallIcon_);
}

bool DialogWindow::Create() {
  const dialog::WindowSpec& row = dialog::Window();
  // Windows requires a dialog template to start on a DWORD boundary, which the packed structure
  // would not ensure by itself.
  alignas(4) EmptyDialogTemplate tmpl{};
  tmpl.head.style = WindowStyle(row);
  // Its own task-bar button; Tab moves through the children.
  tmpl.head.dwExtendedStyle = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;
  // WM_INITDIALOG arrives during this call and Procedure stores hwnd_ then, so the lines below can
  // use it.
  if (CreateDialogIndirectParamW(instance_, &tmpl.head, nullptr, Procedure,
                                 reinterpret_cast<LPARAM>(this)) == nullptr) {
    return false;
  }
  SetWindowTextW(hwnd_, Wide(row.caption));
  // The DPI is read from the window itself, so the size can only be set after creation.
  const int32_t dpi = WindowDpi(hwnd_);
  const SIZE outer = OuterSizeAt(dpi);
  SetWindowPos(hwnd_, nullptr, 0, 0, outer.cx, outer.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  bigIcon_ = LoadProgramIcon(instance_, SM_CXICON, SM_CYICON);
  smallIcon_ = LoadProgramIcon(instance_, SM_CXSMICON, SM_CYSMICON);
  if (bigIcon_ != nullptr)
    SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
  if (smallIcon_ != nullptr)
    SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));

  controls_.Build(hwnd_, instance_, dpi);
  return true;
}

SIZE DialogWindow::OuterSizeAt(int32_t dpi) const {
  const dialog::WindowSpec& row = dialog::Window();
  // The styles are read back from the window, so that the frame is measured for the styles it
  // really has.
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE));
  return OuterSize(dialog::ScaleEdge(row.clientWidth, dpi),
                   dialog::ScaleEdge(row.clientHeight, dpi), style, exStyle, dpi);
}

// The window has moved to a monitor of another scale (or the scale changed):
// it takes the rectangle that Windows suggests, whose size came from
// WM_GETDPISCALEDSIZE, and lays its controls out at the new DPI.
void DialogWindow::OnDpiChanged(int32_t dpi, const RECT& suggested) {
  controls_.Rescale(dpi);
  SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // The panels and their bevels are painted by this window, not by child windows, so the whole
  // client area has to be drawn again at the new scale.
  InvalidateRect(hwnd_, nullptr, TRUE);
}

bool DialogWindow::Open(int showCommand) {
  if (!Create()) return false;
  form_ = std::make_unique<TForm1>(*this, executablePath_);
  // The form fills the controls while the window is hidden, and the focus is set last, once the
  // window is shown.
  form_->FormShow();
  ShowWindow(hwnd_, showCommand);
  if (HWND first = controls_.FirstInTabOrder()) {
    SendMessageW(hwnd_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
  }
  return true;
}

void DialogWindow::Run(int showCommand) {
  if (!Open(showCommand)) return;
  MSG msg;
  // GetMessageW returns 0 for WM_QUIT and -1 for an error; both end the loop.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    // IsDialogMessageW turns Tab, Enter, Escape and the Alt keys into dialog actions. After
    // WM_NCDESTROY hwnd_ is null, while messages may still be waiting ahead of the quit.
    if (hwnd_ != nullptr && IsDialogMessageW(hwnd_, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

INT_PTR CALLBACK DialogWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
    reinterpret_cast<DialogWindow*>(lParam)->hwnd_ = hwnd;
    return FALSE;  // the focus is set once the controls exist
  }
  // Messages sent before WM_INITDIALOG find no object stored yet; FALSE leaves them to the default
  // handling.
  auto* self = reinterpret_cast<DialogWindow*>(GetWindowLongPtrW(hwnd, DWLP_USER));
  return self != nullptr ? self->Handle(message, wParam, lParam) : FALSE;
}

// TRUE means handled and FALSE leaves the message to the dialog manager. A message whose result
// matters stores it in DWLP_MSGRESULT as well, except the WM_CTLCOLOR ones, whose brush is
// returned directly.
INT_PTR DialogWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // Enter, Alt+Y and the OK button arrive as IDOK; Escape, Alt+N and Cancel as IDCANCEL.
      if (HIWORD(wParam) != BN_CLICKED || closed_ || !form_) return FALSE;
      if (LOWORD(wParam) == IDOK) {
        form_->Button1Click();
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        form_->Button2Click();
        return TRUE;
      }
      return FALSE;
    case WM_CLOSE:  // the close box, the system menu, Alt+F4 and Close()
      OnClose();
      return TRUE;
    case WM_DESTROY:
      // Ends the loop in Run.
      PostQuitMessage(0);
      return TRUE;
    case WM_NCDESTROY:
      // This is the last message a window receives; with hwnd_ null the destructor does not
      // destroy it a second time.
      hwnd_ = nullptr;
      return FALSE;
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<INT_PTR>(
          controls_.PrepareStatic(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam)));
    case WM_CTLCOLORDLG:
      return reinterpret_cast<INT_PTR>(controls_.WindowBrush());
    case kGetDpiScaledSizeMessage: {
      // The size at the new DPI is the table's scaled, not the old size stretched.
      *reinterpret_cast<SIZE*>(lParam) = OuterSizeAt(LOWORD(wParam));
      // TRUE tells Windows to use the size written above instead of its own linear scaling.
      SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, TRUE);
      return TRUE;
    }
    case WM_DPICHANGED:
      OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return TRUE;
    case WM_ERASEBKGND:
      PaintPanels(reinterpret_cast<HDC>(wParam));
      // A nonzero result says that the background is done, so the default erase does not paint
      // over the panels.
      SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, 1);
      return TRUE;
    default:
      return FALSE;
  }
}

// The window's colour, each panel's colour and a raised one-pixel bevel around each panel.
void DialogWindow::PaintPanels(HDC dc) const {
  RECT client;
  GetClientRect(hwnd_, &client);
  FillRect(dc, &client, controls_.WindowBrush());
  // Panels are painted in list order, so where two overlap the later one covers the earlier.
  for (const PanelArea& panel : controls_.Panels()) {
    RECT r = panel.rect;
    FillRect(dc, &r, panel.brush);
    DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
  }
}

void DialogWindow::OnClose() {
  // TForm1 sees exactly one closing, however the window is closed.
  if (!closed_) {
    // Set before FormClose, so that a WM_CLOSE or a button message handled during that call does
    // not reach the form.
    closed_ = true;
    if (form_) form_->FormClose();
  }
  // WM_DESTROY and WM_NCDESTROY are handled inside this call, so hwnd_ is null when it returns.
  if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

int32_t DialogWindow::ItemIndex(ControlId id) const {
  const NativeControl& c = controls_.Get(id);
  // CB_GETCURSEL gives CB_ERR, which is -1, for an empty selection: the same answer as for a radio
  // group with nothing checked.
  if (c.kind == ControlKind::List)
    return static_cast<int32_t>(SendMessageW(c.hwnd, CB_GETCURSEL, 0, 0));
  if (c.kind == ControlKind::RadioGroup) {
    for (std::size_t k = 0; k < c.radioButtons.size(); ++k) {
      if (SendMessageW(c.radioButtons[k], BM_GETCHECK, 0, 0) == BST_CHECKED)
        return static_cast<int32_t>(k);
    }
  }
  return -1;
}

void DialogWindow::SetItemIndex(ControlId id, int32_t index) {
  const NativeControl& c = controls_.Get(id);
  if (c.kind == ControlKind::List) {
    SendMessageW(c.hwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);  // -1 clears the selection
  } else if (c.kind == ControlKind::RadioGroup) {
    for (std::size_t k = 0; k < c.radioButtons.size(); ++k) {
      // BM_SETCHECK does not clear the neighbouring buttons, so each one is set: index 1 of 3
      // sends unchecked, checked, unchecked, and -1 unchecks them all.
      const bool on = index >= 0 && static_cast<std::size_t>(index) == k;
      SendMessageW(c.radioButtons[k], BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  }
}

void DialogWindow::SetItems(ControlId id, const std::vector<std::u16string>& items) {
  const NativeControl& c = controls_.Get(id);
  if (c.kind != ControlKind::List) return;
  // Emptying the list drops its selection too, and CB_ADDSTRING selects nothing, so the new list
  // starts unselected.
  SendMessageW(c.hwnd, CB_RESETCONTENT, 0, 0);
  for (const std::u16string& item : items)
    SendMessageW(c.hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item)));
}

std::u16string DialogWindow::Text(ControlId id) const {
  HWND h = Hwnd(id);
  return h != nullptr ? WindowText(h) : std::u16string();
}

void DialogWindow::SetText(ControlId id, const std::u16string& text) {
  if (HWND h = Hwnd(id)) SetWindowTextW(h, Wide(text));
}

bool DialogWindow::Checked(ControlId id) const {
  HWND h = Hwnd(id);
  return h != nullptr && SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void DialogWindow::SetChecked(ControlId id, bool checked) {
  if (HWND h = Hwnd(id)) SendMessageW(h, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void DialogWindow::ShowMessage(const std::u16string& text, MessageKind kind) {
  const UINT icon = kind == MessageKind::Warning ? MB_ICONWARNING : MB_ICONQUESTION;
  // The box is owned by the dialog, which stays disabled until the box is dismissed.
  MessageBoxW(hwnd_, Wide(text), Wide(dialog::kAppTitle), MB_OK | icon);
}

void DialogWindow::SetFocus(ControlId id) {
  const NativeControl& c = controls_.Get(id);
  HWND target = c.hwnd;
  if (c.kind == ControlKind::RadioGroup) {
    // A radio group takes the focus on its chosen button, or on its first.
    const int32_t chosen = ItemIndex(id);
    if (!c.radioButtons.empty())
      target = c.radioButtons[chosen >= 0 ? static_cast<std::size_t>(chosen) : 0];
  }
  // Through the dialog manager, so that the default button follows the focus.
  if (target != nullptr && hwnd_ != nullptr)
    SendMessageW(hwnd_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
}

void DialogWindow::GetPosition(int32_t& left, int32_t& top) const {
  // Without a window the position is reported as 0, 0.
  RECT r{};
  if (hwnd_ != nullptr) GetWindowRect(hwnd_, &r);
  left = r.left;
  top = r.top;
}

void DialogWindow::SetPosition(int32_t left, int32_t top) {
  if (hwnd_ != nullptr)
    SetWindowPos(hwnd_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

// EnumDisplayMonitors calls this before it returns, so the list can be a local of the caller. The
// work area leaves out the task bar; a monitor that gives no information is skipped, and TRUE goes
// on to the next.
BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info)) {
    const RECT& r = info.rcWork;
    reinterpret_cast<std::vector<placement::ScreenArea>*>(list)->push_back(
        {r.left, r.top, r.right - r.left, r.bottom - r.top});
  }
  return TRUE;
}

}  // namespace

bool DialogWindow::IsPositionVisible(int32_t left, int32_t top) const {
  std::vector<placement::ScreenArea> screens;
  EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&screens));
  RECT frame{};
  POINT client{0, 0};
  if (hwnd_ != nullptr) {
    GetWindowRect(hwnd_, &frame);
    ClientToScreen(hwnd_, &client);
  }
  // The fourth argument is the height from the frame's top to the client area: a frame at y = 100
  // with its client area at y = 131 gives 31.
  return placement::CaptionReachable(left, top, frame.right - frame.left, client.y - frame.top,
                                     screens);
}

void DialogWindow::SetStatus(const std::u16string& text) {
  HWND label = Hwnd(ControlId::LabelM);
  if (label == nullptr) return;
  SetWindowTextW(label, Wide(text));
  // The run keeps the program busy: paint the label now, not when the loop resumes.
  RedrawWindow(label, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void DialogWindow::Close() {
  // Posted, not sent: a form handler that calls Close returns before OnClose destroys the window.
  if (hwnd_ != nullptr) PostMessageW(hwnd_, WM_CLOSE, 0, 0);
}

}  // namespace kesmo::win32
